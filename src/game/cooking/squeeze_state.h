// The piping state of a piping station: the bag waits over a piece, the press makes it grow, then the
// bag travels to the next piece.
#pragma once

#include <cstdint>

namespace game
{

enum class SQUEEZE_STATE : std::int32_t
{
    WAIT = 0,
    SQUEEZING = 1,
    NEXT_MOVE = 2,
};

}  // namespace game
