// The frame loop and object lifecycle.
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine
{

namespace
{
// Tear-down hooks may create objects; give up after this many rounds rather than loop forever.
constexpr int TEAR_DOWN_ROUNDS = 8;

// Counts nested walks over the behaviour list, so compaction never runs under one.
class IterationGuard
{
public:
    explicit IterationGuard(int& _depth) : m_Depth(_depth) { ++m_Depth; }
    ~IterationGuard() { --m_Depth; }
    IterationGuard(const IterationGuard&) = delete;
    IterationGuard& operator=(const IterationGuard&) = delete;

private:
    int& m_Depth;
};

void CollectSubtree(SceneObject& _root, std::vector<SceneObject*>& _out)
{
    _out.push_back(&_root);
    for (SceneObject* child : _root.Children())
    {
        CollectSubtree(*child, _out);
    }
}
}  // namespace

World::World(std::unique_ptr<Clock> _clock)
    : m_Clock(std::move(_clock)),
      m_PersistentScene(std::make_unique<Scene>(*this, "DontDestroyOnLoad")),
      m_ActiveScene(std::make_unique<Scene>(*this, ""))
{
    m_TimeState.fixedDeltaTime = static_cast<float>(m_FixedDeltaTime);
    m_Behaviours.reserve(1024);
    m_DelayedCalls.reserve(64);
    m_DueCalls.reserve(64);
    m_PendingObjectDestroys.reserve(64);
    m_PendingComponentDestroys.reserve(64);
    m_DestroyBatchObjects.reserve(64);
    m_DestroyBatchComponents.reserve(64);
}

World::~World()
{
    // Tear everything down with its hooks, so single instances clear their registration.
    for (int round = 0; round < TEAR_DOWN_ROUNDS; ++round)
    {
        if (m_ActiveScene->ObjectCount() == 0 && m_PersistentScene->ObjectCount() == 0)
        {
            break;
        }
        DestroyAllIn(*m_ActiveScene);
        DestroyAllIn(*m_PersistentScene);
        FlushDestroys();
    }
}

void World::SetFixedDeltaTime(double _seconds)
{
    if (!(_seconds > 0.0))
    {
        Log::Error("The fixed time step must be positive");
        return;
    }
    m_FixedDeltaTime = _seconds;
    m_TimeState.fixedDeltaTime = static_cast<float>(_seconds);
}

void World::SetPhaseTime(double _time, float _deltaTime)
{
    m_TimeState.timeAsDouble = _time;
    m_TimeState.time = static_cast<float>(_time);
    m_TimeState.deltaTime = _deltaTime;
    m_TimeState.fixedTime = static_cast<float>(m_FixedTime);
    m_TimeState.timeSinceLevelLoad = static_cast<float>(_time - m_LevelLoadTime);
}

void World::Frame()
{
    struct FrameFlag
    {
        bool& flag;
        explicit FrameFlag(bool& _flag) : flag(_flag) { flag = true; }
        ~FrameFlag() { flag = false; }
    } inFrame(m_InFrame);

    double delta = m_Clock->FrameDelta();
    if (!(delta >= 0.0))
    {
        delta = 0.0;
    }
    m_FrameDelta = std::min(delta, MAXIMUM_DELTA_TIME);
    m_Time += m_FrameDelta;
    ++m_TimeState.frameCount;
    SetPhaseTime(m_Time, static_cast<float>(m_FrameDelta));

    // (1) input
    for (std::size_t i = 0; i < m_Systems.size(); ++i)
    {
        m_Systems[i]->ProcessInput(*this);
    }
    // (2) starts
    RunPendingStarts();
    // (3) fixed steps
    RunFixedSteps();
    // (4) updates
    {
        IterationGuard guard(m_IterationDepth);
        for (std::size_t i = 0; i < m_Behaviours.size(); ++i)
        {
            Behaviour* behaviour = m_Behaviours[i];
            if (behaviour != nullptr && behaviour->m_ActiveAndEnabled && behaviour->m_Started)
            {
                behaviour->Update();
            }
        }
    }
    // (5) routines and delayed calls
    m_Routines.ResumeDue(m_TimeState);
    RunDelayedCalls();
    // (6) animators
    for (std::size_t i = 0; i < m_Systems.size(); ++i)
    {
        m_Systems[i]->Animate(*this, static_cast<float>(m_FrameDelta));
    }
    // (7) late updates
    {
        IterationGuard guard(m_IterationDepth);
        for (std::size_t i = 0; i < m_Behaviours.size(); ++i)
        {
            Behaviour* behaviour = m_Behaviours[i];
            if (behaviour != nullptr && behaviour->m_ActiveAndEnabled && behaviour->m_Started)
            {
                behaviour->LateUpdate();
            }
        }
    }
    // (8) destroys, then a scene load
    FlushDestroys();
    if (m_HasPendingSceneLoad)
    {
        m_HasPendingSceneLoad = false;
        const std::string name = std::move(m_PendingSceneLoad);
        m_PendingSceneLoad.clear();
        ApplySceneLoad(name);
    }
    // (9) render
    for (std::size_t i = 0; i < m_Systems.size(); ++i)
    {
        m_Systems[i]->Render(*this);
    }
}

void World::RunFrames(int _count)
{
    for (int i = 0; i < _count; ++i)
    {
        Frame();
    }
}

void World::RunPendingStarts()
{
    if (m_UnstartedCount == 0)
    {
        return;
    }
    IterationGuard guard(m_IterationDepth);
    for (std::size_t i = 0; i < m_Behaviours.size(); ++i)
    {
        Behaviour* behaviour = m_Behaviours[i];
        if (behaviour != nullptr && !behaviour->m_Started && behaviour->m_ActiveAndEnabled)
        {
            behaviour->m_Started = true;
            --m_UnstartedCount;
            behaviour->Start();
        }
    }
}

void World::RunFixedSteps()
{
    const double step = m_FixedDeltaTime;
    while (m_FixedTime + step <= m_Time + TIME_TOLERANCE)
    {
        m_FixedTime += step;
        SetPhaseTime(m_FixedTime, static_cast<float>(step));
        {
            IterationGuard guard(m_IterationDepth);
            for (std::size_t i = 0; i < m_Behaviours.size(); ++i)
            {
                Behaviour* behaviour = m_Behaviours[i];
                if (behaviour != nullptr && behaviour->m_ActiveAndEnabled && behaviour->m_Started)
                {
                    behaviour->FixedUpdate();
                }
            }
        }
        for (std::size_t i = 0; i < m_Systems.size(); ++i)
        {
            m_Systems[i]->PhysicsStep(*this, static_cast<float>(step));
        }
        for (std::size_t i = 0; i < m_Systems.size(); ++i)
        {
            m_Systems[i]->DispatchPhysicsEvents(*this);
        }
    }
    SetPhaseTime(m_Time, static_cast<float>(m_FrameDelta));
}

// ---- behaviours ----------------------------------------------------------------------------

void World::RegisterBehaviour(Behaviour& _behaviour)
{
    _behaviour.m_Slot = m_Behaviours.size();
    m_Behaviours.push_back(&_behaviour);
    ++m_BehaviourCount;
    ++m_UnstartedCount;
    if (m_BuildDepth > 0)
    {
        _behaviour.m_AwakePending = true;
        m_PendingAwake.emplace_back(&_behaviour);
        return;
    }
    RefreshBehaviour(_behaviour);
}

void World::RefreshBehaviour(Behaviour& _behaviour)
{
    if (_behaviour.m_AwakePending || _behaviour.IsTearingDown() || !_behaviour.IsAlive())
    {
        return;
    }
    const SceneObject& object = _behaviour.GetSceneObject();
    if (!_behaviour.m_Awoken)
    {
        if (!object.ActiveInHierarchy())
        {
            return;
        }
        _behaviour.m_Awoken = true;
        _behaviour.Awake();
    }
    // Awake may have changed activity or the enabled flag, so look again.
    const bool shouldRun = object.ActiveInHierarchy() && _behaviour.m_Enabled && !_behaviour.IsTearingDown();
    if (shouldRun && !_behaviour.m_ActiveAndEnabled)
    {
        _behaviour.m_ActiveAndEnabled = true;
        _behaviour.OnEnable();
    }
    else if (!shouldRun && _behaviour.m_ActiveAndEnabled)
    {
        _behaviour.m_ActiveAndEnabled = false;
        _behaviour.OnDisable();
    }
}

void World::Unregister(Behaviour& _behaviour)
{
    if (_behaviour.m_Slot < m_Behaviours.size() && m_Behaviours[_behaviour.m_Slot] == &_behaviour)
    {
        m_Behaviours[_behaviour.m_Slot] = nullptr;
        m_HasBehaviourHoles = true;
        --m_BehaviourCount;
        if (!_behaviour.m_Started)
        {
            --m_UnstartedCount;
        }
    }
}

void World::CompactBehaviours()
{
    if (!m_HasBehaviourHoles || m_IterationDepth > 0)
    {
        return;
    }
    m_Behaviours.erase(std::remove(m_Behaviours.begin(), m_Behaviours.end(), nullptr), m_Behaviours.end());
    for (std::size_t i = 0; i < m_Behaviours.size(); ++i)
    {
        m_Behaviours[i]->m_Slot = i;
    }
    m_HasBehaviourHoles = false;
}

World::BuildScope::BuildScope(World& _world) : m_World(_world) { ++m_World.m_BuildDepth; }

World::BuildScope::~BuildScope()
{
    if (--m_World.m_BuildDepth > 0)
    {
        return;
    }
    // Wake in creation order once the whole build exists.
    while (!m_World.m_PendingAwake.empty())
    {
        std::vector<Ref<Behaviour>> batch;
        batch.swap(m_World.m_PendingAwake);
        for (const Ref<Behaviour>& pending : batch)
        {
            if (Behaviour* behaviour = pending.Get())
            {
                behaviour->m_AwakePending = false;
            }
        }
        for (const Ref<Behaviour>& pending : batch)
        {
            if (Behaviour* behaviour = pending.Get())
            {
                m_World.RefreshBehaviour(*behaviour);
            }
        }
    }
}

// ---- destroy ---------------------------------------------------------------------------------

void World::Destroy(SceneObject& _object)
{
    if (_object.m_DestroyPending || !_object.IsAlive())
    {
        return;
    }
    std::vector<SceneObject*> nodes;
    CollectSubtree(_object, nodes);
    for (SceneObject* node : nodes)
    {
        node->m_DestroyPending = true;
    }
    m_PendingObjectDestroys.emplace_back(&_object);
}

void World::Destroy(Component& _component)
{
    if (&_component == &_component.GetSceneObject().GetTransform())
    {
        Log::Error("A transform cannot be destroyed on its own; destroy its scene object");
        return;
    }
    if (_component.m_DestroyPending || !_component.IsAlive())
    {
        return;
    }
    _component.m_DestroyPending = true;
    m_PendingComponentDestroys.emplace_back(&_component);
}

void World::FlushDestroys()
{
    bool anyObject = false;
    while (!m_PendingObjectDestroys.empty() || !m_PendingComponentDestroys.empty())
    {
        m_DestroyBatchComponents.swap(m_PendingComponentDestroys);
        for (const Ref<Component>& pending : m_DestroyBatchComponents)
        {
            if (Component* component = pending.Get())
            {
                TearDown(*component);
            }
        }
        m_DestroyBatchComponents.clear();

        m_DestroyBatchObjects.swap(m_PendingObjectDestroys);
        for (const Ref<SceneObject>& pending : m_DestroyBatchObjects)
        {
            if (SceneObject* object = pending.Get())
            {
                TearDown(*object);
                anyObject = true;
            }
        }
        m_DestroyBatchObjects.clear();
    }
    if (anyObject)
    {
        m_ActiveScene->RemoveDead();
        m_PersistentScene->RemoveDead();
    }
    CompactBehaviours();
}

void World::TearDown(Component& _component)
{
    _component.m_TearingDown = true;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&_component))
    {
        if (behaviour->m_ActiveAndEnabled)
        {
            behaviour->m_ActiveAndEnabled = false;
            behaviour->OnDisable();
        }
        if (behaviour->m_Awoken)
        {
            behaviour->OnDestroy();
        }
        m_Routines.StopAll(*behaviour);
        CancelDelayedCalls(*behaviour);
        Unregister(*behaviour);
    }
    _component.OnDetached();
    _component.MarkDead();

    SceneObject& owner = _component.GetSceneObject();
    auto& components = owner.m_Components;
    components.erase(std::remove_if(components.begin(), components.end(),
                                    [&](const std::unique_ptr<Component>& _owned) { return _owned.get() == &_component; }),
                     components.end());
}

