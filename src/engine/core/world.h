// World: the frame loop, the clocks, the scenes and the engine systems.
//
// One frame, in this order:
//   (1) input systems   (2) pending Starts   (3) fixed steps: FixedUpdate, physics, trigger events
//   (4) Update          (5) routines, delayed calls   (6) animators   (7) LateUpdate
//   (8) deferred destroys, then a requested scene load   (9) render
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/clock.h"
#include "engine/core/delayed_call_queue.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/scene_registry.h"
#include "engine/core/screen.h"
#include "engine/core/tick_list.h"
#include "engine/core/time_state.h"
#include "engine/core/world_system.h"

namespace engine
{

class World
{
public:
    static constexpr double MAXIMUM_DELTA_TIME = 1.0 / 3.0;
    static constexpr double DEFAULT_FIXED_DELTA_TIME = 0.02;
    static constexpr int DEFAULT_TARGET_FRAME_RATE = 60;

    using SceneBuilder = SceneRegistry::SceneBuilder;

    // The world reads its clock once per frame and nowhere else; whoever made the clock keeps any
    // other use of it (the app skips start-up time, tests step a ManualClock).
    explicit World(std::unique_ptr<Clock> _clock = std::make_unique<ManualClock>());
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Runs one frame.
    void Frame();
    void RunFrames(int _count);

    const TimeState& Time() const { return m_TimeState; }
    void SetFixedDeltaTime(double _seconds);
    // Read by the window's pacer every frame, so a change holds from the next frame on.
    int TargetFrameRate() const { return m_TargetFrameRate; }
    void SetTargetFrameRate(int _framesPerSecond) { m_TargetFrameRate = _framesPerSecond; }
    Random& GetRandom() { return m_Random; }
    Screen& GetScreen() { return m_Screen; }
    const Screen& GetScreen() const { return m_Screen; }

    Scene& ActiveScene() { return *m_ActiveScene; }
    Scene& PersistentScene() { return *m_PersistentScene; }

    // Scenes are builder functions registered by name.
    void RegisterScene(std::string _name, SceneBuilder _builder);
    bool HasScene(std::string_view _name) const;
    // Replaces the active scene at the end of this frame; false (with an error line) for an unknown name.
    bool LoadScene(std::string_view _name);
    // Loads at once; only between frames (start-up, tests).
    bool LoadSceneImmediately(std::string_view _name);
    // Moves the object's whole hierarchy to the persistent scene, so scene loads leave it alone.
    void DontDestroyOnLoad(SceneObject& _object);

    // Templates by name.
    std::shared_ptr<const Prefab> RegisterPrefab(std::string _name, Prefab::Builder _builder);
    std::shared_ptr<const Prefab> FindPrefab(std::string_view _name) const;

    template <class T, class... Args>
    T& AddSystem(Args&&... _args)
    {
        static_assert(std::is_base_of_v<WorldSystem, T>);
        auto system = std::make_unique<T>(std::forward<Args>(_args)...);
        T& added = *system;
        m_Systems.push_back(std::move(system));
        return added;
    }

    template <class T>
    T* GetSystem() const
    {
        for (const auto& system : m_Systems)
        {
            if (auto* found = dynamic_cast<T*>(system.get()))
            {
                return found;
            }
        }
        return nullptr;
    }

    void ReleaseUnusedResources();

    // Deferred to step (8) of the frame (or the end of the current build, between frames).
    void Destroy(SceneObject& _object);
    void Destroy(Component& _component);
    // Runs the pending destroys now; only between frames (tests, tear-down). Inside a frame it is
    // refused with an error line, since it could free the very behaviour that called it; the
    // destroys then happen at the end of the frame as usual.
    void FlushDestroys();

    // While a build scope is open, new behaviours wait with Awake / OnEnable until it closes,
    // so a builder can set fields and wire references first. Scene loads and Instantiate open one.
    class BuildScope
    {
    public:
        explicit BuildScope(World& _world);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& m_World;
    };

