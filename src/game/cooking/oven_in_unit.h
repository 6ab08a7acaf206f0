// OvenInUnit: the station of baking: the tray goes into the oven (driven by its animation).
#pragma once

#include "engine/core/single_instance.h"
#include "game/cooking/base_unit.h"

namespace game
{

class OvenInUnit : public engine::SingleInstance<OvenInUnit, BaseUnit>
{
public:
    // No cooking step of its own: CookingStep stays NONE.
};

}  // namespace game
