// Animator: plays an AnimatorController's states on its object, driven by named parameters.
//
// Once per frame (after routines, before LateUpdate) it evaluates the transitions of the current state,
// then advances the state's clip by the frame delta times its speeds. Parameters belong to this animator
// alone. Deactivating the object or disabling the animator restarts it at the default state with default
// parameters when it runs again, unless SetKeepStateOnDisable(true).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_driver.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/clip_playback.h"

namespace engine
{

class Animator : public AnimationDriver
{
public:
    Animator();

    // Restarts at the new controller's default state with its default parameter values; nullptr stops.
    void SetController(std::shared_ptr<const AnimatorController> _controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return m_Controller; }

    // An unknown name or a parameter of another type logs
    // "Animator on <object>: no <type> parameter named <name>" and changes nothing; getters then read false /
    // 0.
    void SetBool(std::string_view _name, bool _value);
    bool GetBool(std::string_view _name) const;
    void SetInteger(std::string_view _name, int _value);
    int GetInteger(std::string_view _name) const;
    // Stays set until a transition that tests it fires, or ResetTrigger.
    void SetTrigger(std::string_view _name);
    void ResetTrigger(std::string_view _name);

    // Empty without a controller or states.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view _name) const;
    // Time in the current state in clip lengths, growing past 1 (looping clips count their loops;
    // a clip that does not loop holds its last pose). A clipless state counts as 1 s long.
    float NormalizedTime() const;

    // A multiplier on every state's speed; negative values are refused with an error line.
    float Speed() const { return m_Speed; }
    void SetSpeed(float _speed);

    bool KeepStateOnDisable() const { return m_KeepStateOnDisable; }
    void SetKeepStateOnDisable(bool _keep) { m_KeepStateOnDisable = _keep; }

protected:
    void OnDisable() override;
    void Advance(float _deltaTime) override;

private:
    // Default state (entered at the next update) and default parameter values.
    void Restart();
    // False when something called from the new state's first pose interrupted the update.
    bool EnterState(int _state);
    const AnimatorTransition* FindTransition(const AnimatorController& _controller) const;
    bool Holds(const AnimatorTransition& _transition) const;
    bool Holds(const AnimatorCondition& _condition) const;
    // The parameter's index, or -1 with the error line.
    int FindParameter(std::string_view _name, AnimatorParameterType _type) const;

    std::shared_ptr<const AnimatorController> m_Controller;
    // One value per controller parameter; bools and triggers as 0 / 1.
    std::vector<int> m_Values;
    int m_State = -1;
    bool m_EnterPending = false;
    float m_Speed = 1.0f;
    bool m_KeepStateOnDisable = false;
    ClipPlayback m_Playback;
};

}  // namespace engine
