// Axis-aligned 2D rectangle with its origin at the bottom-left, for UI layout and hit testing.
#pragma once

#include "engine/math/vector2.h"

namespace engine
{

struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float _x, float _y, float _width, float _height)
        : x(_x), y(_y), width(_width), height(_height)
    {
    }
    constexpr Rect(Vector2 _position, Vector2 _size)
        : x(_position.x), y(_position.y), width(_size.x), height(_size.y)
    {
    }

    static constexpr Rect MinMaxRect(float _xMin, float _yMin, float _xMax, float _yMax)
    {
        return {_xMin, _yMin, _xMax - _xMin, _yMax - _yMin};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Half-open on the max edges so rects that tile a grid never both claim a point on a shared edge.
    constexpr bool Contains(Vector2 _point) const
    {
        return _point.x >= XMin() && _point.x < XMax() && _point.y >= YMin() && _point.y < YMax();
    }

    // Rects that only touch along an edge do not overlap, matching Contains.
    constexpr bool Overlaps(const Rect& _other) const
    {
        return _other.XMax() > XMin() && _other.XMin() < XMax() && _other.YMax() > YMin() &&
               _other.YMin() < YMax();
    }

    friend constexpr bool operator==(const Rect& _a, const Rect& _b)
    {
        return _a.x == _b.x && _a.y == _b.y && _a.width == _b.width && _a.height == _b.height;
    }
    friend constexpr bool operator!=(const Rect& _a, const Rect& _b) { return !(_a == _b); }
};

}  // namespace engine
