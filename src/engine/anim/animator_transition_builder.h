// AnimatorTransitionBuilder: adds conditions and timing to a transition just added to a controller.
//
//   controller.AddTransition("Hidden", "Show").IfTrue("IsShow");
//   controller.AddTransition("Show", "Idle").ExitTime(1.0f);
//   controller.AddAnyStateTransition("Hidden").IfTrigger("Hide");
//
// Use it at once: it refers to the controller it came from. Parameters must be declared before a
// condition names them; a condition on an unknown or mismatched parameter logs an error and never holds.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/anim/animator_condition.h"
#include "engine/anim/animator_parameter.h"

namespace engine
{

class AnimatorController;
struct AnimatorTransition;

class AnimatorTransitionBuilder
{
public:
    AnimatorTransitionBuilder& IfTrue(std::string_view _bool);
    AnimatorTransitionBuilder& IfFalse(std::string_view _bool);
    AnimatorTransitionBuilder& IfEquals(std::string_view _int, int _value);
    AnimatorTransitionBuilder& IfNotEquals(std::string_view _int, int _value);
    AnimatorTransitionBuilder& IfGreater(std::string_view _int, int _value);
    AnimatorTransitionBuilder& IfLess(std::string_view _int, int _value);
    AnimatorTransitionBuilder& IfTrigger(std::string_view _trigger);
    // Normalized time of the source state (1 = one clip length) before which the transition waits.
    AnimatorTransitionBuilder& ExitTime(float _normalizedTime);
    AnimatorTransitionBuilder& CanTransitionToSelf(bool _allowed = true);

    // False when the transition could not be added (unknown state); the calls above then do nothing.
    bool IsValid() const { return m_Controller != nullptr; }

private:
    friend class AnimatorController;

    AnimatorTransitionBuilder() = default;
    AnimatorTransitionBuilder(AnimatorController& _controller, int _from, std::size_t _index)
        : m_Controller(&_controller), m_From(_from), m_Index(_index)
    {
    }

    AnimatorTransition* Transition() const;
    AnimatorTransitionBuilder& AddCondition(std::string_view _parameter, AnimatorParameterType _type,
                                            AnimatorConditionMode _mode, int _threshold);

    AnimatorController* m_Controller = nullptr;
    int m_From = 0;
    std::size_t m_Index = 0;
};

}  // namespace engine
