// BoxCollider: an axis-aligned box in its object's local space.
#pragma once

#include "engine/physics/collider.h"

namespace engine
{

class BoxCollider final : public Collider
{
public:
    explicit BoxCollider(const Vector3& _size = Vector3::One()) : m_Size(_size) {}

    ShapeType GetShapeType() const override { return ShapeType::BOX; }

    // Full edge lengths before scaling.
    const Vector3& Size() const { return m_Size; }
    void SetSize(const Vector3& _size);

private:
    Vector3 m_Size;
};

}  // namespace engine