void World::TearDown(SceneObject& _object)
{
    if (SceneObject* parent = _object.m_Parent)
    {
        auto& siblings = parent->m_Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &_object), siblings.end());
        _object.m_Parent = nullptr;
    }

    std::vector<SceneObject*> nodes;
    CollectSubtree(_object, nodes);
    std::vector<Behaviour*> behaviours;
    for (SceneObject* node : nodes)
    {
        for (const auto& component : node->m_Components)
        {
            component->m_TearingDown = true;
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()))
            {
                behaviours.push_back(behaviour);
            }
        }
    }
    for (Behaviour* behaviour : behaviours)
    {
        if (behaviour->m_ActiveAndEnabled)
        {
            behaviour->m_ActiveAndEnabled = false;
            behaviour->OnDisable();
        }
    }
    for (Behaviour* behaviour : behaviours)
    {
        if (behaviour->m_Awoken)
        {
            behaviour->OnDestroy();
        }
    }

    // Hooks may have added children or components; everything below the object goes.
    nodes.clear();
    CollectSubtree(_object, nodes);
    for (SceneObject* node : nodes)
    {
        for (const auto& component : node->m_Components)
        {
            component->m_TearingDown = true;
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()))
            {
                m_Routines.StopAll(*behaviour);
                CancelDelayedCalls(*behaviour);
                Unregister(*behaviour);
            }
            component->OnDetached();
            component->MarkDead();
        }
        node->m_Transform.MarkDead();
        node->MarkDead();
    }
}

