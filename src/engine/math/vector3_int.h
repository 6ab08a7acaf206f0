// Integer 3D vector for grid cells such as counter slots and tray positions.
#pragma once

#include "engine/math/vector3.h"

namespace engine
{

struct Vector3Int
{
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int _x, int _y, int _z) : x(_x), y(_y), z(_z) {}

    static constexpr Vector3Int Zero() { return {0, 0, 0}; }
    static constexpr Vector3Int One() { return {1, 1, 1}; }

    // Widening to floats is lossless for any grid the game uses, so it is implicit.
    constexpr operator Vector3() const
    {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    friend constexpr Vector3Int operator+(Vector3Int _a, Vector3Int _b)
    {
        return {_a.x + _b.x, _a.y + _b.y, _a.z + _b.z};
    }
    friend constexpr Vector3Int operator-(Vector3Int _a, Vector3Int _b)
    {
        return {_a.x - _b.x, _a.y - _b.y, _a.z - _b.z};
    }
    friend constexpr Vector3Int operator-(Vector3Int _v) { return {-_v.x, -_v.y, -_v.z}; }
    friend constexpr Vector3Int operator*(Vector3Int _v, int _s) { return {_v.x * _s, _v.y * _s, _v.z * _s}; }
    friend constexpr bool operator==(Vector3Int _a, Vector3Int _b)
    {
        return _a.x == _b.x && _a.y == _b.y && _a.z == _b.z;
    }
    friend constexpr bool operator!=(Vector3Int _a, Vector3Int _b) { return !(_a == _b); }
};

}  // namespace engine
