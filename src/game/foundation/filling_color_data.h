// FillingColorData: how much one piece of a fruit takes away from each channel of white cream.
#pragma once

#include <cstdint>

#include "game/foundation/fruit_type.h"

namespace game
{

struct FillingColorData
{
    FRUIT_TYPE Type = FRUIT_TYPE::APRICOT;
    std::int32_t R = 0;
    std::int32_t G = 0;
    std::int32_t B = 0;
};

}  // namespace game
