// HUMAN_STATE: where a customer is in its visit, from waiting off-stage to walking off.
#pragma once

#include <cstdint>

namespace game
{

enum class HUMAN_STATE : std::int32_t
{
    WAIT = 0,
    MOVE = 1,
    TURN_ORDER_BREFORE = 2,
    ORDER = 3,
    RESULT_ANIMA = 4,
    TURN_ORDER_AFTER = 5,
    EXIT = 6,
};

}  // namespace game
