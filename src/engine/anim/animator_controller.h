// AnimatorController: a shared state machine asset: parameters, states with clips, transitions.
//
//   auto controller = std::make_shared<AnimatorController>("Screen");
//   controller->AddBool("IsShow").AddTrigger("Hide");
//   controller->AddState("Hidden").AddState("Show", showClip).AddState("Idle", idleClip);
//   controller->AddTransition("Hidden", "Show").IfTrue("IsShow");
//   controller->AddTransition("Show", "Idle").ExitTime(1.0f);
//   controller->AddAnyStateTransition("Hidden").IfTrigger("Hide");
//
// Declare parameters and states before the transitions that name them. Build it completely, then
// hand it out as std::shared_ptr<const AnimatorController>; every animator keeps its own parameter values.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_parameter.h"
#include "engine/anim/animator_state.h"
#include "engine/anim/animator_transition.h"
#include "engine/anim/animator_transition_builder.h"

namespace engine
{

class AnimatorController
{
public:
    explicit AnimatorController(std::string _name);

    const std::string& Name() const { return m_Name; }

    // A name already in use is refused with an error line.
    AnimatorController& AddBool(std::string _name, bool _default = false);
    AnimatorController& AddInteger(std::string _name, int _default = 0);
    AnimatorController& AddTrigger(std::string _name);

    // The first state added is the default state unless SetDefaultState picks another.
    // A negative speed is refused with an error line and becomes 0.
    AnimatorController& AddState(std::string _name, std::shared_ptr<const AnimationClip> _clip = nullptr,
                                 float _speed = 1.0f);
    AnimatorController& SetDefaultState(std::string_view _name);

    // Evaluated after the any-state transitions, in authoring order.
    AnimatorTransitionBuilder AddTransition(std::string_view _from, std::string_view _to);
    // Evaluated first, from whatever state is current, in authoring order.
    AnimatorTransitionBuilder AddAnyStateTransition(std::string_view _to);

    const std::vector<AnimatorParameter>& Parameters() const { return m_Parameters; }
    // -1 when there is none.
    int FindParameter(std::string_view _name) const;
    const std::vector<AnimatorState>& States() const { return m_States; }
    int FindState(std::string_view _name) const;
    // -1 while there are no states.
    int DefaultState() const { return m_DefaultState; }
    const std::vector<AnimatorTransition>& AnyStateTransitions() const { return m_AnyStateTransitions; }

private:
    friend class AnimatorTransitionBuilder;

    AnimatorController& AddParameter(std::string _name, AnimatorParameterType _type, int _default);
    // "Idle -> Show" or "Any State -> Hidden", for log lines.
    std::string DescribeTransition(const AnimatorTransition& _transition) const;

    std::string m_Name;
    std::vector<AnimatorParameter> m_Parameters;
    std::vector<AnimatorState> m_States;
    std::vector<AnimatorTransition> m_AnyStateTransitions;
    int m_DefaultState = -1;
};

}  // namespace engine
