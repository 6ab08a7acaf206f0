// AnimatorTransitionBuilder: resolving condition parameters by name while the controller is authored.
#include "engine/anim/animator_transition_builder.h"

#include <cmath>
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"

namespace engine
{

// Completes a transition already stored in the controller, one chained call at a time. The builder
// keeps a source state and an index instead of a pointer, and looks the transition up again on
// each call, because adding more states or transitions can reallocate the vectors. The condition
// methods all go through AddCondition, which turns a parameter name into an index, while the
// timing methods write to the transition directly. A builder without a controller yields null
// here, which turns each chained call into a no-op.
AnimatorTransition* AnimatorTransitionBuilder::Transition() const
{
    if (m_Controller == nullptr)
    {
        return nullptr;
    }
    if (m_From == AnimatorTransition::ANY_STATE)
    {
        return &m_Controller->m_AnyStateTransitions[m_Index];
    }
    return &m_Controller->m_States[static_cast<std::size_t>(m_From)].transitions[m_Index];
}

// Conditions accumulate over calls: IfGreater("Count", 2).IfLess("Count", 5) appends two entries,
// and both must hold for the transition to fire.
AnimatorTransitionBuilder& AnimatorTransitionBuilder::AddCondition(std::string_view _parameter,
                                                                   AnimatorParameterType _type,
                                                                   AnimatorConditionMode _mode,
                                                                   int _threshold)
{
    AnimatorTransition* transition = Transition();
    if (transition == nullptr)
    {
        return *this;
    }
    AnimatorCondition condition;
    condition.mode = _mode;
    condition.threshold = _threshold;
    const int parameter = m_Controller->FindParameter(_parameter);
    // The type must match as well as the name. IfTrue on an int parameter finds its index but
    // fails here, so condition.parameter keeps its default of -1.
    if (parameter >= 0 && m_Controller->m_Parameters[static_cast<std::size_t>(parameter)].type == _type)
    {
        condition.parameter = parameter;
    }
    else
    {
        // Kept as a condition that never holds, so the transition cannot fire by mistake.
        Log::Error("AnimatorController " + m_Controller->Name() + ": transition " +
                   m_Controller->DescribeTransition(*transition) + ": no " +
                   AnimatorParameterTypeName(_type) + " parameter named " + std::string(_parameter));
    }
    transition->conditions.push_back(condition);
    return *this;
}

AnimatorTransitionBuilder& AnimatorTransitionBuilder::IfTrue(std::string_view _bool)
{
    return AddCondition(_bool, AnimatorParameterType::BOOL, AnimatorConditionMode::IS_TRUE, 0);
}

AnimatorTransitionBuilder& AnimatorTransitionBuilder::IfFalse(std::string_view _bool)
{
    return AddCondition(_bool, AnimatorParameterType::BOOL, AnimatorConditionMode::IS_FALSE, 0);
}

AnimatorTransitionBuilder& AnimatorTransitionBuilder::IfEquals(std::string_view _int, int _value)
{
    return AddCondition(_int, AnimatorParameterType::INT, AnimatorConditionMode::EQUALS, _value);
}

AnimatorTransitionBuilder& AnimatorTransitionBuilder::IfNotEquals(std::string_view _int, int _value)
{
    return AddCondition(_int, AnimatorParameterType::INT, AnimatorConditionMode::NOT_EQUALS, _value);
}

AnimatorTransitionBuilder& AnimatorTransitionBuilder::IfGreater(std::string_view _int, int _value)
{
    return AddCondition(_int, AnimatorParameterType::INT, AnimatorConditionMode::GREATER, _value);
}

AnimatorTransitionBuilder& AnimatorTransitionBuilder::IfLess(std::string_view _int, int _value)
{
    return AddCondition(_int, AnimatorParameterType::INT, AnimatorConditionMode::LESS, _value);
}

AnimatorTransitionBuilder& AnimatorTransitionBuilder::IfTrigger(std::string_view _trigger)
{
    return AddCondition(_trigger, AnimatorParameterType::TRIGGER, AnimatorConditionMode::TRIGGER_SET, 0);
}

// There is one exit time per transition, so a second call replaces the first, unlike conditions,
// which add up.
AnimatorTransitionBuilder& AnimatorTransitionBuilder::ExitTime(float _normalizedTime)
{
    AnimatorTransition* transition = Transition();
    if (transition == nullptr)
    {
        return *this;
    }
    // Written as a negated range test so that NaN and infinity are refused along with negatives.
    // The transition then keeps whatever exit time setting it had before the call.
    if (!(std::isfinite(_normalizedTime) && _normalizedTime >= 0.0f))
    {
        Log::Error("AnimatorController " + m_Controller->Name() + ": transition " +
                   m_Controller->DescribeTransition(*transition) + ": the exit time must be 0 or more");
        return *this;
    }
    // The flag is what makes the time count; exitTime holds 1 by default even on transitions that
    // do not wait.
    transition->hasExitTime = true;
    transition->exitTime = _normalizedTime;
    return *this;
}

AnimatorTransitionBuilder& AnimatorTransitionBuilder::CanTransitionToSelf(bool _allowed)
{
    if (AnimatorTransition* transition = Transition())
    {
        transition->canTransitionToSelf = _allowed;
    }
    return *this;
}

}  // namespace engine
