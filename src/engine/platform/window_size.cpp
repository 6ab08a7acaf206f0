// Parsing "WIDTHxHEIGHT" without locale-dependent or sign-accepting library calls.
#include "engine/platform/window_size.h"

namespace engine
{

namespace
{

// A run of digits with a value 1..MAX_SIDE; leading zeros are fine ("0720").
std::optional<int> ParseSide(std::string_view _digits)
{
    if (_digits.empty())
    {
        return std::nullopt;
    }
    long long value = 0;
    for (const char digit : _digits)
    {
        if (digit < '0' || digit > '9')
        {
            return std::nullopt;
        }
        value = value * 10 + (digit - '0');
        if (value > WindowSize::MAX_SIDE)
        {
            return std::nullopt;
        }
    }
    if (value == 0)
    {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

}  // namespace

std::optional<WindowSize> WindowSize::Parse(std::string_view _text)
{
    const std::size_t separator = _text.find_first_of("xX");
    if (separator == std::string_view::npos)
    {
        return std::nullopt;
    }
    const std::optional<int> width = ParseSide(_text.substr(0, separator));
    const std::optional<int> height = ParseSide(_text.substr(separator + 1));
    if (!width || !height)
    {
        return std::nullopt;
    }
    return WindowSize{*width, *height};
}

}  // namespace engine
