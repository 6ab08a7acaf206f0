// RectTransform: placing UI rectangles down the hierarchy, and the links to the UI parts on its object.
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/panel_group.h"

namespace engine
{

// Turns anchors, pivot, size delta and local scale into a screen placement, and keeps the links
// between an object's transform and its graphic, panel group and canvas. ComputePlacement recurses
// up to the layout root, then each level places itself inside its parent's result through PlaceIn;
// the rectangle, corner and point queries all start from it. Nothing is cached, so each query
// costs a walk up the hierarchy. Linking works in either order of attaching: a transform gathers
// the parts already on its object, and a part attached later calls Link.
RectTransform* RectTransform::Find(const SceneObject& _object)
{
    // The first one attached, while it is attached, is the answer the walk below would give: components
    // are only ever appended. Layout and hit tests ask for it many times a frame.
    if (_object.m_RectTransform != nullptr)
    {
        return static_cast<RectTransform*>(_object.m_RectTransform);
    }
    // The class is final and has its key function in this file, so there is exactly one type_info for it:
    // comparing its address replaces the string compares of a dynamic_cast.
    for (const auto& component : _object.Components())
    {
        // Through a reference: clang warns on typeid of an expression with a call in it.
        const auto& held = *component;
        if (&typeid(held) == &typeid(RectTransform))
        {
            return static_cast<RectTransform*>(component.get());
        }
    }
    return nullptr;
}

Vector2 RectTransform::Placement::ScreenToLocal(Vector2 _screen) const
{
    // A collapsed axis has no inverse; every point of it maps to the pivot.
    return {scale.x != 0.0f ? (_screen.x - origin.x) / scale.x : 0.0f,
            scale.y != 0.0f ? (_screen.y - origin.y) / scale.y : 0.0f};
}

Rect RectTransform::Placement::ScreenRect() const
{
    // Under a negative scale the corners swap sides: with origin 100, scale -1 and a rectangle
    // from -50 to 50, a.x is 150 and b.x is 50. Taking the minimum and maximum keeps the size
    // positive.
    const Vector2 a = LocalToScreen({rect.XMin(), rect.YMin()});
    const Vector2 b = LocalToScreen({rect.XMax(), rect.YMax()});
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

Vector3 RectTransform::AnchoredPosition3D() const
{
    return Vector3(m_AnchoredPosition.x, m_AnchoredPosition.y, GetTransform().LocalPosition().z);
}

void RectTransform::SetAnchoredPosition3D(const Vector3& _position)
{
    m_AnchoredPosition = Vector2(_position.x, _position.y);
    // Starts from the current local position so that its x and y survive; only z is replaced.
    Vector3 local = GetTransform().LocalPosition();
    local.z = _position.z;
    GetTransform().SetLocalPosition(local);
}

Rect RectTransform::GetRect() const
{
    return ComputePlacement().rect;
}

Rect RectTransform::ScreenRect() const
{
    return ComputePlacement().ScreenRect();
}

void RectTransform::GetWorldCorners(Vector3 (&_corners)[4]) const
{
    const Placement placement = ComputePlacement();
    const Rect& r = placement.rect;
    const Vector2 local[4] = {
        {r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
    for (int i = 0; i < 4; ++i)
    {
        const Vector2 screen = placement.LocalToScreen(local[i]);
        _corners[i] = Vector3(screen.x, screen.y, 0.0f);
    }
}

Vector2 RectTransform::ScreenToLocalPoint(Vector2 _screenPosition) const
{
    return ComputePlacement().ScreenToLocal(_screenPosition);
}

RectTransform::Placement RectTransform::ComputePlacement() const
{
    // A parent transform wins over a canvas on this object, so a nested canvas is placed like any
    // other element and only a layout root asks its canvas for the placement.
    if (const RectTransform* parent = ParentRectTransform())
    {
        return PlaceIn(parent->ComputePlacement());
    }
    if (m_Canvas != nullptr)
    {
        return m_Canvas->RootPlacement();
    }
    return PlaceIn(ScreenPlacement(GetWorld().GetScreen()));
}

RectTransform::Placement RectTransform::PlaceIn(const Placement& _parent) const
{
    const Rect& parentRect = _parent.rect;
    const Vector2 anchorSpan = m_AnchorMax - m_AnchorMin;
    // With a parent 200 wide, anchors at 0.25 and 0.75 and a size delta of 20, the width is 0.5 *
    // 200 + 20 = 120. When both anchors are equal the span is zero and the size is the size delta
    // alone.
    const Vector2 size(anchorSpan.x * parentRect.width + m_SizeDelta.x,
                       anchorSpan.y * parentRect.height + m_SizeDelta.y);
    // The point of the anchor rectangle at the pivot's fractions.
    const Vector2 reference(parentRect.x + (m_AnchorMin.x + anchorSpan.x * m_Pivot.x) * parentRect.width,
                            parentRect.y + (m_AnchorMin.y + anchorSpan.y * m_Pivot.y) * parentRect.height);
    const Vector3& localScale = GetTransform().LocalScale();

    Placement placement;
    // The reference point is in the parent's units, so the parent's placement converts it. This
    // element's own scale takes no part, which is why scaling leaves the pivot where it is.
    placement.origin = _parent.LocalToScreen(reference + m_AnchoredPosition);
    placement.scale = Vector2(_parent.scale.x * localScale.x, _parent.scale.y * localScale.y);
    // Puts the pivot at local (0, 0): a width of 120 with pivot 0.5 runs from -60 to 60.
    placement.rect = Rect(-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y);
    return placement;
}

RectTransform::Placement RectTransform::ScreenPlacement(const Screen& _screen)
{
    // Origin and scale keep their defaults of 0 and 1, so local units here are pixels.
    Placement placement;
    placement.rect =
        Rect(0.0f, 0.0f, static_cast<float>(_screen.Width()), static_cast<float>(_screen.Height()));
    return placement;
}

RectTransform::Placement RectTransform::CanvasRootPlacement(const Screen& _screen, float _scaleFactor) const
{
    const Vector2 pixels(static_cast<float>(_screen.Width()), static_cast<float>(_screen.Height()));
    // The scale factor must not be zero. At factor 2 a screen 1920 pixels wide is 960 units; with
    // pivot 0.5 the origin is 960 and the left edge lands at 960 + 2 * -480 = 0.
    const Vector2 size = pixels / _scaleFactor;
    Placement placement;
    placement.origin = Vector2(m_Pivot.x * pixels.x, m_Pivot.y * pixels.y);
    placement.scale = Vector2(_scaleFactor, _scaleFactor);
    placement.rect = Rect(-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y);
    return placement;
}

RectTransform* RectTransform::ParentRectTransform() const
{
    const SceneObject* parent = GetSceneObject().Parent();
    return parent != nullptr ? Find(*parent) : nullptr;
}

Canvas* RectTransform::RootCanvas() const
{
    const RectTransform* node = this;
    while (const RectTransform* parent = node->ParentRectTransform())
    {
        node = parent;
    }
    // Only the root's canvas counts; canvases passed on the way up are not returned.
    return node->m_Canvas;
}

void RectTransform::OnAttached()
{
    SceneObject& object = GetSceneObject();
    // For a duplicate, Find returns the transform attached earlier. Returning here leaves m_Linked
    // false, which makes each Link overload refuse new parts on the duplicate.
    if (Find(object) != this)
    {
        Log::Error("SceneObject " + object.Name() +
                   " already has a RectTransform; the second one is ignored");
        return;
    }
    // Must be set before the loop below, since Link refuses every new part until it is.
    m_Linked = true;
    object.m_RectTransform = this;
    // UI parts added before this transform link up now.
    for (const auto& component : object.Components())
    {
        // The null checks let the first part of each kind win and pass over later ones without
        // reaching the error in Link.
        if (auto* graphic = dynamic_cast<Graphic*>(component.get());
            graphic != nullptr && m_Graphic == nullptr)
        {
            Link(*graphic);
        }
        if (auto* group = dynamic_cast<PanelGroup*>(component.get());
            group != nullptr && m_PanelGroup == nullptr)
        {
            Link(*group);
        }
        if (auto* canvas = dynamic_cast<Canvas*>(component.get()); canvas != nullptr && m_Canvas == nullptr)
        {
            Link(*canvas);
        }
    }
}

void RectTransform::OnDetached()
{
    // A duplicate being detached must not clear the pointer that belongs to the first transform.
    if (GetSceneObject().m_RectTransform == this)
    {
        GetSceneObject().m_RectTransform = nullptr;
    }
    // Both ends of each link are cleared, so a part that stays on the object does not keep a
    // pointer to a detached transform.
    if (m_Graphic != nullptr)
    {
        m_Graphic->m_RectTransform = nullptr;
        m_Graphic = nullptr;
    }
    if (m_PanelGroup != nullptr)
    {
        m_PanelGroup->m_RectTransform = nullptr;
        m_PanelGroup = nullptr;
    }
    if (m_Canvas != nullptr)
    {
        m_Canvas->m_RectTransform = nullptr;
        m_Canvas = nullptr;
    }
}

bool RectTransform::Link(Graphic& _graphic)
{
    // Linking the same part twice is harmless: OnAttached here and the part's own attaching can
    // both get to it.
    if (m_Graphic == &_graphic)
    {
        return true;
    }
    if (m_Graphic != nullptr || !m_Linked)
    {
        Log::Error("SceneObject " + GetSceneObject().Name() +
                   " already has a graphic; the second one is not shown");
        return false;
    }
    m_Graphic = &_graphic;
    _graphic.m_RectTransform = this;
    return true;
}

bool RectTransform::Link(PanelGroup& _group)
{
    if (m_PanelGroup == &_group)
    {
        return true;
    }
    if (m_PanelGroup != nullptr || !m_Linked)
    {
        Log::Error("SceneObject " + GetSceneObject().Name() +
                   " already has a PanelGroup; the second one is ignored");
        return false;
    }
    m_PanelGroup = &_group;
    _group.m_RectTransform = this;
    return true;
}

bool RectTransform::Link(Canvas& _canvas)
{
    if (m_Canvas == &_canvas)
    {
        return true;
    }
    if (m_Canvas != nullptr || !m_Linked)
    {
        Log::Error("SceneObject " + GetSceneObject().Name() +
                   " already has a Canvas; the second one is ignored");
        return false;
    }
    m_Canvas = &_canvas;
    _canvas.m_RectTransform = this;
    return true;
}

}  // namespace engine
