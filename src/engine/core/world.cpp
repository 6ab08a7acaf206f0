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
    // Counts rather than flags: when an inner walk ends, the outer one still keeps
    // CompactTickLists from moving entries under its index.
    explicit IterationGuard(int& _depth) : m_Depth(_depth) { ++m_Depth; }
    ~IterationGuard() { --m_Depth; }
    IterationGuard(const IterationGuard&) = delete;
    IterationGuard& operator=(const IterationGuard&) = delete;

private:
    int& m_Depth;
};

// Depth first, each parent before its children. It appends to _out without clearing it, and the
// raw pointers hold only while no node of the subtree is freed.
void CollectSubtree(SceneObject& _root, std::vector<SceneObject*>& _out)
{
    _out.push_back(&_root);
    for (SceneObject* child : _root.Children())
    {
        CollectSubtree(*child, _out);
    }
}
}  // namespace

// The scenes are built before the tick lists, routines and delayed calls, which are declared after
// them, so a Scene constructor may keep the world reference but must not call into it.
World::World(std::unique_ptr<Clock> _clock)
    : m_Clock(std::move(_clock)),
      m_PersistentScene(std::make_unique<Scene>(*this, "DontDestroyOnLoad")),
      m_ActiveScene(std::make_unique<Scene>(*this, ""))
{
    m_TimeState.fixedDeltaTime = static_cast<float>(m_FixedDeltaTime);
    // Each pending list is swapped with its batch list in RunDestroys, so both of a pair get
    // storage up front and pass it back and forth.
    m_PendingObjectDestroys.reserve(64);
    m_PendingComponentDestroys.reserve(64);
    m_DestroyBatchObjects.reserve(64);
    m_DestroyBatchComponents.reserve(64);
}

// Done in the body because members die in reverse order: the tick lists, routines and delayed
// calls would be gone before the scenes, while tear-down needs them all.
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
        // RunDestroys already repeats until both queues are empty, so another round is only needed
        // for objects that hooks created and did not destroy.
        RunDestroys();
    }
}

void World::SetFixedDeltaTime(double _seconds)
{
    // Written as a negated test so NaN is refused too. A step of zero would keep RunFixedSteps
    // looping forever, since m_FixedTime would never advance.
    if (!(_seconds > 0.0))
    {
        Log::Error("The fixed time step must be positive");
        return;
    }
    m_FixedDeltaTime = _seconds;
    m_TimeState.fixedDeltaTime = static_cast<float>(_seconds);
}

