// Box tests, growth and the slab ray test.
#include "engine/render/bounds.h"

#include <cmath>
#include <utility>

namespace engine
{

// Builds, grows and tests boxes held as a centre and a half-size. The tests and both growth
// methods first turn the box into its low and high corners, and growth goes back through
// FromMinMax, which sorts each axis so the half-size cannot come out negative. Transformed skips
// the corners and works on centre and half-size directly.
Bounds Bounds::FromMinMax(Vector3 _min, Vector3 _max)
{
    const Vector3 low(Mathf::Min(_min.x, _max.x), Mathf::Min(_min.y, _max.y), Mathf::Min(_min.z, _max.z));
    const Vector3 high(Mathf::Max(_min.x, _max.x), Mathf::Max(_min.y, _max.y), Mathf::Max(_min.z, _max.z));
    // Corners may come in any order: x values 4 and -2 sort to low -2 and high 4, giving centre 1
    // and half-size 3.
    return {(low + high) * 0.5f, (high - low) * 0.5f};
}

bool Bounds::Contains(Vector3 _point) const
{
    const Vector3 low = Min();
    const Vector3 high = Max();
    return _point.x >= low.x && _point.x <= high.x && _point.y >= low.y && _point.y <= high.y &&
           _point.z >= low.z && _point.z <= high.z;
}

bool Bounds::Intersects(const Bounds& _other) const
{
    const Vector3 low = Min();
    const Vector3 high = Max();
    const Vector3 otherLow = _other.Min();
    const Vector3 otherHigh = _other.Max();
    // Two boxes overlap only if their ranges overlap on all three axes, so one separated axis is
    // enough for a miss.
    return low.x <= otherHigh.x && high.x >= otherLow.x && low.y <= otherHigh.y && high.y >= otherLow.y &&
           low.z <= otherHigh.z && high.z >= otherLow.z;
}

void Bounds::Encapsulate(Vector3 _point)
{
    // There is no empty state: a box with zero extents still holds its centre point, and growth
    // keeps that point inside.
    const Vector3 low = Min();
    const Vector3 high = Max();
    *this = FromMinMax(
        {Mathf::Min(low.x, _point.x), Mathf::Min(low.y, _point.y), Mathf::Min(low.z, _point.z)},
        {Mathf::Max(high.x, _point.x), Mathf::Max(high.y, _point.y), Mathf::Max(high.z, _point.z)});
}

void Bounds::Encapsulate(const Bounds& _other)
{
    // Two opposite corners are enough, because the other box is aligned to the same axes.
    Encapsulate(_other.Min());
    Encapsulate(_other.Max());
}

bool Bounds::IntersectRay(const Ray& _ray, float& _distance) const
{
    const Vector3 origin = _ray.Origin();
    const Vector3 direction = _ray.Direction();
    const Vector3 low = Min();
    const Vector3 high = Max();
    const float origins[3] = {origin.x, origin.y, origin.z};
    const float directions[3] = {direction.x, direction.y, direction.z};
    const float lows[3] = {low.x, low.y, low.z};
    const float highs[3] = {high.x, high.y, high.z};

    // Starting at 0 rejects boxes wholly behind the origin, since their exit distance is negative.
    float enter = 0.0f;
    float leave = Mathf::INFINITY_VALUE;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (directions[axis] == 0.0f)
        {
            // Parallel to this pair of faces: a miss unless the origin lies between them. Handled apart
            // because 0 * infinity would poison the interval with NaN.
            if (origins[axis] < lows[axis] || origins[axis] > highs[axis])
            {
                return false;
            }
            continue;
        }
        float slabEnter = (lows[axis] - origins[axis]) / directions[axis];
        float slabLeave = (highs[axis] - origins[axis]) / directions[axis];
        // A ray running towards the negative side meets the high face first: from 5 with direction
        // -1, faces -1 and 1 give 6 and 4, swapped to 4 and 6.
        if (slabEnter > slabLeave)
        {
            std::swap(slabEnter, slabLeave);
        }
        enter = Mathf::Max(enter, slabEnter);
        leave = Mathf::Min(leave, slabLeave);
        if (enter > leave)
        {
            return false;
        }
    }
    // Written only on a hit; after a miss the caller's value is unchanged.
    _distance = enter;
    return true;
}

Bounds Bounds::Transformed(const Matrix4x4& _matrix) const
{
    // Each world extent is the sum of the local extents weighted by the absolute matrix entries:
    // the corner furthest out along that axis.
    const Vector3 newCenter = _matrix.MultiplyPoint3x4(center);
    Vector3 newExtents;
    // Lets the loop write x, y and z by matrix row. A quarter turn about z takes extents (2, 1, 1)
    // to (1, 2, 1); without the absolute values, negative entries would shrink the box.
    float* out[3] = {&newExtents.x, &newExtents.y, &newExtents.z};
    for (int row = 0; row < 3; ++row)
    {
        *out[row] = std::abs(_matrix(row, 0)) * extents.x + std::abs(_matrix(row, 1)) * extents.y +
                    std::abs(_matrix(row, 2)) * extents.z;
    }
    return {newCenter, newExtents};
}

}  // namespace engine
