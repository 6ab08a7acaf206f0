// 4D float vector: homogeneous points and matrix columns.
#pragma once

#include "engine/math/vector3.h"

namespace engine
{

struct Vector4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float _x, float _y, float _z, float _w) : x(_x), y(_y), z(_z), w(_w) {}
    // A point has w = 1 so translation applies; pass 0 for a direction.
    constexpr Vector4(Vector3 _v, float _w) : x(_v.x), y(_v.y), z(_v.z), w(_w) {}

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Drops w without dividing; divide first if this is a projected point.
    constexpr Vector3 XYZ() const { return {x, y, z}; }

    static constexpr float Dot(Vector4 _a, Vector4 _b)
    {
        return _a.x * _b.x + _a.y * _b.y + _a.z * _b.z + _a.w * _b.w;
    }

    friend constexpr Vector4 operator+(Vector4 _a, Vector4 _b)
    {
        return {_a.x + _b.x, _a.y + _b.y, _a.z + _b.z, _a.w + _b.w};
    }
    friend constexpr Vector4 operator-(Vector4 _a, Vector4 _b)
    {
        return {_a.x - _b.x, _a.y - _b.y, _a.z - _b.z, _a.w - _b.w};
    }
    friend constexpr Vector4 operator*(Vector4 _v, float _s)
    {
        return {_v.x * _s, _v.y * _s, _v.z * _s, _v.w * _s};
    }
    friend constexpr bool operator==(Vector4 _a, Vector4 _b)
    {
        return _a.x == _b.x && _a.y == _b.y && _a.z == _b.z && _a.w == _b.w;
    }
    friend constexpr bool operator!=(Vector4 _a, Vector4 _b) { return !(_a == _b); }
};

}  // namespace engine
