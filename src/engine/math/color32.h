// 8-bit-per-channel RGBA colour, the form textures and colour pickers store.
#pragma once

#include <cstdint>

#include "engine/math/color.h"

namespace engine
{

struct Color32
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t _r, std::uint8_t _g, std::uint8_t _b, std::uint8_t _a = 255)
        : r(_r), g(_g), b(_b), a(_a)
    {
    }
    // Narrowing loses precision, so it has to be asked for. Channels are clamped to 0..1 and rounded
    // to the nearest step; NaN becomes 0.
    constexpr explicit Color32(const Color& _color)
        : r(ToByte(_color.r)), g(ToByte(_color.g)), b(ToByte(_color.b)), a(ToByte(_color.a))
    {
    }

    constexpr operator Color() const
    {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
    }

    friend constexpr bool operator==(Color32 _x, Color32 _y)
    {
        return _x.r == _y.r && _x.g == _y.g && _x.b == _y.b && _x.a == _y.a;
    }
    friend constexpr bool operator!=(Color32 _x, Color32 _y) { return !(_x == _y); }

private:
    static constexpr std::uint8_t ToByte(float _channel)
    {
        return static_cast<std::uint8_t>(Mathf::Clamp01(_channel) * 255.0f + 0.5f);
    }
};

}  // namespace engine
