// 3D float vector for positions and directions. Left-handed, y up, z forward.
#pragma once

#include <cmath>

#include "engine/math/mathf.h"

namespace engine
{

struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float _x, float _y, float _z) : x(_x), y(_y), z(_z) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    // Summed in double so large components do not overflow before the root.
    float Magnitude() const { return static_cast<float>(std::sqrt(SqrMagnitudeDouble())); }
    // Any non-zero vector gives a unit vector; the zero vector stays zero rather than becoming NaN.
    Vector3 Normalized() const
    {
        const double length = std::sqrt(SqrMagnitudeDouble());
        if (length == 0.0)
        {
            return Zero();
        }
        return {static_cast<float>(x / length), static_cast<float>(y / length),
                static_cast<float>(z / length)};
    }

    static constexpr float Dot(Vector3 _a, Vector3 _b) { return _a.x * _b.x + _a.y * _b.y + _a.z * _b.z; }
    static constexpr Vector3 Cross(Vector3 _a, Vector3 _b)
    {
        return {_a.y * _b.z - _a.z * _b.y, _a.z * _b.x - _a.x * _b.z, _a.x * _b.y - _a.y * _b.x};
    }
    static constexpr Vector3 Scale(Vector3 _a, Vector3 _b) { return {_a.x * _b.x, _a.y * _b.y, _a.z * _b.z}; }
    static float Distance(Vector3 _a, Vector3 _b) { return (_b - _a).Magnitude(); }

    // Unsigned angle in degrees, 0..180. atan2 of |cross| and dot keeps small angles accurate
    // where acos of the dot product would round them to zero.
    static float Angle(Vector3 _from, Vector3 _to)
    {
        const double ax = _from.x, ay = _from.y, az = _from.z;
        const double bx = _to.x, by = _to.y, bz = _to.z;
        const double cx = ay * bz - az * by;
        const double cy = az * bx - ax * bz;
        const double cz = ax * by - ay * bx;
        const double dot = ax * bx + ay * by + az * bz;
        const double cross = std::sqrt(cx * cx + cy * cy + cz * cz);
        if (cross == 0.0 && dot == 0.0)
        {
            return 0.0f;  // one of them is zero: no meaningful angle
        }
        return static_cast<float>(std::atan2(cross, dot) * (180.0 / 3.14159265358979323846));
    }

    static Vector3 LerpUnclamped(Vector3 _a, Vector3 _b, float _t)
    {
        return {std::lerp(_a.x, _b.x, _t), std::lerp(_a.y, _b.y, _t), std::lerp(_a.z, _b.z, _t)};
    }
    static Vector3 Lerp(Vector3 _a, Vector3 _b, float _t)
    {
        return LerpUnclamped(_a, _b, Mathf::Clamp01(_t));
    }

    // Steps by at most _maxDelta; lands exactly on _target once it is within reach so callers can use ==.
    static Vector3 MoveTowards(Vector3 _current, Vector3 _target, float _maxDelta)
    {
        const Vector3 delta = _target - _current;
        const double distance = std::sqrt(delta.SqrMagnitudeDouble());
        if (distance == 0.0 || distance <= _maxDelta)
        {
            return _target;
        }
        const double step = _maxDelta / distance;
        return {static_cast<float>(_current.x + delta.x * step),
                static_cast<float>(_current.y + delta.y * step),
                static_cast<float>(_current.z + delta.z * step)};
    }

    // True when the two points are within _epsilon of each other.
    static bool Approximately(Vector3 _a, Vector3 _b, float _epsilon = 1e-5f)
    {
        return (_b - _a).SqrMagnitudeDouble() <= static_cast<double>(_epsilon) * _epsilon;
    }

    constexpr Vector3& operator+=(Vector3 _other)
    {
        x += _other.x;
        y += _other.y;
        z += _other.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 _other)
    {
        x -= _other.x;
        y -= _other.y;
        z -= _other.z;
        return *this;
    }
    constexpr Vector3& operator*=(float _scale)
    {
        x *= _scale;
        y *= _scale;
        z *= _scale;
        return *this;
    }
    constexpr Vector3& operator/=(float _divisor)
    {
        x /= _divisor;
        y /= _divisor;
        z /= _divisor;
        return *this;
    }

    friend constexpr Vector3 operator+(Vector3 _a, Vector3 _b)
    {
        return {_a.x + _b.x, _a.y + _b.y, _a.z + _b.z};
    }
    friend constexpr Vector3 operator-(Vector3 _a, Vector3 _b)
    {
        return {_a.x - _b.x, _a.y - _b.y, _a.z - _b.z};
    }
    friend constexpr Vector3 operator-(Vector3 _v) { return {-_v.x, -_v.y, -_v.z}; }
    friend constexpr Vector3 operator*(Vector3 _v, float _s) { return {_v.x * _s, _v.y * _s, _v.z * _s}; }
    friend constexpr Vector3 operator*(float _s, Vector3 _v) { return {_v.x * _s, _v.y * _s, _v.z * _s}; }
    friend constexpr Vector3 operator/(Vector3 _v, float _s) { return {_v.x / _s, _v.y / _s, _v.z / _s}; }
    // Exact comparison; use Approximately for tolerant checks.
    friend constexpr bool operator==(Vector3 _a, Vector3 _b)
    {
        return _a.x == _b.x && _a.y == _b.y && _a.z == _b.z;
    }
    friend constexpr bool operator!=(Vector3 _a, Vector3 _b) { return !(_a == _b); }

private:
    constexpr double SqrMagnitudeDouble() const
    {
        return static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z;
    }
};

}  // namespace engine
