// Which dough colour the colour station is mixing.
#pragma once

#include <cstdint>

namespace game
{

enum class DOUGH_COLOR_INDEX : std::int32_t
{
    // The lower shells' colour, and the only colour of a one-colour order.
    FOTTER = 0,
    // The upper shells' colour of a two-colour order.
    UPPER = 1,
};

}  // namespace game
