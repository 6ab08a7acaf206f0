// Canvas: the root of a UI tree drawn over the screen. Its rectangle always covers the whole screen
// in canvas units (pixels divided by the scale factor of the CanvasScaler on the same object, or 1).
//
// Several canvases may be on screen; a higher sort order draws on top (and takes pointers first), and
// canvases with equal sort orders stack in the order they were created. Only root canvases (ones with no
// RectTransform above them) are drawn and hit-tested as such; a Canvas deeper in a tree lays out as a plain
// element of the canvas it is in. A disabled canvas is neither drawn nor hit.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"

namespace engine
{

class CanvasRegistry;

class Canvas : public Behaviour
{
public:
    int SortOrder() const { return m_SortOrder; }
    void SetSortOrder(int _order);

    float ScaleFactor() const;
    // The root rectangle in canvas units: (0, 0) to the screen size divided by the scale factor.
    Rect RootRect() const;
    RectTransform::Placement RootPlacement() const;
    // Never null while the canvas is attached: a canvas brings its own RectTransform.
    RectTransform* GetRectTransform() const { return m_RectTransform; }
    bool IsRootCanvas() const;

    // Visits every active, enabled graphic of the tree in drawing order (a parent before its children,
    // earlier siblings before later ones; so later means on top), with its placement and the panel
    // groups' combined state above it. Inactive subtrees and children without a RectTransform are skipped.
    // The visitor is called as visit(Graphic&, const RectTransform::Placement&, const PanelGroup::State&)
    // and must not change the hierarchy.
    template <class Visitor>
    void ForEachGraphic(Visitor&& _visit) const
    {
        if (m_RectTransform == nullptr || !GetSceneObject().ActiveInHierarchy())
        {
            return;
        }
        Visit(*m_RectTransform, RootPlacement(), PanelGroup::State{}, _visit);
    }

protected:
    void OnAttached() override;
    void OnDetached() override;

private:
    friend class RectTransform;

    template <class Visitor>
    static void Visit(const RectTransform& _node, const RectTransform::Placement& _placement,
                      PanelGroup::State _state, Visitor& _visit)
    {
        if (const PanelGroup* group = _node.GetPanelGroup())
        {
            _state = group->CombineWith(_state);
        }
        if (Graphic* graphic = _node.GetGraphic(); graphic != nullptr && graphic->IsActiveAndEnabled())
        {
            _visit(*graphic, _placement, _state);
        }
        for (const SceneObject* child : _node.GetSceneObject().Children())
        {
            if (!child->ActiveInHierarchy())
            {
                continue;
            }
            if (const RectTransform* childRect = RectTransform::Find(*child))
            {
                Visit(*childRect, childRect->PlaceIn(_placement), _state, _visit);
            }
        }
    }

    RectTransform* m_RectTransform = nullptr;
    CanvasRegistry* m_Registry = nullptr;
    int m_SortOrder = 0;
};

}  // namespace engine
