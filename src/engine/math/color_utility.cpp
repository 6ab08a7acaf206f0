// Hex colour parsing and formatting.
#include "engine/math/color_utility.h"

#include <cstdint>

#include "engine/math/color32.h"

namespace engine
{
namespace
{

// Turns "#rrggbb" text into an opaque colour and a colour back into six hex digits, one byte per
// channel by way of Color32. HexValue gives -1 for a bad digit, and the parser tests for that
// before it writes _out.
constexpr std::size_t HTML_RGB_LENGTH = 7;  // "#rrggbb"

int HexValue(char _digit)
{
    if (_digit >= '0' && _digit <= '9')
    {
        return _digit - '0';
    }
    if (_digit >= 'a' && _digit <= 'f')
    {
        return _digit - 'a' + 10;
    }
    if (_digit >= 'A' && _digit <= 'F')
    {
        return _digit - 'A' + 10;
    }
    return -1;
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view _text, Color& _out)
{
    if (_text.size() != HTML_RGB_LENGTH || _text[0] != '#')
    {
        return false;
    }
    std::uint8_t channels[3] = {};
    for (std::size_t i = 0; i < 3; ++i)
    {
        const int high = HexValue(_text[1 + 2 * i]);
        const int low = HexValue(_text[2 + 2 * i]);
        if (high < 0 || low < 0)
        {
            return false;
        }
        // The first digit is the high half of the byte: "3F" gives 3 * 16 + 15 = 63, and "FF"
        // reaches exactly 255.
        channels[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    _out = Color32(channels[0], channels[1], channels[2], 255);
    return true;
}

std::string ColorUtility::ToHtmlStringRGB(Color _color)
{
    constexpr char DIGITS[] = "0123456789ABCDEF";
    const Color32 bytes(_color);
    std::string text;
    text.reserve(6);
    for (const std::uint8_t channel : {bytes.r, bytes.g, bytes.b})
    {
        // High half first, so 63 becomes "3F" and 5 keeps its leading zero as "05".
        text.push_back(DIGITS[channel >> 4]);
        text.push_back(DIGITS[channel & 0x0F]);
    }
    return text;
}

}  // namespace engine
