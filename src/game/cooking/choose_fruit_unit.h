// ChooseFruitUnit: the station of fruit choosing: fruit dragged from the box into the pot against the timer.
#pragma once

#include "engine/core/single_instance.h"
#include "game/cooking/base_unit.h"

namespace game
{

class ChooseFruitUnit : public engine::SingleInstance<ChooseFruitUnit, BaseUnit>
{
public:
    COOKING_STEP CookingStep() const override { return COOKING_STEP::CHOOSE_INFREDIENTS; }
};

}  // namespace game
