// The stages of one order. A state's unit index is its value minus 1, with RESULT taken as TAKE_ORDER.
#pragma once

#include <cstdint>

namespace game
{

enum class STAGE_STATE : std::int32_t
{
    INIT = 0,
    TAKE_ORDER = 1,
    MAKE_COLOR = 2,
    SQUEEZE_DOUGH = 3,
    OVEN_IN = 4,
    CHOOSE_FRUIT = 5,
    SQUEEZE_FILLING = 6,
    BOX_MACARON = 7,
    RESULT = 8,
    NEXT_WAIT = 9,
};

}  // namespace game
