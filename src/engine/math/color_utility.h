// Converts colours to and from the "#RRGGBB" text used in content files and the debug console.
#pragma once

#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace engine
{

class ColorUtility
{
public:
    // Accepts exactly '#' plus six hex digits (either case) and gives an opaque colour. Anything else,
    // including surrounding spaces or an alpha pair, returns false and leaves _out as it was.
    static bool TryParseHtmlString(std::string_view _text, Color& _out);
    // Upper-case "RRGGBB" without '#'; alpha is ignored.
    static std::string ToHtmlStringRGB(Color _color);
};

}  // namespace engine
