// Image: the sprite quad and native sizing.
#include "engine/ui/image.h"

#include <utility>

#include "engine/ui/rect_transform.h"

namespace engine
{

void Image::SetSprite(std::shared_ptr<const Sprite> _sprite)
{
    if (_sprite != m_Sprite)
    {
        m_Sprite = std::move(_sprite);
        SetVerticesDirty();
    }
}

void Image::SetNativeSize()
{
    if (m_Sprite == nullptr || GetRectTransform() == nullptr)
    {
        return;
    }
    GetRectTransform()->SetSizeDelta(
        Vector2(static_cast<float>(m_Sprite->width), static_cast<float>(m_Sprite->height)));
    SetVerticesDirty();
}

void Image::PopulateMesh(VertexStream& _stream, const Rect& _rect)
{
    const Rect uv = m_Sprite != nullptr ? m_Sprite->uvRect : Rect(0.0f, 0.0f, 1.0f, 1.0f);
    AddRectQuad(_stream, _rect, VertexColor(), uv);
}

}  // namespace engine
