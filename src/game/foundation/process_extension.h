// Small stateless helpers shared across the game: enum/number conversion, rounding down,
// screen-dependent camera sizes, number texts with unit letters, a comma splitter.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/screen.h"
#include "engine/math/color.h"

namespace game
{

class ProcessExtension
{
public:
    static constexpr float CAMERA_BASE_SIZE = 34.0f;
    static constexpr std::int32_t DEFAULT_FIELD_OF_VIEW = 56;
    // 1000^0 .. 1000^7; there is no "E": the sixth letter is "Z".
    static constexpr std::array<const char*, 8> UNIT_STR_LIST = {"", "K", "M", "G", "T", "P", "Z", "Y"};

    template <class Enum>
        requires std::is_enum_v<Enum>
    static constexpr int ToInt(Enum _value)
    {
        return static_cast<int>(_value);
    }

    // No range check, by design: callers pass values they know to be members.
    template <class Enum>
        requires std::is_enum_v<Enum>
    static constexpr Enum ToEnum(int _value)
    {
        return static_cast<Enum>(_value);
    }

    // floor(v * 10^digits) / 10^digits, all in 32-bit floats (size comparisons depend on it).
    static float FloatRoundDown(float _value, int _digit);

    // The screen is the display's current resolution in pixels.
    static float GetCameraOrthographicSize(const engine::Screen& _screen);
    static float GetCameraOrthographicUISize(const engine::Screen& _screen);
    static float GetCameraFieldOfView(const engine::Screen& _screen);

    // 999 -> "999", 1000 -> "1.0K", 12345 -> "12.3K".
    static std::string GetUnitValueStr(int _value);
    static std::string GetUnitValueStr(double _value);

    static engine::Color SetA(const engine::Color& _color, float _a);

    // Splits at every _newline (keeping empty lines), optionally drops the first line, then splits
    // each line at every comma (keeping empty fields). No quoting.
    static std::vector<std::vector<std::string>> SplitCSV(std::string_view _text, std::string_view _newline,
                                                          bool _isFirstDataRemove);
};

}  // namespace game
