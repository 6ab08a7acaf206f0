// RectTransform: the layout rectangle of a UI element, relative to its parent's rectangle.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine
{

class RectTransform : public Component
{
public:
    const Vector2& AnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(const Vector2& _anchor) { m_AnchorMin = _anchor; }
    const Vector2& AnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(const Vector2& _anchor) { m_AnchorMax = _anchor; }
    const Vector2& Pivot() const { return m_Pivot; }
    void SetPivot(const Vector2& _pivot) { m_Pivot = _pivot; }
    const Vector2& AnchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(const Vector2& _position) { m_AnchoredPosition = _position; }
    const Vector2& SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(const Vector2& _size) { m_SizeDelta = _size; }

    // The anchored position with the transform's local z.
    Vector3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& _position);

private:
    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_AnchoredPosition{0.0f, 0.0f};
    Vector2 m_SizeDelta{100.0f, 100.0f};
};

}  // namespace engine
