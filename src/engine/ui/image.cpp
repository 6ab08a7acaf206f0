// Image: the sprite quad and native sizing.
#include "engine/ui/image.h"

#include <utility>

#include "engine/ui/rect_transform.h"

namespace engine
{

// Sprites are compared by pointer, so an equal sprite in another allocation still causes a
// rebuild, while setting the same one again does not.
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
    // Without a sprite there is no size to take, and without a RectTransform nowhere to put it.
    if (m_Sprite == nullptr || GetRectTransform() == nullptr)
    {
        return;
    }
    GetRectTransform()->SetSizeDelta(
        Vector2(static_cast<float>(m_Sprite->width), static_cast<float>(m_Sprite->height)));
    SetVerticesDirty();
}

void Image::SetSliced(bool _sliced)
{
    if (_sliced != m_Sliced)
    {
        m_Sliced = _sliced;
        SetVerticesDirty();
    }
}

void Image::SetSliceScale(float _scale)
{
    // Negative and NaN scales become 0, and a scale of 0 makes PopulateMesh draw the simple quad
    // even when slicing is on.
    const float scale = _scale > 0.0f ? _scale : 0.0f;
    if (scale != m_SliceScale)
    {
        m_SliceScale = scale;
        SetVerticesDirty();
    }
}

void Image::PopulateMesh(VertexStream& _stream, const Rect& _rect)
{
    const Rect uv = m_Sprite != nullptr ? m_Sprite->uvRect : Rect(0.0f, 0.0f, 1.0f, 1.0f);
    // The size checks also protect PopulateSliced, which divides by the sprite's width and height
    // and uses the sprite without a null check. One border above 0 is enough to slice.
    const bool hasBorder = m_Sprite != nullptr && m_Sprite->width > 0 && m_Sprite->height > 0 &&
                           (m_Sprite->border.x > 0.0f || m_Sprite->border.y > 0.0f ||
                            m_Sprite->border.z > 0.0f || m_Sprite->border.w > 0.0f);
    if (m_Sliced && hasBorder && m_SliceScale > 0.0f)
    {
        PopulateSliced(_stream, _rect, uv);
        return;
    }
    AddRectQuad(_stream, _rect, VertexColor(), uv);
}

// Cuts the rectangle and the texture at four x and four y positions each, then pairs the cells
// between them. The border holds left, bottom, right and top in x, y, z and w.
void Image::PopulateSliced(VertexStream& _stream, const Rect& _rect, const Rect& _uv)
{
    const Vector4& border = m_Sprite->border;
    float left = border.x * m_SliceScale;
    float bottom = border.y * m_SliceScale;
    float right = border.z * m_SliceScale;
    float top = border.w * m_SliceScale;
    // A rectangle narrower or lower than its borders shares what room there is between them.
    if (left + right > _rect.width && left + right > 0.0f)
    {
        // Both sides shrink by one factor: borders of 30 and 10 in a width of 20 get 0.5, becoming
        // 15 and 5 with no middle left. Height is handled separately, so corners can be squeezed
        // along one axis only.
        const float shrink = _rect.width / (left + right);
        left *= shrink;
        right *= shrink;
    }
    if (bottom + top > _rect.height && bottom + top > 0.0f)
    {
        const float shrink = _rect.height / (bottom + top);
        bottom *= shrink;
        top *= shrink;
    }
    const float width = static_cast<float>(m_Sprite->width);
    const float height = static_cast<float>(m_Sprite->height);
    const float xs[4] = {_rect.x, _rect.x + left, _rect.x + _rect.width - right, _rect.x + _rect.width};
    const float ys[4] = {_rect.y, _rect.y + bottom, _rect.y + _rect.height - top, _rect.y + _rect.height};
    // Texture cuts use the unscaled border in sprite pixels, so slice scale and shrinking resize
    // the corners without changing which texels they show. A border of 16 on each side of a 64
    // pixel wide sprite with uv 0 to 1 cuts at 0, 0.25, 0.75 and 1.
    const float us[4] = {_uv.x, _uv.x + _uv.width * border.x / width,
                         _uv.x + _uv.width * (1.0f - border.z / width), _uv.x + _uv.width};
    const float vs[4] = {_uv.y, _uv.y + _uv.height * border.y / height,
                         _uv.y + _uv.height * (1.0f - border.w / height), _uv.y + _uv.height};
    const Color32 color = VertexColor();
    // Rows go from the lowest y upwards and columns from the lowest x, giving at most nine quads
    // that share the same cut positions and so meet edge to edge.
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            const Rect cell(xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]);
            // Borders of 0 leave empty cells; they draw nothing.
            if (cell.width <= 0.0f || cell.height <= 0.0f)
            {
                continue;
            }
            AddRectQuad(_stream, cell, color,
                        Rect(us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]));
        }
    }
}

}  // namespace engine