void World::DestroyAllIn(Scene& _scene)
{
    for (SceneObject* root : _scene.Roots())
    {
        Destroy(*root);
    }
}

// ---- scenes ----------------------------------------------------------------------------------

void World::RegisterScene(std::string _name, SceneBuilder _builder)
{
    m_SceneBuilders[std::move(_name)] = std::move(_builder);
}

bool World::HasScene(std::string_view _name) const { return m_SceneBuilders.find(_name) != m_SceneBuilders.end(); }

bool World::LoadScene(std::string_view _name)
{
    if (!HasScene(_name))
    {
        Log::Error("LoadScene: no scene named " + std::string(_name) + " is registered");
        return false;
    }
    m_PendingSceneLoad = std::string(_name);
    m_HasPendingSceneLoad = true;
    return true;
}

bool World::LoadSceneImmediately(std::string_view _name)
{
    if (m_InFrame)
    {
        Log::Error("LoadSceneImmediately is for use between frames; use LoadScene inside a frame");
        return false;
    }
    if (!HasScene(_name))
    {
        Log::Error("LoadScene: no scene named " + std::string(_name) + " is registered");
        return false;
    }
    ApplySceneLoad(std::string(_name));
    return true;
}

void World::ApplySceneLoad(const std::string& _name)
{
    DestroyAllIn(*m_ActiveScene);
    FlushDestroys();
    m_ActiveScene->m_Name = _name;
    m_LevelLoadTime = m_Time;
    SetPhaseTime(m_Time, static_cast<float>(m_FrameDelta));

    const SceneBuilder builder = m_SceneBuilders.find(_name)->second;
    {
        BuildScope scope(*this);
        builder(*m_ActiveScene);
    }
    Log::Debug("Scene loaded: " + _name);
}

