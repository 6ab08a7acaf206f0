// POINTER_STATE: what a polled pointer record says about its pointer.
#pragma once

#include <cstdint>

namespace game
{

enum class POINTER_STATE : std::int32_t
{
    // Released, or never pressed.
    NONE = -1,
    // Held: a second press of a just-pressed pointer, or marked by PointerStay.
    STAY = 0,
    BEGIN = 1,
    DRAG = 2,
    // A drag has just ended; NONE again at the next physics step.
    END = 3,
};

}  // namespace game