// Sets the clock that hooks read, once for the frame and again for each fixed step. m_FixedTime
// and m_LevelLoadTime must be up to date before the call, as both are read here.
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
    // Clears the flag on every way out, exceptions included. Left on, it would make FlushDestroys
    // and LoadSceneImmediately refuse from then on.
    struct FrameFlag
    {
        bool& flag;
        explicit FrameFlag(bool& _flag) : flag(_flag) { flag = true; }
        ~FrameFlag() { flag = false; }
    } inFrame(m_InFrame);

    double delta = m_Clock->FrameDelta();
    // Catches a negative delta and NaN alike; the frame still runs, with time standing still.
    if (!(delta >= 0.0))
    {
        delta = 0.0;
    }
    // Time over the cap is dropped, not caught up later. A 2 s stall counts as 1/3 s, which at the
    // default step of 0.02 is 16 or 17 fixed steps rather than 100.
    m_FrameDelta = std::min(delta, MAXIMUM_DELTA_TIME);
    m_Time += m_FrameDelta;
    ++m_TimeState.frameCount;
    SetPhaseTime(m_Time, static_cast<float>(m_FrameDelta));

    // (1) input
    for (std::size_t i = 0; i < m_Systems.size(); ++i)
    {
        // Walked by index, because a system added during the call may reallocate m_Systems and
        // would invalidate an iterator.
        m_Systems[i]->ProcessInput(*this);
    }
    // (2) starts
    RunPendingStarts();
    // (3) fixed steps
    RunFixedSteps();
    // (4) updates
    RunTick<TickHook::UPDATE>();
    // (5) routines and delayed calls
    m_Routines.ResumeDue(m_TimeState);
    m_DelayedCalls.RunDue(m_TimeState.timeAsDouble);
    // (6) animators
    for (std::size_t i = 0; i < m_Systems.size(); ++i)
    {
        m_Systems[i]->Animate(*this, static_cast<float>(m_FrameDelta));
    }
    // (7) late updates
    RunTick<TickHook::LATE_UPDATE>();
    // (8) destroys, then a scene load
    RunDestroys();
    if (m_HasPendingSceneLoad)
    {
        // Cleared before the load, so a LoadScene call made by the builder or by an Awake hook
        // stays queued for the next frame.
        m_HasPendingSceneLoad = false;
        const std::string name = std::move(m_PendingSceneLoad);
        // A moved-from string has an unspecified value, so it is emptied explicitly.
        m_PendingSceneLoad.clear();
        ApplySceneLoad(name);
    }
    // (9) render
    for (std::size_t i = 0; i < m_Systems.size(); ++i)
    {
        // A scene loaded in step (8) is already drawn here, after its Awake and OnEnable but
        // before its Starts, which wait for step (2) of the next frame.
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

template <TickHook HOOK>
void World::RunTick()
{
    IterationGuard guard(m_IterationDepth);
    const TickList& list = List(HOOK);
    // Size() afresh each step: behaviours made by a hook join the walk, and wait for their Start.
    for (std::size_t i = 0; i < list.Size(); ++i)
    {
        Behaviour* behaviour = list.At(i);
        // Null is a hole left by a removal. A behaviour created in an Update hook is reached by
        // this same walk but skipped as not started; the next frame runs its Start in step (2) and
        // its first Update in step (4).
        if (behaviour == nullptr || !behaviour->m_ActiveAndEnabled || !behaviour->m_Started)
        {
            continue;
        }
        if constexpr (HOOK == TickHook::FIXED_UPDATE)
        {
            behaviour->FixedUpdate();
        }
        else if constexpr (HOOK == TickHook::UPDATE)
        {
            behaviour->Update();
        }
        else
        {
            static_assert(HOOK == TickHook::LATE_UPDATE);
            behaviour->LateUpdate();
        }
    }
}

void World::RunPendingStarts()
{
    TickList& starting = List(TickHook::STARTING);
    if (m_StartsDue == 0)
    {
        return;
    }
    IterationGuard guard(m_IterationDepth);
    // Once nothing on the list is due, the rest of the walk would start nothing.
    for (std::size_t i = 0; i < starting.Size() && m_StartsDue > 0; ++i)
    {
        Behaviour* behaviour = starting.At(i);
        if (behaviour != nullptr && behaviour->m_ActiveAndEnabled)
        {
            // All bookkeeping comes before the hook. If Start disables its own behaviour,
            // SetActiveAndEnabled no longer finds it on STARTING and leaves the count alone: 3 due
            // becomes 2, not 1.
            behaviour->m_Started = true;
            starting.Remove(*behaviour);
            --m_StartsDue;
            behaviour->Start();
        }
    }
}

// Catches fixed time up with frame time. With a step of 0.02 and frames of 1/60 s, the first frame
// runs no step and each of the next five runs one, reaching 0.1 together. TIME_TOLERANCE keeps
// rounding in the two sums from holding back a step that is due.
void World::RunFixedSteps()
{
    // Copied once, so a SetFixedDeltaTime call from a hook changes the step from the next frame
    // on, not halfway through this catch-up.
    const double step = m_FixedDeltaTime;
    while (m_FixedTime + step <= m_Time + TIME_TOLERANCE)
    {
        // Advanced first, so the very first step runs at time 0.02, not at 0.
        m_FixedTime += step;
        SetPhaseTime(m_FixedTime, static_cast<float>(step));
        RunTick<TickHook::FIXED_UPDATE>();
        for (std::size_t i = 0; i < m_Systems.size(); ++i)
        {
            m_Systems[i]->PhysicsStep(*this, static_cast<float>(step));
        }
        for (std::size_t i = 0; i < m_Systems.size(); ++i)
        {
            // A separate loop, so callbacks run only after every system has finished its physics
            // step.
            m_Systems[i]->DispatchPhysicsEvents(*this);
        }
    }
    // Updates, routines and delayed calls read the same fields, so the frame's time and delta are
    // put back, even when no step ran.
    SetPhaseTime(m_Time, static_cast<float>(m_FrameDelta));
}

// ---- behaviours ----------------------------------------------------------------------------

void World::RegisterBehaviour(Behaviour& _behaviour)
{
    _behaviour.m_Registered = true;
    ++m_BehaviourCount;
    // Must come before RefreshBehaviour: SetActiveAndEnabled counts a start as due only for a
    // behaviour already on this list.
    List(TickHook::STARTING).Add(_behaviour);
    for (TickHook hook : {TickHook::FIXED_UPDATE, TickHook::UPDATE, TickHook::LATE_UPDATE})
    {
        // Only hooks named in the mask get an entry, so a behaviour without an Update costs the
        // Update walk nothing.
        if ((_behaviour.m_TickHooks & TickHookBit(hook)) != 0)
        {
            List(hook).Add(_behaviour);
        }
    }
    if (m_BuildDepth > 0)
    {
        // Makes RefreshBehaviour return early, even if the builder switches the object on or off,
        // until the outermost BuildScope closes.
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
        // Awake waits for the object's first activation but does not ask for m_Enabled: a disabled
        // behaviour on an active object gets Awake and no OnEnable.
        if (!object.ActiveInHierarchy())
        {
            return;
        }
        // Set before the call, so a refresh triggered from inside Awake cannot run Awake again.
        _behaviour.m_Awoken = true;
        _behaviour.Awake();
    }
    // Awake may have changed activity or the enabled flag, so look again.
    const bool shouldRun = object.ActiveInHierarchy() && _behaviour.m_Enabled && !_behaviour.IsTearingDown();
    if (shouldRun && !_behaviour.m_ActiveAndEnabled)
    {
        // The flag changes before the hook, here and below, so a nested refresh compares against
        // the new state and does not repeat the hook.
        SetActiveAndEnabled(_behaviour, true);
        _behaviour.OnEnable();
    }
    else if (!shouldRun && _behaviour.m_ActiveAndEnabled)
    {
        SetActiveAndEnabled(_behaviour, false);
        _behaviour.OnDisable();
    }
}

void World::SetActiveAndEnabled(Behaviour& _behaviour, bool _value)
{
    // A repeated value must not touch the count: m_StartsDue is unsigned, and one decrement too
    // many would wrap it from 0 to a huge number.
    if (_behaviour.m_ActiveAndEnabled == _value)
    {
        return;
    }
    _behaviour.m_ActiveAndEnabled = _value;
    if (List(TickHook::STARTING).Contains(_behaviour))
    {
        if (_value)
        {
            ++m_StartsDue;
        }
        else
        {
            --m_StartsDue;
        }
    }
}

void World::Unregister(Behaviour& _behaviour)
{
    if (!_behaviour.m_Registered)
    {
        return;
    }
    _behaviour.m_Registered = false;
    --m_BehaviourCount;
    // RunTearDownHooks normally has cleared the flag and settled the count. A behaviour added
    // while those hooks ran is released without them and may still be counted here.
    if (_behaviour.m_ActiveAndEnabled && List(TickHook::STARTING).Contains(_behaviour))
    {
        --m_StartsDue;
    }
    for (TickList& list : m_Ticks)
    {
        // Run on every list, though a started behaviour has already left STARTING and others may
        // lack some hooks.
        list.Remove(_behaviour);
    }
}

void World::CompactTickLists()
{
    // Skipping only leaves holes, which the walks step over; the next RunDestroys tries again.
    if (m_IterationDepth > 0)
    {
        return;
    }
    for (TickList& list : m_Ticks)
    {
        list.Compact();
    }
}

World::BuildScope::BuildScope(World& _world) : m_World(_world) { ++m_World.m_BuildDepth; }

World::BuildScope::~BuildScope()
{
    // Only the outermost scope wakes anything, so an inner build cannot wake behaviours whose
    // surrounding build is unfinished.
    if (--m_World.m_BuildDepth > 0)
    {
        return;
    }
    // Wake in creation order once the whole build exists.
    while (!m_World.m_PendingAwake.empty())
    {
        std::vector<Ref<Behaviour>> batch;
        // Taken out of the member first, since an Awake that opens its own scope appends to
        // m_PendingAwake and would disturb a walk over it.
        batch.swap(m_World.m_PendingAwake);
        for (const Ref<Behaviour>& pending : batch)
        {
            if (Behaviour* behaviour = pending.Get())
            {
                // Cleared for the whole batch before any hook runs, so an Awake that activates
                // another object of the batch can wake it at once. The second pass then finds it
                // up to date.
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
    // Marking the subtree makes repeats harmless: after Destroy(parent), Destroy(child) returns
    // here. In the reverse order both are queued, and the child is torn down first.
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
    // The transform lives and dies with its object; TearDown marks it dead together with its node.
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
    if (m_InFrame)
    {
        Log::Error("FlushDestroys is for use between frames; inside a frame, destroys run at its end");
        return;
    }
    if (m_FlushingDestroys)
    {
        Log::Error("FlushDestroys was called from a tear-down hook; the running pass takes the new destroys");
        return;
    }
    RunDestroys();
}

void World::RunDestroys()
{
    // A hook that destroys more only queues it; this loop takes it up. A second pass started from
    // a hook would swap out the batch the first is walking.
    if (m_FlushingDestroys)
    {
        return;
    }
    struct FlushFlag
    {
        bool& flag;
        explicit FlushFlag(bool& _flag) : flag(_flag) { flag = true; }
        ~FlushFlag() { flag = false; }
    } flushing(m_FlushingDestroys);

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
        // Without this the next swap would put the handled refs back into the pending queue, and
        // the loop would not end.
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
        // One sweep after all batches. Both scenes are swept because anyObject does not record
        // where an object lived.
        m_ActiveScene->RemoveDead();
        m_PersistentScene->RemoveDead();
    }
    CompactTickLists();
}

void World::RunTearDownHooks(std::span<Component* const> _components)
{
    for (Component* component : _components)
    {
        // All are marked before the first hook, so a hook that changes activity cannot make
        // RefreshBehaviour enable or disable one of the others again.
        component->m_TearingDown = true;
    }
    for (Component* component : _components)
    {
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        if (behaviour != nullptr && behaviour->m_ActiveAndEnabled)
        {
            SetActiveAndEnabled(*behaviour, false);
            behaviour->OnDisable();
        }
    }
    for (Component* component : _components)
    {
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        // A behaviour whose object was never active has had no Awake, so it gets no OnDestroy
        // either.
        if (behaviour != nullptr && behaviour->m_Awoken)
        {
            behaviour->OnDestroy();
        }
    }
}

void World::ReleaseComponent(Component& _component)
{
    // Set again for components that joined during the hooks and were not in the list
    // RunTearDownHooks marked.
    _component.m_TearingDown = true;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&_component))
    {
        m_Routines.StopAll(*behaviour);
        m_DelayedCalls.Cancel(*behaviour);
        Unregister(*behaviour);
    }
    _component.OnDetached();
    _component.MarkDead();
}

void World::TearDown(Component& _component)
{
    Component* const one[] = {&_component};
    RunTearDownHooks(one);
    ReleaseComponent(_component);

    SceneObject& owner = _component.GetSceneObject();
    auto& components = owner.m_Components;
    // The erase frees _component, so its owner is fetched beforehand and nothing may use the
    // reference afterwards.
    components.erase(std::remove_if(components.begin(), components.end(),
                                    [&](const std::unique_ptr<Component>& _owned) { return _owned.get() == &_component; }),
                     components.end());
}

void World::TearDown(SceneObject& _object)
{
    // Unlinked first, so a later tear-down of the parent does not walk into this subtree again.
    if (SceneObject* parent = _object.m_Parent)
    {
        auto& siblings = parent->m_Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &_object), siblings.end());
        _object.m_Parent = nullptr;
    }

    std::vector<SceneObject*> nodes;
    CollectSubtree(_object, nodes);
    // A flat copy of the pointers, because a hook that adds a component may reallocate the
    // m_Components being walked. The components themselves stay put.
    std::vector<Component*> components;
    for (SceneObject* node : nodes)
    {
        for (const auto& component : node->m_Components)
        {
            components.push_back(component.get());
        }
    }
    RunTearDownHooks(components);

    // Hooks may have added children or components; everything below the object goes.
    nodes.clear();
    CollectSubtree(_object, nodes);
    for (SceneObject* node : nodes)
    {
        for (const auto& component : node->m_Components)
        {
            ReleaseComponent(*component);
        }
        node->m_Transform.MarkDead();
        // Nodes are only marked here; RunDestroys has the scenes remove them after the last batch.
        node->MarkDead();
    }
}

