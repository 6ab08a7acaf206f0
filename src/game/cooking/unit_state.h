// The phases of a cooking unit.
#pragma once

#include <cstdint>

namespace game
{

enum class UNIT_STATE : std::int32_t
{
    WAIT = 0,
    START_EFFECT = 1,
    PLAY = 2,
    REWARD_EVENT = 3,
    EVENT_EFFECT = 4,
    END_EFFECT = 5,
    END = 6,
};

}  // namespace game
