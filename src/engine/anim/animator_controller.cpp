// AnimatorController: authoring parameters, states and transitions.
#include "engine/anim/animator_controller.h"

#include <cmath>
#include <utility>

#include "engine/core/log.h"

namespace engine
{

// Builds the state graph that animators later read, with names as the authoring interface and
// vector indices as the stored links. Each Add call looks its names up first, so a duplicate or
// unknown name is logged and changes nothing. Parameters and states are only ever appended, which
// keeps the indices held by transitions, conditions and the default state valid. Transitions live
// either in their source state or in the any-state list, and the returned builder fills in their
// conditions.
AnimatorController::AnimatorController(std::string _name) : m_Name(std::move(_name)) {}

AnimatorController& AnimatorController::AddBool(std::string _name, bool _default)
{
    return AddParameter(std::move(_name), AnimatorParameterType::BOOL, _default ? 1 : 0);
}

AnimatorController& AnimatorController::AddInteger(std::string _name, int _default)
{
    return AddParameter(std::move(_name), AnimatorParameterType::INT, _default);
}

AnimatorController& AnimatorController::AddTrigger(std::string _name)
{
    return AddParameter(std::move(_name), AnimatorParameterType::TRIGGER, 0);
}

// Shared by the three typed Add methods. Names are unique across all types, so a trigger cannot
// reuse the name of a bool. The new parameter's position in the vector becomes the index that
// conditions store.
AnimatorController& AnimatorController::AddParameter(std::string _name, AnimatorParameterType _type,
                                                     int _default)
{
    if (FindParameter(_name) >= 0)
    {
        Log::Error("AnimatorController " + m_Name + ": a parameter named " + _name + " already exists");
        return *this;
    }
    m_Parameters.push_back(AnimatorParameter{std::move(_name), _type, _default});
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string _name,
                                                 std::shared_ptr<const AnimationClip> _clip, float _speed)
{
    if (FindState(_name) >= 0)
    {
        Log::Error("AnimatorController " + m_Name + ": a state named " + _name + " already exists");
        return *this;
    }
    float speed = _speed;
    // Testing for the valid range and negating it also catches NaN and infinity. A speed of -2 is
    // logged and stored as 0, yet the state is still added, so transitions naming it resolve.
    if (!(std::isfinite(speed) && speed >= 0.0f))
    {
        Log::Error("AnimatorController " + m_Name + ": state " + _name + " needs a speed of 0 or more");
        speed = 0.0f;
    }
    AnimatorState state;
    state.name = std::move(_name);
    state.clip = std::move(_clip);
    state.speed = speed;
    m_States.push_back(std::move(state));
    // True only for the first state, whose index is 0; later additions leave a default chosen by
    // SetDefaultState alone.
    if (m_DefaultState < 0)
    {
        m_DefaultState = 0;
    }
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string_view _name)
{
    const int state = FindState(_name);
    if (state < 0)
    {
        Log::Error("AnimatorController " + m_Name + ": no state named " + std::string(_name) +
                   " to be the default");
        return *this;
    }
    m_DefaultState = state;
    return *this;
}

AnimatorTransitionBuilder AnimatorController::AddTransition(std::string_view _from, std::string_view _to)
{
    const int from = FindState(_from);
    const int to = FindState(_to);
    if (from < 0 || to < 0)
    {
        // When both names are unknown, the line reports only the source.
        Log::Error("AnimatorController " + m_Name + ": cannot add the transition " + std::string(_from) +
                   " -> " + std::string(_to) + ": no state named " + std::string(from < 0 ? _from : _to));
        // An empty builder lets the chained condition calls run without touching any transition.
        return AnimatorTransitionBuilder();
    }
    AnimatorTransition transition;
    transition.from = from;
    transition.to = to;
    // A reference, not a copy, so the push reaches the state and size() - 1 is the new entry's
    // index: the second transition leaving state 0 gives the builder (0, 1).
    auto& transitions = m_States[static_cast<std::size_t>(from)].transitions;
    transitions.push_back(std::move(transition));
    return AnimatorTransitionBuilder(*this, from, transitions.size() - 1);
}

AnimatorTransitionBuilder AnimatorController::AddAnyStateTransition(std::string_view _to)
{
    const int to = FindState(_to);
    if (to < 0)
    {
        Log::Error("AnimatorController " + m_Name + ": cannot add the transition Any State -> " +
                   std::string(_to) + ": no state named " + std::string(_to));
        return AnimatorTransitionBuilder();
    }
    AnimatorTransition transition;
    transition.from = AnimatorTransition::ANY_STATE;
    transition.to = to;
    m_AnyStateTransitions.push_back(std::move(transition));
    return AnimatorTransitionBuilder(*this, AnimatorTransition::ANY_STATE, m_AnyStateTransitions.size() - 1);
}

int AnimatorController::FindParameter(std::string_view _name) const
{
    for (std::size_t i = 0; i < m_Parameters.size(); ++i)
    {
        if (m_Parameters[i].name == _name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindState(std::string_view _name) const
{
    for (std::size_t i = 0; i < m_States.size(); ++i)
    {
        if (m_States[i].name == _name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string AnimatorController::DescribeTransition(const AnimatorTransition& _transition) const
{
    // ANY_STATE is -1 and must be tested before the cast, which would turn it into a huge index.
    const std::string from = _transition.from == AnimatorTransition::ANY_STATE
                                 ? std::string("Any State")
                                 : m_States[static_cast<std::size_t>(_transition.from)].name;
    return from + " -> " + m_States[static_cast<std::size_t>(_transition.to)].name;
}

}  // namespace engine
