// ProcessExtension helpers.
#include "game/foundation/process_extension.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game
{

namespace
{
// Holds stateless helpers for rounding, fitting cameras to the screen shape, shortening large
// numbers and splitting text tables. The two orthographic sizes grow with height over width, cut
// to two decimals, and have a lower limit; the field of view works from width over height instead.
// The number formatters share FixedPoint and a unit list, and SplitCSV applies one splitter first
// to lines and then to fields. Screen sizes must not be zero, as they are used as divisors.
float HeightOverWidth(const engine::Screen& _screen)
{
    return static_cast<float>(_screen.Height()) / static_cast<float>(_screen.Width());
}

std::string FixedPoint(double _value, int _decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.*f", _decimals, _value);
    return buffer;
}

// Empty parts are kept, so columns stay in place: "a,,b" gives three parts and "a," gives two. The
// parts are views into the text and are valid only as long as it is.
std::vector<std::string_view> SplitKeepingEmpty(std::string_view _text, std::string_view _separator)
{
    std::vector<std::string_view> parts;
    if (_separator.empty())
    {
        parts.push_back(_text);
        return parts;
    }
    std::size_t start = 0;
    while (true)
    {
        const std::size_t found = _text.find(_separator, start);
        if (found == std::string_view::npos)
        {
            parts.push_back(_text.substr(start));
            return parts;
        }
        parts.push_back(_text.substr(start, found - start));
        start = found + _separator.size();
    }
}
}  // namespace

float ProcessExtension::FloatRoundDown(float _value, int _digit)
{
    const float power = std::pow(10.0f, static_cast<float>(_digit));
    const float scaled = _value * power;
    // Floor rounds towards minus infinity: 1.23456 with 3 digits gives 1.234, but -1.5 with 0
    // digits gives -2.
    return std::floor(scaled) / power;
}

float ProcessExtension::GetCameraOrthographicSize(const engine::Screen& _screen)
{
    return std::max(CAMERA_BASE_SIZE, FloatRoundDown(HeightOverWidth(_screen), 2) * 20.5f);
}

float ProcessExtension::GetCameraOrthographicUISize(const engine::Screen& _screen)
{
    return std::max(6.67f, FloatRoundDown(HeightOverWidth(_screen), 2) * 3.75f);
}

float ProcessExtension::GetCameraFieldOfView(const engine::Screen& _screen)
{
    const float widthOverHeight = static_cast<float>(_screen.Width()) / static_cast<float>(_screen.Height());
    // A screen of 1080 by 1920 gives 56 percent, so the angle is 112 - 56 = 56 unless the default
    // is larger. Narrower screens get a wider angle.
    const int percent = static_cast<int>(std::floor(widthOverHeight * 100.0f));
    return static_cast<float>(std::max(DEFAULT_FIELD_OF_VIEW, 112 - percent));
}

std::string ProcessExtension::GetUnitValueStr(int _value)
{
    float value = static_cast<float>(_value);
    std::size_t unit = 0;
    int decimals = 0;
    // 2500000 is divided twice and becomes 2.5 with list entry 2. Values below 1000, negative ones
    // included, keep entry 0 and no decimals.
    if (_value >= 1000)
    {
        do
        {
            value /= 1000.0f;
            ++unit;
        } while (value >= 1000.0f);
        decimals = 1;
    }
    return FixedPoint(value, decimals) + UNIT_STR_LIST[std::min(unit, UNIT_STR_LIST.size() - 1)];
}

std::string ProcessExtension::GetUnitValueStr(double _value)
{
    double value = _value;
    std::size_t unit = 0;
    int decimals = 0;
    if (_value >= 1000.0)
    {
        do
        {
            value /= 1000.0;
            ++unit;
        } while (value >= 1000.0);
        decimals = 1;
    }
    // Past 1000^7 there is no letter left; the last one stays rather than reading past the list.
    return FixedPoint(value, decimals) + UNIT_STR_LIST[std::min(unit, UNIT_STR_LIST.size() - 1)];
}

engine::Color ProcessExtension::SetA(const engine::Color& _color, float _a)
{
    engine::Color result = _color;
    result.a = _a;
    return result;
}

std::vector<std::vector<std::string>> ProcessExtension::SplitCSV(std::string_view _text, std::string_view _newline,
                                                                  bool _isFirstDataRemove)
{
    std::vector<std::vector<std::string>> rows;
    const std::vector<std::string_view> lines = SplitKeepingEmpty(_text, _newline);
    // Skipping starts at index 1, so empty text gives no rows then. Quotes have no special
    // meaning, and an empty line becomes a row with one empty field.
    for (std::size_t i = _isFirstDataRemove ? 1 : 0; i < lines.size(); ++i)
    {
        std::vector<std::string> fields;
        for (std::string_view field : SplitKeepingEmpty(lines[i], ","))
        {
            fields.emplace_back(field);
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}

}  // namespace game
