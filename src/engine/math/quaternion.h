// Unit quaternion for orientations. Angles are in degrees; Euler order is z, then x, then y.
#pragma once

#include "engine/math/vector3.h"

namespace engine
{

struct Quaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    // Defaults to the identity so an untouched orientation means "no rotation".
    constexpr Quaternion() = default;
    constexpr Quaternion(float _x, float _y, float _z, float _w) : x(_x), y(_y), z(_z), w(_w) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Rotates _z degrees about Z, then _x about X, then _y about Y: Ry * Rx * Rz.
    // Euler(0, 90, 0) turns Forward into Right; Euler(90, 0, 0) turns Forward into Down.
    static Quaternion Euler(float _x, float _y, float _z);
    static Quaternion Euler(Vector3 _degrees) { return Euler(_degrees.x, _degrees.y, _degrees.z); }
    // Inverse of Euler. Each angle is in [0, 360); pitch comes back within 90 of zero (as 0..90 or 270..360).
    // At straight up/down the roll folds into the yaw and reads 0.
    Vector3 EulerAngles() const;

    static Quaternion AngleAxis(float _degrees, Vector3 _axis);
    // Orientation whose Forward is _forward and whose Up leans towards _up.
    static Quaternion LookRotation(Vector3 _forward, Vector3 _up = Vector3::Up());
    // Shortest rotation that turns direction _from into direction _to.
    static Quaternion FromToRotation(Vector3 _from, Vector3 _to);

    static constexpr float Dot(Quaternion _a, Quaternion _b)
    {
        return _a.x * _b.x + _a.y * _b.y + _a.z * _b.z + _a.w * _b.w;
    }
    static Quaternion Inverse(Quaternion _rotation);
    Quaternion Normalized() const;

    // Angle in degrees (0..180) of the rotation that takes _a to _b. Accurate down to tiny angles.
    static float Angle(Quaternion _a, Quaternion _b);
    // Same rotation within _maxDegrees; q and -q count as equal.
    static bool Approximately(Quaternion _a, Quaternion _b, float _maxDegrees = 1e-3f)
    {
        return Angle(_a, _b) <= _maxDegrees;
    }

    // Spherical interpolation along the shorter arc, _t clamped to 0..1. Returns _b bit-for-bit once the
    // result is within 1e-4 degrees of it, so repeated fractional steps really arrive.
    static Quaternion Slerp(Quaternion _a, Quaternion _b, float _t);
    // Normalised linear interpolation along the shorter arc, _t clamped to 0..1. Cheaper than Slerp.
    static Quaternion Lerp(Quaternion _a, Quaternion _b, float _t);
    // Turns by at most _maxDegrees and lands exactly on _to once it is within reach.
    static Quaternion RotateTowards(Quaternion _from, Quaternion _to, float _maxDegrees);

    // (a * b) applied to v equals a applied to (b applied to v).
    friend Quaternion operator*(Quaternion _a, Quaternion _b);
    friend Vector3 operator*(Quaternion _rotation, Vector3 _point);

    // Exact per component; q and -q are the same rotation but compare unequal here.
    friend constexpr bool operator==(Quaternion _a, Quaternion _b)
    {
        return _a.x == _b.x && _a.y == _b.y && _a.z == _b.z && _a.w == _b.w;
    }
    friend constexpr bool operator!=(Quaternion _a, Quaternion _b) { return !(_a == _b); }
};

}  // namespace engine
