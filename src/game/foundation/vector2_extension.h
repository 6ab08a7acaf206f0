// One-line edits of 2D vectors: each returns a new vector and leaves the argument unchanged.
#pragma once

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace game
{

class Vector2Extension
{
public:
    using V = engine::Vector2;
    static V SetX(V _v, float _x) { return V(_x, _v.y); }
    static V SetY(V _v, float _y) { return V(_v.x, _y); }
    static V AddX(V _v, float _x) { return V(_v.x + _x, _v.y); }
    static V AddY(V _v, float _y) { return V(_v.x, _v.y + _y); }
    static V Add(V _v, float _x, float _y) { return V(_v.x + _x, _v.y + _y); }
    static V Multiplication(V _v, V _m) { return V(_v.x * _m.x, _v.y * _m.y); }
    static V Multiplication(V _v, float _mx, float _my) { return V(_v.x * _mx, _v.y * _my); }
    static engine::Vector3 ToXZ(V _v, float _y) { return engine::Vector3(_v.x, _y, _v.y); }
    static engine::Vector3 ToXY(V _v, float _z) { return engine::Vector3(_v.x, _v.y, _z); }
};

}  // namespace game
