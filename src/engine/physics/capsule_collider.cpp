// CapsuleCollider: size changes rebuild the physics shape.
#include "engine/physics/capsule_collider.h"

namespace engine
{

void CapsuleCollider::SetRadius(float _radius)
{
    if (_radius == m_Radius)
    {
        return;
    }
    m_Radius = _radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float _height)
{
    if (_height == m_Height)
    {
        return;
    }
    m_Height = _height;
    ShapeChanged();
}

}  // namespace engine
