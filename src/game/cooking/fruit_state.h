// FRUIT_STATE: the life of one fruit object of the fruit station.
#pragma once

#include <cstdint>

namespace game
{

enum class FRUIT_STATE : std::int32_t
{
    // A fruit of the box (a template), never touched.
    IN_BOX = 0,
    // Held by the finger, or let go over the pot and waiting there.
    CATCH = 1,
    // Let go outside the pot: flying back to the box, then removed.
    RETURN = 2,
    // Falling to the pot's bottom at the end of the step.
    FALL = 3,
};

}  // namespace game
