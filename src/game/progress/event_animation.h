// EventAnimation: an object of the story whose animation plays in stages. Its controller's integer
// parameter (m_StepParamName) selects the stage; each stage clip ends with an animation event that
// calls AnimationEnd, which reports the stage to whoever listens (the story screen).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine
{
class Animator;
}  // namespace engine

namespace game
{

class EventAnimation : public engine::Behaviour
{
public:
    // The animation event at the end of every stage clip.
    static constexpr std::string_view ANIMATION_END_OPERATION = "AnimationEnd";

    void SetStepParamName(std::string _name) { m_StepParamName = std::move(_name); }
    const std::string& StepParamName() const { return m_StepParamName; }
    std::int32_t Step() const { return m_Step; }
    // Taken from the object's own controller when the behaviour is created.
    engine::Animator* StageAnimator() const { return m_Animator.Get(); }

    void SetAnimaEndProcess(std::function<void(int)> _process) { m_AnimaEndProcess = std::move(_process); }
    void NextStep();
    void AnimationEnd();

    void Awake() override;

private:
    std::string m_StepParamName;
    std::int32_t m_Step = 0;
    engine::Ref<engine::Animator> m_Animator;
    std::function<void(int)> m_AnimaEndProcess;
};

}  // namespace game
