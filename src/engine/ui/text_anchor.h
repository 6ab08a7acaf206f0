// TextAnchor: where a text block sits inside its rectangle, one of nine positions.
#pragma once

namespace engine
{

enum class TextAnchor
{
    UPPER_LEFT,
    UPPER_CENTER,
    UPPER_RIGHT,
    MIDDLE_LEFT,
    MIDDLE_CENTER,
    MIDDLE_RIGHT,
    LOWER_LEFT,
    LOWER_CENTER,
    LOWER_RIGHT,
};

}  // namespace engine
