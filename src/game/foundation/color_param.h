// ColorParam: portions of red, blue and yellow colouring mixed into a dough (0..2 each).
#pragma once

#include <cstdint>

namespace game
{

class ColorParam
{
public:
    std::int32_t Red = 0;
    std::int32_t Blue = 0;
    std::int32_t Yellow = 0;

    void Reset()
    {
        Red = 0;
        Blue = 0;
        Yellow = 0;
    }
};

}  // namespace game
