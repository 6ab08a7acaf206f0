// Linear RGBA colour with float channels, nominally 0..1; alpha 1 is opaque.
#pragma once

#include <cmath>

#include "engine/math/mathf.h"

namespace engine
{

// A plain value type for colour arithmetic: operators work on all four channels, alpha included,
// and return a new colour. Nothing but the blend factor of Lerp is clamped, so intermediate
// results may leave 0..1 and keep their excess until a caller narrows them. The default is opaque
// black, not transparent.
struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float _r, float _g, float _b, float _a = 1.0f) : r(_r), g(_g), b(_b), a(_a) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Blends every channel including alpha; _t is clamped to 0..1.
    static Color Lerp(Color _from, Color _to, float _t)
    {
        // Without the clamp std::lerp would extrapolate past the end colours; at exactly 0 and 1
        // it returns them unchanged.
        const float t = Mathf::Clamp01(_t);
        return {std::lerp(_from.r, _to.r, t), std::lerp(_from.g, _to.g, t), std::lerp(_from.b, _to.b, t),
                std::lerp(_from.a, _to.a, t)};
    }

    friend constexpr Color operator+(Color _x, Color _y)
    {
        // Alpha adds up too: two opaque colours give an alpha of 2.
        return {_x.r + _y.r, _x.g + _y.g, _x.b + _y.b, _x.a + _y.a};
    }
    friend constexpr Color operator-(Color _x, Color _y)
    {
        return {_x.r - _y.r, _x.g - _y.g, _x.b - _y.b, _x.a - _y.a};
    }
    // Tinting: channel by channel.
    friend constexpr Color operator*(Color _x, Color _y)
    {
        return {_x.r * _y.r, _x.g * _y.g, _x.b * _y.b, _x.a * _y.a};
    }
    friend constexpr Color operator*(Color _c, float _s)
    {
        // Scaling also fades: White() * 0.5f is half-transparent grey, not the opaque Gray().
        return {_c.r * _s, _c.g * _s, _c.b * _s, _c.a * _s};
    }
    friend constexpr Color operator*(float _s, Color _c) { return _c * _s; }
    friend constexpr Color operator/(Color _c, float _s)
    {
        return {_c.r / _s, _c.g / _s, _c.b / _s, _c.a / _s};
    }
    friend constexpr bool operator==(Color _x, Color _y)
    {
        // Exact comparison without tolerance, so computed colours may differ by rounding, and a
        // NaN channel makes a colour unequal to itself.
        return _x.r == _y.r && _x.g == _y.g && _x.b == _y.b && _x.a == _y.a;
    }
    friend constexpr bool operator!=(Color _x, Color _y) { return !(_x == _y); }
};

}  // namespace engine
