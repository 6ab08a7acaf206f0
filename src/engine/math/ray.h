// Half-line from an origin along a unit direction, for picking and line-of-sight checks.
#pragma once

#include "engine/math/vector3.h"

namespace engine
{

class Ray
{
public:
    constexpr Ray() = default;
    // The direction is normalised here so GetPoint distances are in world units.
    Ray(Vector3 _origin, Vector3 _direction) : m_origin(_origin), m_direction(_direction.Normalized()) {}

    constexpr Vector3 Origin() const { return m_origin; }
    constexpr Vector3 Direction() const { return m_direction; }

    constexpr Vector3 GetPoint(float _distance) const { return m_origin + m_direction * _distance; }

private:
    Vector3 m_origin;
    Vector3 m_direction = Vector3::Forward();
};

}  // namespace engine
