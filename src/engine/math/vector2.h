// 2D float vector for screen positions, UV offsets and flat gameplay maths.
#pragma once

#include <cmath>

#include "engine/math/mathf.h"

namespace engine
{

struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float _x, float _y) : x(_x), y(_y) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    // Summed in double so large components do not overflow before the root.
    float Magnitude() const
    {
        return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
    }
    // Any non-zero vector gives a unit vector; the zero vector stays zero rather than becoming NaN.
    Vector2 Normalized() const
    {
        const double length = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y);
        if (length == 0.0)
        {
            return Zero();
        }
        return {static_cast<float>(x / length), static_cast<float>(y / length)};
    }

    static constexpr float Dot(Vector2 _a, Vector2 _b) { return _a.x * _b.x + _a.y * _b.y; }
    static float Distance(Vector2 _a, Vector2 _b) { return (_b - _a).Magnitude(); }
    static Vector2 LerpUnclamped(Vector2 _a, Vector2 _b, float _t)
    {
        return {std::lerp(_a.x, _b.x, _t), std::lerp(_a.y, _b.y, _t)};
    }
    static Vector2 Lerp(Vector2 _a, Vector2 _b, float _t)
    {
        return LerpUnclamped(_a, _b, Mathf::Clamp01(_t));
    }

    // Steps by at most _maxDelta; lands exactly on _target once it is within reach.
    static Vector2 MoveTowards(Vector2 _current, Vector2 _target, float _maxDelta)
    {
        const Vector2 delta = _target - _current;
        const float distance = delta.Magnitude();
        if (distance == 0.0f || distance <= _maxDelta)
        {
            return _target;
        }
        return _current + delta * (_maxDelta / distance);
    }

    constexpr Vector2& operator+=(Vector2 _other)
    {
        x += _other.x;
        y += _other.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 _other)
    {
        x -= _other.x;
        y -= _other.y;
        return *this;
    }
    constexpr Vector2& operator*=(float _scale)
    {
        x *= _scale;
        y *= _scale;
        return *this;
    }
    constexpr Vector2& operator/=(float _divisor)
    {
        x /= _divisor;
        y /= _divisor;
        return *this;
    }

    friend constexpr Vector2 operator+(Vector2 _a, Vector2 _b) { return {_a.x + _b.x, _a.y + _b.y}; }
    friend constexpr Vector2 operator-(Vector2 _a, Vector2 _b) { return {_a.x - _b.x, _a.y - _b.y}; }
    friend constexpr Vector2 operator-(Vector2 _v) { return {-_v.x, -_v.y}; }
    friend constexpr Vector2 operator*(Vector2 _v, float _s) { return {_v.x * _s, _v.y * _s}; }
    friend constexpr Vector2 operator*(float _s, Vector2 _v) { return {_v.x * _s, _v.y * _s}; }
    friend constexpr Vector2 operator/(Vector2 _v, float _s) { return {_v.x / _s, _v.y / _s}; }
    // Exact comparison; use Distance or Approximately for tolerant checks.
    friend constexpr bool operator==(Vector2 _a, Vector2 _b) { return _a.x == _b.x && _a.y == _b.y; }
    friend constexpr bool operator!=(Vector2 _a, Vector2 _b) { return !(_a == _b); }
};

}  // namespace engine
