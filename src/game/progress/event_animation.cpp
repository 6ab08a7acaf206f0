#include "game/progress/event_animation.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"

namespace game
{

void EventAnimation::Awake()
{
    m_Animator = GetSceneObject().GetComponent<engine::Animator>();
    RegisterOperation(std::string(ANIMATION_END_OPERATION), [this] { AnimationEnd(); });
}

void EventAnimation::NextStep()
{
    m_Step += 1;
    if (m_Animator)
    {
        m_Animator->SetInteger(m_StepParamName, m_Step);
    }
}

void EventAnimation::AnimationEnd()
{
    if (!m_AnimaEndProcess)
    {
        return;
    }
    const int stage = m_Animator ? m_Animator->GetInteger(m_StepParamName) : m_Step;
    // The listener may end the story and let go of this object; call a copy.
    auto process = m_AnimaEndProcess;
    process(stage);
}

}  // namespace game