void World::DestroyAllIn(Scene& _scene)
{
    for (SceneObject* root : _scene.Roots())
    {
        // Destroy only marks and queues, running no hooks, so the root list does not change during
        // the walk.
        Destroy(*root);
    }
}

// ---- scenes ----------------------------------------------------------------------------------

void World::RegisterScene(std::string _name, SceneBuilder _builder)
{
    m_Registry.RegisterScene(std::move(_name), std::move(_builder));
}

bool World::HasScene(std::string_view _name) const { return m_Registry.HasScene(_name); }

bool World::LoadScene(std::string_view _name)
{
    if (!HasScene(_name))
    {
        Log::Error("LoadScene: no scene named " + std::string(_name) + " is registered");
        return false;
    }
    // Copied, as the view may not outlast the frame. A later request overwrites an earlier one,
    // while an unknown name leaves it standing.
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

// _name must be registered, because the lookup is dereferenced unchecked; LoadScene and
// LoadSceneImmediately test it first. The Scene object is emptied, renamed and refilled, so
// references to the active scene stay valid.
void World::ApplySceneLoad(const std::string& _name)
{
    DestroyAllIn(*m_ActiveScene);
    RunDestroys();
    m_ActiveScene->m_Name = _name;
    m_LevelLoadTime = m_Time;
    // Repeated after m_LevelLoadTime moves, so the builder and the Awake hooks read a
    // timeSinceLevelLoad of 0.
    SetPhaseTime(m_Time, static_cast<float>(m_FrameDelta));

    // A copy: the builder may register scenes itself.
    const SceneBuilder builder = *m_Registry.FindScene(_name);
    {
        // Awake and OnEnable run at the closing brace, once the builder has returned.
        BuildScope scope(*this);
        builder(*m_ActiveScene);
    }
    Log::Debug("Scene loaded: " + _name);
}

void World::DontDestroyOnLoad(SceneObject& _object) { _object.Root().MoveToScene(*m_PersistentScene); }

std::shared_ptr<const Prefab> World::RegisterPrefab(std::string _name, Prefab::Builder _builder)
{
    return m_Registry.RegisterPrefab(std::move(_name), std::move(_builder));
}

std::shared_ptr<const Prefab> World::FindPrefab(std::string_view _name) const { return m_Registry.FindPrefab(_name); }

void World::ReleaseUnusedResources()
{
    for (const auto& system : m_Systems)
    {
        system->ReleaseUnusedResources();
    }
}

}  // namespace engine
