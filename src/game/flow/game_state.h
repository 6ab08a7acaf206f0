// The top-level game state.
#pragma once

#include <cstdint>

namespace game
{

enum class GAME_STATE : std::int32_t
{
    INIT = 0,
    TITLE = 1,
    STAGE = 2,
    PLAY = 3,
    CLEARED = 4,
};

}  // namespace game
