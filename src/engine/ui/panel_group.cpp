// PanelGroup: combining nested groups, and registering with the object's RectTransform.
#include "engine/ui/panel_group.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine
{

// Folds panel groups into one alpha, blocksInput and interactable state. CombineWith applies one
// group to a state already folded for the groups above it, while Combined climbs from an object
// and folds as it goes. Both skip a disabled group, and both drop whatever lies above a group that
// ignores its parents. Attaching links the group to its object's RectTransform, which is where
// Combined looks it up.
PanelGroup::State PanelGroup::CombineWith(const State& _above) const
{
    if (!Enabled())
    {
        return _above;
    }
    if (m_IgnoreParentGroups)
    {
        return State{m_Alpha, m_BlocksInput, m_Interactable};
    }
    return State{_above.alpha * m_Alpha, _above.blocksInput && m_BlocksInput,
                 _above.interactable && m_Interactable};
}

PanelGroup::State PanelGroup::Combined(const SceneObject& _object)
{
    // Bottom-up: products and ands do not care about order, and a group ignoring its parents ends the walk.
    State state;
    for (const SceneObject* node = &_object; node != nullptr; node = node->Parent())
    {
        const RectTransform* rect = RectTransform::Find(*node);
        // An object without a RectTransform ends the walk, so groups further up do not count.
        if (rect == nullptr)
        {
            break;
        }
        const PanelGroup* group = rect->GetPanelGroup();
        if (group == nullptr || !group->Enabled())
        {
            continue;
        }
        // Nested alphas of 0.5 and 0.5 give 0.25.
        state.alpha *= group->m_Alpha;
        state.blocksInput = state.blocksInput && group->m_BlocksInput;
        state.interactable = state.interactable && group->m_Interactable;
        if (group->m_IgnoreParentGroups)
        {
            break;
        }
    }
    return state;
}

void PanelGroup::OnAttached()
{
    SceneObject& object = GetSceneObject();
    RectTransform* rect = RectTransform::Find(object);
    if (rect == nullptr)
    {
        rect = &object.AddComponent<RectTransform>();
    }
    rect->Link(*this);
}

void PanelGroup::OnDetached()
{
    // A group that Link refused has no transform to unlink from.
    if (m_RectTransform != nullptr && m_RectTransform->m_PanelGroup == this)
    {
        m_RectTransform->m_PanelGroup = nullptr;
    }
    m_RectTransform = nullptr;
}

}  // namespace engine