void World::DontDestroyOnLoad(SceneObject& _object) { _object.Root().MoveToScene(*m_PersistentScene); }

std::shared_ptr<const Prefab> World::RegisterPrefab(std::string _name, Prefab::Builder _builder)
{
    auto prefab = std::make_shared<const Prefab>(_name, std::move(_builder));
    m_Prefabs[std::move(_name)] = prefab;
    return prefab;
}

std::shared_ptr<const Prefab> World::FindPrefab(std::string_view _name) const
{
    auto found = m_Prefabs.find(_name);
    return found != m_Prefabs.end() ? found->second : nullptr;
}

void World::ReleaseUnusedResources()
{
    for (const auto& system : m_Systems)
    {
        system->ReleaseUnusedResources();
    }
}

// ---- delayed calls ---------------------------------------------------------------------------

void World::AddDelayedCall(const Behaviour& _owner, std::function<void()> _call, float _seconds)
{
    DelayedCall call;
    call.owner = &_owner;
    call.due = m_TimeState.timeAsDouble + std::max(0.0, static_cast<double>(_seconds));
    call.sequence = m_NextCallSequence++;
    call.call = std::move(_call);
    m_DelayedCalls.push_back(std::move(call));
}

void World::CancelDelayedCalls(const Behaviour& _owner)
{
    for (DelayedCall& call : m_DelayedCalls)
    {
        if (call.owner == &_owner)
        {
            call.done = true;
        }
    }
}

