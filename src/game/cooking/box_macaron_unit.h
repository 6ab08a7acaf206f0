// BoxMacaronUnit: the station of boxing: the finished macarons go into the box (driven by its animation).
#pragma once

#include "engine/core/single_instance.h"
#include "game/cooking/base_unit.h"

namespace game
{

class BoxMacaronUnit : public engine::SingleInstance<BoxMacaronUnit, BaseUnit>
{
public:
    // No cooking step of its own: CookingStep stays NONE.
};

}  // namespace game
