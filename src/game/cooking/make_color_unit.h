// MakeColorUnit: the station of colour mixing: red, blue and yellow portions stirred into the dough.
#pragma once

#include "engine/core/single_instance.h"
#include "game/cooking/base_unit.h"

namespace game
{

class MakeColorUnit : public engine::SingleInstance<MakeColorUnit, BaseUnit>
{
public:
    COOKING_STEP CookingStep() const override { return COOKING_STEP::CHANGE_COLOR; }
};

}  // namespace game
