// RectTransform.
#include "engine/ui/rect_transform.h"

#include "engine/core/transform.h"

namespace engine
{

Vector3 RectTransform::AnchoredPosition3D() const
{
    return Vector3(m_AnchoredPosition.x, m_AnchoredPosition.y, GetTransform().LocalPosition().z);
}

void RectTransform::SetAnchoredPosition3D(const Vector3& _position)
{
    m_AnchoredPosition = Vector2(_position.x, _position.y);
    Vector3 local = GetTransform().LocalPosition();
    local.z = _position.z;
    GetTransform().SetLocalPosition(local);
}

}  // namespace engine
