// SphereCollider: a ball; a non-uniform scale uses its largest axis.
#pragma once

#include "engine/physics/collider.h"

namespace engine
{

class SphereCollider final : public Collider
{
public:
    explicit SphereCollider(float _radius = 0.5f) : m_Radius(_radius) {}

    ShapeType GetShapeType() const override { return ShapeType::SPHERE; }

    float Radius() const { return m_Radius; }
    void SetRadius(float _radius);

private:
    float m_Radius;
};

}  // namespace engine
