// CapsuleCollider: a capsule along the object's local Y axis. The height is the full length, caps
// included; the radius scales with the larger of X and Z, the height with Y.
#pragma once

#include "engine/physics/collider.h"

namespace engine
{

class CapsuleCollider final : public Collider
{
public:
    explicit CapsuleCollider(float _radius = 0.5f, float _height = 2.0f)
        : m_Radius(_radius), m_Height(_height)
    {
    }

    ShapeType GetShapeType() const override { return ShapeType::CAPSULE; }

    float Radius() const { return m_Radius; }
    void SetRadius(float _radius);
    // Shorter than two radii reads as a sphere.
    float Height() const { return m_Height; }
    void SetHeight(float _height);

private:
    float m_Radius;
    float m_Height;
};

}  // namespace engine
