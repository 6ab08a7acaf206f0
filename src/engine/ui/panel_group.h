// PanelGroup: switches a whole UI subtree: its alpha, whether it blocks pointers and whether its
// controls can be used. Nested groups combine (alphas multiply; any group off turns the switch off).
#pragma once

#include "engine/core/behaviour.h"

namespace engine
{

class PanelGroup : public Behaviour
{
public:
    float Alpha() const { return m_Alpha; }
    void SetAlpha(float _alpha) { m_Alpha = _alpha; }
    bool BlocksInput() const { return m_BlocksInput; }
    void SetBlocksInput(bool _blocks) { m_BlocksInput = _blocks; }
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool _interactable) { m_Interactable = _interactable; }

private:
    float m_Alpha = 1.0f;
    bool m_BlocksInput = true;
    bool m_Interactable = true;
};

}  // namespace engine
