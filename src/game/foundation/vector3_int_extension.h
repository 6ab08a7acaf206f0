// One-line edits of integer vectors: each returns a new vector and leaves the argument unchanged.
#pragma once

#include "engine/math/vector3_int.h"

namespace game
{

// Offers the same set of edits for integer vectors, in whole numbers throughout, with no rounding
// step. Sums and products are not range-checked, so callers must keep them within int.
class Vector3IntExtension
{
public:
    using V = engine::Vector3Int;
    static V SetX(V _v, int _x) { return V(_x, _v.y, _v.z); }
    static V SetY(V _v, int _y) { return V(_v.x, _y, _v.z); }
    static V SetZ(V _v, int _z) { return V(_v.x, _v.y, _z); }
    // The incoming vector has no effect on the result.
    static V Set(V, int _x, int _y, int _z) { return V(_x, _y, _z); }
    static V AddX(V _v, int _x) { return V(_v.x + _x, _v.y, _v.z); }
    static V AddY(V _v, int _y) { return V(_v.x, _v.y + _y, _v.z); }
    static V AddZ(V _v, int _z) { return V(_v.x, _v.y, _v.z + _z); }
    static V Add(V _v, int _x, int _y, int _z) { return V(_v.x + _x, _v.y + _y, _v.z + _z); }
    // Multiplies axis by axis: (2, 3, 4) by (5, 0, -1) gives (10, 0, -4).
    static V Multiplication(V _v, V _m) { return V(_v.x * _m.x, _v.y * _m.y, _v.z * _m.z); }
    static V Multiplication(V _v, int _mx, int _my, int _mz) { return V(_v.x * _mx, _v.y * _my, _v.z * _mz); }
};

}  // namespace game
