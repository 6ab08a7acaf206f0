// Bounds: an axis-aligned box (centre + half-size) for meshes, renderers and coarse picking.
#pragma once

#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace engine
{

struct Bounds
{
    Vector3 center;
    // Half the size along each axis; never negative for a box built through FromMinMax.
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 _center, Vector3 _extents) : center(_center), extents(_extents) {}

    static Bounds FromMinMax(Vector3 _min, Vector3 _max);

    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr Vector3 Size() const { return extents * 2.0f; }

    // Points on the faces count as inside.
    bool Contains(Vector3 _point) const;
    // Boxes that only touch count as intersecting, like Contains.
    bool Intersects(const Bounds& _other) const;
    // Grows the box just enough to hold the point or the other box.
    void Encapsulate(Vector3 _point);
    void Encapsulate(const Bounds& _other);

    // Distance along the ray to where it enters the box; 0 when the origin is already inside.
    bool IntersectRay(const Ray& _ray, float& _distance) const;

    // The smallest axis-aligned box holding this box after the affine transform.
    Bounds Transformed(const Matrix4x4& _matrix) const;

    friend constexpr bool operator==(const Bounds& _a, const Bounds& _b)
    {
        return _a.center == _b.center && _a.extents == _b.extents;
    }
    friend constexpr bool operator!=(const Bounds& _a, const Bounds& _b) { return !(_a == _b); }
};

}  // namespace engine
