// PanelGroup: switches a whole UI subtree: its alpha, whether it blocks pointers and whether its
// controls can be used. Nested groups combine (alphas multiply; any group off turns the switch off),
// from the element up to its canvas root. A group that ignores parent groups starts the combination
// afresh. A disabled group has no effect.
#pragma once

#include "engine/core/behaviour.h"

namespace engine
{

class RectTransform;
class SceneObject;

class PanelGroup : public Behaviour
{
public:
    // What the groups above an element add up to.
    struct State
    {
        float alpha = 1.0f;
        bool blocksInput = true;
        bool interactable = true;
    };

    float Alpha() const { return m_Alpha; }
    void SetAlpha(float _alpha) { m_Alpha = _alpha; }
    bool BlocksInput() const { return m_BlocksInput; }
    void SetBlocksInput(bool _blocks) { m_BlocksInput = _blocks; }
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool _interactable) { m_Interactable = _interactable; }
    bool IgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool _ignore) { m_IgnoreParentGroups = _ignore; }

    // This group's contribution on top of what the groups above it say.
    State CombineWith(const State& _above) const;
    // Every group from the object up to its layout root (normally the canvas root), the object's own
    // included.
    static State Combined(const SceneObject& _object);

protected:
    void OnAttached() override;
    void OnDetached() override;

private:
    friend class RectTransform;

    RectTransform* m_RectTransform = nullptr;
    float m_Alpha = 1.0f;
    bool m_BlocksInput = true;
    bool m_Interactable = true;
    bool m_IgnoreParentGroups = false;
};

}  // namespace engine
