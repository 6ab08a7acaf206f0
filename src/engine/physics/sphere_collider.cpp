// SphereCollider: radius changes rebuild the physics shape.
#include "engine/physics/sphere_collider.h"

namespace engine
{

void SphereCollider::SetRadius(float _radius)
{
    if (_radius == m_Radius)
    {
        return;
    }
    m_Radius = _radius;
    ShapeChanged();
}

}  // namespace engine
