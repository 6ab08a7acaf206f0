// Animator: parameters, transitions and state playback.
#include "engine/anim/animator.h"

#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time_state.h"

namespace engine
{

Animator::Animator() : m_Playback(*this) {}

// Drops all parameter values and the current state, even when the same controller is handed in
// again, so parameters must be set after this call.
void Animator::SetController(std::shared_ptr<const AnimatorController> _controller)
{
    m_Controller = std::move(_controller);
    Restart();
}

// Puts parameters back to their defaults and selects the default state without starting its clip;
// the next Advance does that. Without a controller, or with a negative default state, m_State
// stays negative and the animator idles.
void Animator::Restart()
{
    m_Values.clear();
    m_State = -1;
    m_EnterPending = false;
    m_Playback.Clear();
    if (m_Controller == nullptr)
    {
        return;
    }
    for (const AnimatorParameter& parameter : m_Controller->Parameters())
    {
        // Values are stored in the order of the controller's parameters, because conditions and
        // FindParameter use one index for both lists.
        m_Values.push_back(parameter.defaultValue);
    }
    m_State = m_Controller->DefaultState();
    m_EnterPending = m_State >= 0;
}

// Unless the state is to be kept, the animator begins again from its default state and default
// parameters once it is enabled.
void Animator::OnDisable()
{
    if (!m_KeepStateOnDisable)
    {
        Restart();
    }
}

// One frame: enter a state still waiting to start, take at most one transition, then move the
// playback on. Transitions are tested before the time moves, so an exit time is judged by what
// earlier frames have played.
void Animator::Advance(float _deltaTime)
{
    if (m_Controller == nullptr || m_State < 0)
    {
        return;
    }
    const AnimatorController& controller = *m_Controller;
    if (m_State >= static_cast<int>(controller.States().size()))
    {
        return;  // the controller lost states after it was handed out
    }
    // If the entry reports false, the rest of the frame is dropped: no transition is tried and no
    // time is played.
    if (m_EnterPending && !EnterState(m_State))
    {
        return;
    }
    if (const AnimatorTransition* transition = FindTransition(controller))
    {
        // Only the triggers of the transition taken are used up; others stay set for later frames.
        // They are cleared before the state is entered, so one set during the entry is not wiped.
        // The indices are valid because Holds has already refused those out of range.
        for (const AnimatorCondition& condition : transition->conditions)
        {
            if (condition.mode == AnimatorConditionMode::TRIGGER_SET)
            {
                m_Values[static_cast<std::size_t>(condition.parameter)] = 0;
            }
        }
        if (!EnterState(transition->to))
        {
            return;
        }
    }
    // The state is re-read: entering one may have moved m_State.
    const float stateSpeed = controller.States()[static_cast<std::size_t>(m_State)].speed;
    // Both speeds multiply: a delta of 0.02 s at animator speed 2 and state speed 1.5 plays 0.06
    // s.
    m_Playback.Advance(static_cast<double>(_deltaTime) * m_Speed * stateSpeed);
}

// _state must be a valid index into the controller's states. The new state is recorded before the
// playback begins, so code run by Begin already sees it as current.
bool Animator::EnterState(int _state)
{
    m_State = _state;
    m_EnterPending = false;
    return m_Playback.Begin(m_Controller->States()[static_cast<std::size_t>(_state)].clip);
}

// The first transition that holds wins, so list order is priority, and any-state transitions come
// ahead of the current state's own.
const AnimatorTransition* Animator::FindTransition(const AnimatorController& _controller) const
{
    for (const AnimatorTransition& transition : _controller.AnyStateTransitions())
    {
        // Without this skip, an any-state transition whose condition stays true would enter its
        // own target again every frame.
        if (transition.to == m_State && !transition.canTransitionToSelf)
        {
            continue;
        }
        if (Holds(transition))
        {
            return &transition;
        }
    }
    for (const AnimatorTransition& transition :
         _controller.States()[static_cast<std::size_t>(m_State)].transitions)
    {
        if (Holds(transition))
        {
            return &transition;
        }
    }
    return nullptr;
}

// The exit time and all conditions must hold together; a transition with neither is taken at the
// first chance.
bool Animator::Holds(const AnimatorTransition& _transition) const
{
    if (_transition.hasExitTime)
    {
        const AnimatorState& state = m_Controller->States()[static_cast<std::size_t>(m_State)];
        const double length = state.clip != nullptr ? state.clip->Length() : AnimatorState::CLIPLESS_LENGTH;
        // The exit time is a fraction of the state's length: 0.9 of a 2 s clip is reached at 1.8
        // s. The tolerance accepts summed frame times that fall just short.
        if (m_Playback.Time() + TIME_TOLERANCE < static_cast<double>(_transition.exitTime) * length)
        {
            return false;
        }
    }
    for (const AnimatorCondition& condition : _transition.conditions)
    {
        if (!Holds(condition))
        {
            return false;
        }
    }
    return true;
}

bool Animator::Holds(const AnimatorCondition& _condition) const
{
    // An index with no stored value makes the condition false, which blocks its whole transition.
    if (_condition.parameter < 0 || _condition.parameter >= static_cast<int>(m_Values.size()))
    {
        return false;
    }
    const int value = m_Values[static_cast<std::size_t>(_condition.parameter)];
    switch (_condition.mode)
    {
        case AnimatorConditionMode::IS_TRUE:
        // A trigger is tested just like a bool; the difference is that Advance sets it back to 0
        // once it is used.
        case AnimatorConditionMode::TRIGGER_SET:
            return value != 0;
        case AnimatorConditionMode::IS_FALSE:
            return value == 0;
        case AnimatorConditionMode::EQUALS:
            return value == _condition.threshold;
        case AnimatorConditionMode::NOT_EQUALS:
            return value != _condition.threshold;
        case AnimatorConditionMode::GREATER:
            return value > _condition.threshold;
        case AnimatorConditionMode::LESS:
            return value < _condition.threshold;
    }
    return false;
}

// Name and type must both match, so asking for an INT by the name of a BOOL logs an error and
// gives -1, which the setters and getters treat as missing.
int Animator::FindParameter(std::string_view _name, AnimatorParameterType _type) const
{
    if (m_Controller != nullptr)
    {
        const int index = m_Controller->FindParameter(_name);
        // m_Values is filled in Restart, so a parameter added to the controller after that has no
        // value yet and counts as not found.
        if (index >= 0 && index < static_cast<int>(m_Values.size()) &&
            m_Controller->Parameters()[static_cast<std::size_t>(index)].type == _type)
        {
            return index;
        }
    }
    Log::Error("Animator on " + GetSceneObject().Name() + ": no " + AnimatorParameterTypeName(_type) +
               " parameter named " + std::string(_name));
    return -1;
}

// Takes effect at the next Advance, where conditions are read; a value set and set back between
// two frames goes unnoticed.
void Animator::SetBool(std::string_view _name, bool _value)
{
    const int index = FindParameter(_name, AnimatorParameterType::BOOL);
    if (index >= 0)
    {
        m_Values[static_cast<std::size_t>(index)] = _value ? 1 : 0;
    }
}

bool Animator::GetBool(std::string_view _name) const
{
    const int index = FindParameter(_name, AnimatorParameterType::BOOL);
    return index >= 0 && m_Values[static_cast<std::size_t>(index)] != 0;
}

void Animator::SetInteger(std::string_view _name, int _value)
{
    const int index = FindParameter(_name, AnimatorParameterType::INT);
    if (index >= 0)
    {
        m_Values[static_cast<std::size_t>(index)] = _value;
    }
}

int Animator::GetInteger(std::string_view _name) const
{
    const int index = FindParameter(_name, AnimatorParameterType::INT);
    // An unknown name also gives 0, so the result alone does not tell the two cases apart.
    return index >= 0 ? m_Values[static_cast<std::size_t>(index)] : 0;
}

// Stays set until a transition uses it, ResetTrigger withdraws it or Restart clears it. Setting it
// twice before then still counts once.
void Animator::SetTrigger(std::string_view _name)
{
    const int index = FindParameter(_name, AnimatorParameterType::TRIGGER);
    if (index >= 0)
    {
        m_Values[static_cast<std::size_t>(index)] = 1;
    }
}

void Animator::ResetTrigger(std::string_view _name)
{
    const int index = FindParameter(_name, AnimatorParameterType::TRIGGER);
    if (index >= 0)
    {
        m_Values[static_cast<std::size_t>(index)] = 0;
    }
}

const std::string& Animator::CurrentStateName() const
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::string NONE;
    if (m_Controller == nullptr || m_State < 0 || m_State >= static_cast<int>(m_Controller->States().size()))
    {
        return NONE;
    }
    return m_Controller->States()[static_cast<std::size_t>(m_State)].name;
}

bool Animator::IsInState(std::string_view _name) const
{
    return m_Controller != nullptr && m_State >= 0 && CurrentStateName() == _name;
}

float Animator::NormalizedTime() const
{
    // While an entry is pending, the new state has played nothing yet.
    if (m_State < 0 || m_EnterPending)
    {
        return 0.0f;
    }
    return m_Playback.NormalizedTime();
}

void Animator::SetSpeed(float _speed)
{
    // A refused speed leaves the previous one in force. Zero is accepted: the clip stands still,
    // but transitions are still tested each frame.
    if (!(std::isfinite(_speed) && _speed >= 0.0f))
    {
        Log::Error("Animator on " + GetSceneObject().Name() + ": the speed must be 0 or more");
        return;
    }
    m_Speed = _speed;
}

}  // namespace engine
