// BoxCollider: size changes rebuild the physics shape.
#include "engine/physics/box_collider.h"

namespace engine
{

void BoxCollider::SetSize(const Vector3& _size)
{
    if (_size == m_Size)
    {
        return;
    }
    m_Size = _size;
    ShapeChanged();
}

}  // namespace engine
