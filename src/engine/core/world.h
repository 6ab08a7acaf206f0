// World: the frame loop, the clocks, the scenes and the engine systems.
//
// One frame, in this order:
//   (1) input systems   (2) pending Starts   (3) fixed steps: FixedUpdate, physics, trigger events
//   (4) Update          (5) routines, delayed calls   (6) animators   (7) LateUpdate
//   (8) deferred destroys, then a requested scene load   (9) render
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/clock.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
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

    using SceneBuilder = std::function<void(Scene&)>;

    explicit World(std::unique_ptr<Clock> _clock = std::make_unique<ManualClock>());
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Runs one frame.
    void Frame();
    void RunFrames(int _count);

    const TimeState& Time() const { return m_TimeState; }
    Clock& GetClock() { return *m_Clock; }
    void SetFixedDeltaTime(double _seconds);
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
    // Runs the pending destroys now; for between-frame code such as tests and tear-down.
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

    RoutineScheduler& Routines() { return m_Routines; }
    std::size_t BehaviourCount() const { return m_BehaviourCount; }
    std::size_t PendingDelayedCallCount() const;

    // Delayed calls, used through Behaviour::Invoke.
    void AddDelayedCall(const Behaviour& _owner, std::function<void()> _call, float _seconds);
    void CancelDelayedCalls(const Behaviour& _owner);
    bool HasDelayedCalls(const Behaviour& _owner) const;

private:
    friend class SceneObject;
    friend class Behaviour;

    struct DelayedCall
    {
        const Behaviour* owner = nullptr;
        double due = 0.0;
        std::uint64_t sequence = 0;
        std::function<void()> call;
        bool done = false;
    };

    void RegisterBehaviour(Behaviour& _behaviour);
    // Brings the behaviour's hooks in line with its object's activity and its enabled flag.
    void RefreshBehaviour(Behaviour& _behaviour);
    void RunPendingStarts();
    void RunFixedSteps();
    void RunDelayedCalls();
    void TearDown(SceneObject& _object);
    void TearDown(Component& _component);
    void Unregister(Behaviour& _behaviour);
    void CompactBehaviours();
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

    std::unique_ptr<Scene> m_PersistentScene;
    std::unique_ptr<Scene> m_ActiveScene;
    std::map<std::string, SceneBuilder, std::less<>> m_SceneBuilders;
    std::string m_PendingSceneLoad;
    bool m_HasPendingSceneLoad = false;
    std::map<std::string, std::shared_ptr<const Prefab>, std::less<>> m_Prefabs;

    std::vector<std::unique_ptr<WorldSystem>> m_Systems;

    // Every live behaviour in creation order; destroyed ones leave a null until compaction.
    std::vector<Behaviour*> m_Behaviours;
    std::size_t m_BehaviourCount = 0;
    std::size_t m_UnstartedCount = 0;
    bool m_HasBehaviourHoles = false;
    int m_IterationDepth = 0;

    int m_BuildDepth = 0;
    std::vector<Ref<Behaviour>> m_PendingAwake;

    std::vector<Ref<SceneObject>> m_PendingObjectDestroys;
    std::vector<Ref<Component>> m_PendingComponentDestroys;
    std::vector<Ref<SceneObject>> m_DestroyBatchObjects;
    std::vector<Ref<Component>> m_DestroyBatchComponents;

    RoutineScheduler m_Routines;
    std::vector<DelayedCall> m_DelayedCalls;
    std::vector<std::size_t> m_DueCalls;
    std::uint64_t m_NextCallSequence = 1;
};

}  // namespace engine
