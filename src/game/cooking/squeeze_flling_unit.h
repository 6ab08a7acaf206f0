// SqueezeFllingUnit: the station of cream piping onto the shells, then the top shells go on.
#pragma once

#include "engine/core/single_instance.h"
#include "game/cooking/base_unit.h"

namespace game
{

class SqueezeFllingUnit : public engine::SingleInstance<SqueezeFllingUnit, BaseUnit>
{
public:
    COOKING_STEP CookingStep() const override { return COOKING_STEP::PIPING_CREAM; }
};

}  // namespace game