bool World::HasDelayedCalls(const Behaviour& _owner) const
{
    return std::any_of(m_DelayedCalls.begin(), m_DelayedCalls.end(),
                       [&](const DelayedCall& _call) { return _call.owner == &_owner && !_call.done; });
}

std::size_t World::PendingDelayedCallCount() const
{
    return static_cast<std::size_t>(std::count_if(m_DelayedCalls.begin(), m_DelayedCalls.end(),
                                                  [](const DelayedCall& _call) { return !_call.done; }));
}

void World::RunDelayedCalls()
{
    if (m_DelayedCalls.empty())
    {
        return;
    }
    // Calls made during this pass wait for the next one, even when they are due at once.
    const std::uint64_t limit = m_NextCallSequence;
    m_DueCalls.clear();
    for (std::size_t i = 0; i < m_DelayedCalls.size(); ++i)
    {
        const DelayedCall& call = m_DelayedCalls[i];
        if (!call.done && call.sequence < limit && call.due <= m_TimeState.timeAsDouble + TIME_TOLERANCE)
        {
            m_DueCalls.push_back(i);
        }
    }
    std::sort(m_DueCalls.begin(), m_DueCalls.end(), [&](std::size_t _a, std::size_t _b) {
        const DelayedCall& a = m_DelayedCalls[_a];
        const DelayedCall& b = m_DelayedCalls[_b];
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (std::size_t index : m_DueCalls)
    {
        DelayedCall& call = m_DelayedCalls[index];
        if (call.done)
        {
            continue;  // cancelled by an earlier call of this pass
        }
        call.done = true;
        std::function<void()> run = std::move(call.call);
        run();
    }
    m_DelayedCalls.erase(std::remove_if(m_DelayedCalls.begin(), m_DelayedCalls.end(),
                                        [](const DelayedCall& _call) { return _call.done; }),
                         m_DelayedCalls.end());
}

}  // namespace engine
