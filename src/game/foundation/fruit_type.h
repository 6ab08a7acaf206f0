// The six fruit types; the value indexes the per-fruit tables and pictures.
#pragma once

#include <cstdint>

namespace game
{

enum class FRUIT_TYPE : std::int32_t
{
    APRICOT = 0,
    CHERRY = 1,
    CHOCO = 2,
    LEMON = 3,
    ORANGE = 4,
    STRAWBERRY = 5,
    TYPE_MAX_COUNT = 6,
};

}  // namespace game
