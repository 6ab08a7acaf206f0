// Behaviour: a component with the lifecycle hooks, routines, delayed calls and named operations.
//
// Hooks run only while the object is active in the hierarchy and the behaviour is enabled
// (Awake only needs the object active). Within a tick, behaviours run in creation order.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/time_state.h"

namespace engine
{

class Collider;

class Behaviour : public Component
{
public:
    Behaviour() = default;
    ~Behaviour() override = default;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool _enabled);
    bool IsActiveAndEnabled() const { return m_ActiveAndEnabled; }
    bool HasStarted() const { return m_Started; }

    // Routines: the first step runs inside this call. They stop when the object is destroyed
    // or deactivated (not when only the behaviour is disabled).
    RoutineId StartRoutine(Routine _routine);
    void StopRoutine(RoutineId _id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId _id) const;

    // Delayed calls on game time; cancelled when the behaviour is destroyed.
    void Invoke(std::function<void()> _call, float _seconds);
    // Calls a named operation (see RegisterOperation) after _seconds; false if there is no such operation.
    bool Invoke(std::string_view _operation, float _seconds);
    void CancelInvoke();
    bool IsInvoking() const;

    // Operations a behaviour offers by name, to animation events and delayed calls.
    void RegisterOperation(std::string _name, std::function<void()> _operation);
    bool HasOperation(std::string_view _name) const;
    // Calls the operation and returns true, or returns false when it is not offered.
    bool CallOperation(std::string_view _name);

    const TimeState& Time() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*_other*/) {}
    virtual void OnTriggerExit(Collider& /*_other*/) {}

private:
    friend class World;
    friend class SceneObject;

    struct Operation
    {
        std::string name;
        std::function<void()> call;
    };

    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_ActiveAndEnabled = false;
    bool m_AwakePending = false;  // created inside a build scope; hooks wait for its end
    std::size_t m_Slot = 0;       // index in the world's creation-order list
    std::vector<Operation> m_Operations;
};

}  // namespace engine
