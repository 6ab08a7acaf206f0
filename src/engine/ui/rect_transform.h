// RectTransform: the layout rectangle of a UI element, placed inside its parent's rectangle.
//
// Layout is in canvas units (screen pixels divided by the canvas scale factor). The anchors pick a
// rectangle inside the parent's rectangle; the element's size is that anchor rectangle's size plus the
// size delta; its pivot sits at the anchor reference point (the point of the anchor rectangle at the
// pivot's fractions) plus the anchored position. The parent is the parent object's RectTransform, or
// for a canvas root the whole screen. The transform's local scale (x, y) scales the element about its
// pivot and composes down the hierarchy. Rotation is ignored: rectangles and hit tests stay axis-aligned.
// UI layout does not read the transform's local x and y; its local z is the anchored position's z.
#pragma once

#include "engine/core/component.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine
{

class Canvas;
class Graphic;
class PanelGroup;
class Screen;

class SceneObject;

class RectTransform final : public Component
{
public:
    // The object's RectTransform, or null. Cheaper than GetComponent<RectTransform>(), which hit tests
    // would otherwise spend most of their time in.
    static RectTransform* Find(const SceneObject& _object);

    // Where an element lands on screen: screen = origin + scale * local, local measured from the pivot.
    struct Placement
    {
        // The pivot, in screen pixels.
        Vector2 origin;
        // Pixels per local unit on each axis: the canvas scale times every local scale on the way down.
        Vector2 scale{1.0f, 1.0f};
        // The element's rectangle in its own units, relative to its pivot.
        Rect rect;

        Vector2 LocalToScreen(Vector2 _local) const
        {
            return {origin.x + scale.x * _local.x, origin.y + scale.y * _local.y};
        }
        Vector2 ScreenToLocal(Vector2 _screen) const;
        // Pixels, bottom-left origin, positive size even under a mirroring scale.
        Rect ScreenRect() const;
    };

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

    // The rectangle in canvas units relative to the pivot, before this element's own scale.
    Rect GetRect() const;
    // The rectangle on screen in pixels (bottom-left origin): what hit tests use.
    Rect ScreenRect() const;
    // Screen-pixel corners: bottom-left, top-left, top-right, bottom-right (z is 0).
    void GetWorldCorners(Vector3 (&_corners)[4]) const;
    // A screen point in this element's local units (relative to its pivot), e.g. for a drag area.
    Vector2 ScreenToLocalPoint(Vector2 _screenPosition) const;

    // Computed afresh from the parents and the screen on every call, so screen resizes need no notice.
    Placement ComputePlacement() const;
    // This element inside an already placed parent; for walks that go down the hierarchy.
    Placement PlaceIn(const Placement& _parent) const;
    // The virtual parent of a layout root that has no canvas: the screen in pixels.
    static Placement ScreenPlacement(const Screen& _screen);
    // A canvas root fills the screen in canvas units, whatever its own anchors, size and scale say.
    Placement CanvasRootPlacement(const Screen& _screen, float _scaleFactor) const;

    // The parent object's RectTransform; nullptr makes this element a layout root.
    RectTransform* ParentRectTransform() const;
    // The canvas on this element's layout root, or nullptr when it is under no canvas.
    Canvas* RootCanvas() const;

    // The UI parts on this object, kept here so walks over a canvas need no component searches.
    Graphic* GetGraphic() const { return m_Graphic; }
    PanelGroup* GetPanelGroup() const { return m_PanelGroup; }
    Canvas* GetCanvas() const { return m_Canvas; }

protected:
    void OnAttached() override;
    void OnDetached() override;

private:
    friend class Graphic;
    friend class PanelGroup;
    friend class Canvas;

    // One graphic, one panel group and one canvas per object; a second one is refused with an error.
    bool Link(Graphic& _graphic);
    bool Link(PanelGroup& _group);
    bool Link(Canvas& _canvas);

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_AnchoredPosition{0.0f, 0.0f};
    Vector2 m_SizeDelta{100.0f, 100.0f};
    Graphic* m_Graphic = nullptr;
    PanelGroup* m_PanelGroup = nullptr;
    Canvas* m_Canvas = nullptr;
    bool m_Linked = false;  // false for a duplicate RectTransform on the same object
};

}  // namespace engine
