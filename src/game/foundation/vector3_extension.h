// One-line edits of 3D vectors: each returns a new vector and leaves the argument unchanged.
#pragma once

#include "engine/math/vector3.h"

namespace game
{

// Stateless helpers for changing components inside an expression: Set forms replace a component,
// Add forms offset it, and Multiplication scales each axis separately.
class Vector3Extension
{
public:
    using V = engine::Vector3;
    static V SetX(V _v, float _x) { return V(_x, _v.y, _v.z); }
    static V SetY(V _v, float _y) { return V(_v.x, _y, _v.z); }
    static V SetZ(V _v, float _z) { return V(_v.x, _v.y, _z); }
    // The vector argument is ignored, since all three components are replaced.
    static V Set(V, float _x, float _y, float _z) { return V(_x, _y, _z); }
    static V AddX(V _v, float _x) { return V(_v.x + _x, _v.y, _v.z); }
    static V AddY(V _v, float _y) { return V(_v.x, _v.y + _y, _v.z); }
    static V AddZ(V _v, float _z) { return V(_v.x, _v.y, _v.z + _z); }
    static V Add(V _v, float _x, float _y, float _z) { return V(_v.x + _x, _v.y + _y, _v.z + _z); }
    // Component-wise product, neither dot nor cross: (1, 2, 3) by (4, 5, 6) gives (4, 10, 18).
    static V Multiplication(V _v, V _m) { return V(_v.x * _m.x, _v.y * _m.y, _v.z * _m.z); }
    static V Multiplication(V _v, float _mx, float _my, float _mz) { return V(_v.x * _mx, _v.y * _my, _v.z * _mz); }
};

}  // namespace game
