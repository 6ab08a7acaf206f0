// PointerInfo: one pointer's record as the drag input manager keeps it.
#pragma once

#include <cstdint>

#include "engine/math/vector2.h"
#include "game/input/pointer_state.h"

namespace game
{

class PointerInfo
{
public:
    POINTER_STATE State = POINTER_STATE::NONE;
    // The UI pointer id: 0 for the mouse, or the first finger on a touch screen.
    std::int32_t Id = -1;
    // Screen pixels, origin bottom-left.
    engine::Vector2 Position;
    // Where the pointer was before its latest event.
    engine::Vector2 PrevPosition;
};

}  // namespace game
