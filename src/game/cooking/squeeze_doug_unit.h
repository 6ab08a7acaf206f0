// SqueezeDougUnit: the station of dough piping: six shells piped by holding the press area.
#pragma once

#include "engine/core/single_instance.h"
#include "game/cooking/base_unit.h"

namespace game
{

class SqueezeDougUnit : public engine::SingleInstance<SqueezeDougUnit, BaseUnit>
{
public:
    COOKING_STEP CookingStep() const override { return COOKING_STEP::PIPING_MACARON_BATTER; }
};

}  // namespace game
