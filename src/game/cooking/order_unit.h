// OrderUnit: the station of the order counter: order screen, delivery and the customer's reaction.
#pragma once

#include "engine/core/single_instance.h"
#include "game/cooking/base_unit.h"

namespace game
{

class OrderUnit : public engine::SingleInstance<OrderUnit, BaseUnit>
{
public:
    // No cooking step of its own: CookingStep stays NONE.
};

}  // namespace game
