// Behaviour: a component with the lifecycle hooks, routines, delayed calls and named operations.
//
// Hooks run only while the object is active in the hierarchy and the behaviour is enabled
// (Awake only needs the object active). Within a tick, behaviours run in creation order.
// A behaviour joins the FixedUpdate, Update and LateUpdate ticks only when its class overrides that
// hook, so behaviours that only hold data (renderers, colliders, cameras) cost a frame nothing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/tick_list.h"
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

    // The tick hooks (TickHookBit of FIXED_UPDATE, UPDATE, LATE_UPDATE) class T overrides.
    template <class T>
    static constexpr std::uint8_t TickHooksOf();

private:
    friend class World;
    friend class SceneObject;
    friend class TickList;

    struct Operation
    {
        std::string name;
        std::function<void()> call;
    };

    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_ActiveAndEnabled = false;
    bool m_AwakePending = false;   // created inside a build scope; hooks wait for its end
    bool m_Registered = false;     // on the world's tick lists
    std::uint8_t m_TickHooks = 0;  // set when added, from its class
    // Its index on each tick list (TickList::NO_SLOT when not on it), kept by the lists.
    std::array<std::size_t, TICK_HOOK_COUNT> m_TickSlots = TickList::NoSlots();
    std::vector<Operation> m_Operations;
};

// Whether T takes a hook as Behaviour declares it, worked out from types at compile time when the
// component is added (the dynamic type is then known exactly). Naming &T::Update finds the nearest
// declaration on the way up from T, so its type is a pointer to a Behaviour member only when no class
// between T and Behaviour declares the hook. Nothing is compared or called through member pointers.
// A declaration this code may not name (a private or protected override) fails the check, and the
// behaviour counts as overriding: an error can only ever add a needless call, never drop one.
template <class T>
concept InheritsFixedUpdate = std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
template <class T>
concept InheritsUpdate = std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
template <class T>
concept InheritsLateUpdate = std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;

template <class T>
constexpr std::uint8_t Behaviour::TickHooksOf()
{
    static_assert(std::is_base_of_v<Behaviour, T>);
    std::uint8_t hooks = 0;
    if constexpr (!InheritsFixedUpdate<T>)
    {
        hooks |= TickHookBit(TickHook::FIXED_UPDATE);
    }
    if constexpr (!InheritsUpdate<T>)
    {
        hooks |= TickHookBit(TickHook::UPDATE);
    }
    if constexpr (!InheritsLateUpdate<T>)
    {
        hooks |= TickHookBit(TickHook::LATE_UPDATE);
    }
    return hooks;
}

}  // namespace engine
