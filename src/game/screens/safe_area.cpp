/*
 * Fits a panel to the safe area by turning the area's pixel rectangle into anchors between 0 and
 * 1. Start does this once through SettingSafeArea, while GetAdjustRect is a separate calculation
 * that the anchoring does not use.
 */
#include "game/screens/safe_area.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace game
{

void SafeArea::Start()
{
    SettingSafeArea();
}

void SafeArea::SettingSafeArea()
{
    const engine::Screen& screen = GetWorld().GetScreen();
    engine::RectTransform* rect = engine::RectTransform::Find(GetSceneObject());
    if (rect == nullptr)
    {
        return;
    }
    rect->SetAnchorMin(engine::Vector2(0.0f, 0.0f));
    rect->SetAnchorMax(engine::Vector2(1.0f, 1.0f));
    rect->SetPivot(engine::Vector2(0.5f, 0.5f));
    const Anchors anchors = GetSafeAnchors(screen.SafeArea(), screen.Width(), screen.Height());
    rect->SetAnchorMin(anchors.Min);
    rect->SetAnchorMax(anchors.Max);
}

SafeArea::Anchors SafeArea::GetSafeAnchors(const engine::Rect& _safeArea, int _width, int _height)
{
    Anchors anchors;
    if (_width <= 0 || _height <= 0)
    {
        return anchors;
    }
    const float width = static_cast<float>(_width);
    const float height = static_cast<float>(_height);
    // On a 1000 x 2000 screen, a safe area at y 100 with height 1800 and full width gives Min (0,
    // 0.05) and Max (1, 0.95).
    anchors.Min = engine::Vector2(_safeArea.x / width, _safeArea.y / height);
    anchors.Max =
        engine::Vector2((_safeArea.x + _safeArea.width) / width, (_safeArea.y + _safeArea.height) / height);
    return anchors;
}

engine::Rect SafeArea::GetAdjustRect(const engine::Rect& _saveArea, int _width, int _height) const
{
    const float x = _saveArea.x;
    const float y = _saveArea.y;
    const float w = _saveArea.width;
    const float h = _saveArea.height;
    // Each switched-off side reaches the screen's edge.
    const float top = m_IsAdjustTop ? h : static_cast<float>(_height) - y;
    const float left = m_IsAdjustLeft ? x : 0.0f;
    const float bottom = m_IsAdjustBottom ? y : 0.0f;
    float width = 0.0f;
    if (m_IsAdjustRight)
    {
        // With the left side off the rectangle starts at 0, so x is added to keep the right edge
        // in place.
        width = m_IsAdjustLeft ? w : x + w;
    }
    else
    {
        width = static_cast<float>(_width) - left;
    }
    // The same holds vertically: with the bottom off and the top on, 100 + 1800 = 1900 keeps the
    // upper edge where it was.
    const float height = m_IsAdjustBottom ? top : y + top;
    return engine::Rect(left, bottom, width, height);
}

}  // namespace game