    std::size_t BehaviourCount() const { return m_BehaviourCount; }
    // How many behaviours the tick walks (STARTING: those not started yet).
    std::size_t TickCount(TickHook _hook) const { return List(_hook).Count(); }
    std::size_t RoutineCount() const { return m_Routines.Count(); }
    std::size_t PendingDelayedCallCount() const { return m_DelayedCalls.PendingCount(); }

private:
    friend class SceneObject;
    friend class Behaviour;

    // For Behaviour and SceneObject: routines and delayed calls belong to their owner's world.
    RoutineScheduler& Routines() { return m_Routines; }
    DelayedCallQueue& DelayedCalls() { return m_DelayedCalls; }
    const DelayedCallQueue& DelayedCalls() const { return m_DelayedCalls; }

    TickList& List(TickHook _hook) { return m_Ticks[static_cast<std::size_t>(_hook)]; }
    const TickList& List(TickHook _hook) const { return m_Ticks[static_cast<std::size_t>(_hook)]; }

    void RegisterBehaviour(Behaviour& _behaviour);
    // Brings the behaviour's hooks in line with its object's activity and its enabled flag.
    void RefreshBehaviour(Behaviour& _behaviour);
    // Every change of a behaviour's active-and-enabled flag goes through here, to keep m_StartsDue.
    void SetActiveAndEnabled(Behaviour& _behaviour, bool _value);
    void RunPendingStarts();
    void RunFixedSteps();
    // Calls the hook on every started, active and enabled behaviour on its list.
    template <TickHook HOOK>
    void RunTick();
    void RunDestroys();
    // The one tear-down sequence, for one component or a whole subtree's: every OnDisable, then every
    // OnDestroy; then ReleaseComponent cuts each from routines, delayed calls and the tick lists.
    void RunTearDownHooks(std::span<Component* const> _components);
    void ReleaseComponent(Component& _component);
    void TearDown(SceneObject& _object);
    void TearDown(Component& _component);
    void Unregister(Behaviour& _behaviour);
    void CompactTickLists();
    void ApplySceneLoad(const std::string& _name);
    void DestroyAllIn(Scene& _scene);
    void SetPhaseTime(double _time, float _deltaTime);

    std::unique_ptr<Clock> m_Clock;
    Random m_Random;
    Screen m_Screen;
    TimeState m_TimeState;
    double m_Time = 0.0;
    double m_FixedTime = 0.0;
    double m_FixedDeltaTime = DEFAULT_FIXED_DELTA_TIME;
    double m_FrameDelta = 0.0;
    double m_LevelLoadTime = 0.0;
    int m_TargetFrameRate = DEFAULT_TARGET_FRAME_RATE;
    bool m_InFrame = false;
    bool m_FlushingDestroys = false;

    std::unique_ptr<Scene> m_PersistentScene;
    std::unique_ptr<Scene> m_ActiveScene;
    SceneRegistry m_Registry;
    std::string m_PendingSceneLoad;
    bool m_HasPendingSceneLoad = false;

    std::vector<std::unique_ptr<WorldSystem>> m_Systems;

    // Indexed by TickHook. Destroyed behaviours leave holes until compaction.
    std::array<TickList, TICK_HOOK_COUNT> m_Ticks{TickList(TickHook::STARTING), TickList(TickHook::FIXED_UPDATE),
                                                  TickList(TickHook::UPDATE), TickList(TickHook::LATE_UPDATE)};
    std::size_t m_BehaviourCount = 0;
    // Behaviours on the STARTING list that are active and enabled: the ones whose Start is due. Most of
    // that list waits, inactive, on screens not shown yet, so the walk is skipped or ended early by this.
    std::size_t m_StartsDue = 0;
    int m_IterationDepth = 0;

    int m_BuildDepth = 0;
    std::vector<Ref<Behaviour>> m_PendingAwake;

    std::vector<Ref<SceneObject>> m_PendingObjectDestroys;
    std::vector<Ref<Component>> m_PendingComponentDestroys;
    std::vector<Ref<SceneObject>> m_DestroyBatchObjects;
    std::vector<Ref<Component>> m_DestroyBatchComponents;

    RoutineScheduler m_Routines;
    DelayedCallQueue m_DelayedCalls;
};

}  // namespace engine
