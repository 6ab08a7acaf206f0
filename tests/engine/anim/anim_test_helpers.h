// Test helpers for the animation tests: a world on the 1/60 s manual clock and a behaviour that
// offers named operations and writes every call into a journal.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/behaviour.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"

namespace enginetest
{

using Calls = std::vector<std::string>;

// Offers operations to animation events; each call is noted as "<label>.<operation>".
class EventReceiver : public engine::Behaviour
{
public:
    EventReceiver(std::shared_ptr<Calls> _calls, std::string _label)
        : m_Calls(std::move(_calls)), m_Label(std::move(_label))
    {
    }

    // _then runs after the call is noted.
    EventReceiver& Listen(const std::string& _operation, std::function<void()> _then = {})
    {
        RegisterOperation(_operation,
                          [this, _operation, then = std::move(_then)]
                          {
                              m_Calls->push_back(m_Label + "." + _operation);
                              if (then)
                              {
                                  then();
                              }
                          });
        return *this;
    }

private:
    std::shared_ptr<Calls> m_Calls;
    std::string m_Label;
};

struct AnimationWorld
{
    AnimationWorld() : AnimationWorld(std::make_unique<engine::ManualClock>()) {}
    explicit AnimationWorld(std::unique_ptr<engine::ManualClock> _clock) : clock(*_clock), world(std::move(_clock)) {}

    engine::ManualClock& clock;  // owned by the world
    engine::World world;
    std::shared_ptr<Calls> calls = std::make_shared<Calls>();

    engine::ManualClock& Clock() { return clock; }
    engine::SceneObject& Make(const std::string& _name, engine::SceneObject* _parent = nullptr)
    {
        return world.ActiveScene().CreateObject(_name, _parent);
    }
    EventReceiver& Receiver(engine::SceneObject& _object, const std::string& _label)
    {
        return _object.AddComponent<EventReceiver>(calls, _label);
    }
    // An animator on _object playing a controller whose single state plays _clip.
    engine::Animator& PlayOnAnimator(engine::SceneObject& _object,
                                     std::shared_ptr<const engine::AnimationClip> _clip)
    {
        auto controller = std::make_shared<engine::AnimatorController>("Single");
        controller->AddState("Play", std::move(_clip));
        auto& animator = _object.AddComponent<engine::Animator>();
        animator.SetController(controller);
        return animator;
    }
    // Runs frames until the world has run _frame frames in all.
    void RunUntilFrame(int _frame) { world.RunFrames(_frame - world.Time().frameCount); }
    int Count(const std::string& _call) const
    {
        int count = 0;
        for (const std::string& call : *calls)
        {
            count += call == _call ? 1 : 0;
        }
        return count;
    }
};

}  // namespace enginetest
