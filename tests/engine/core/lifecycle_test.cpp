// Behaviour lifecycle: hook order across frames, activation, enabling and deferred destroy.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "recorder.h"

namespace
{

using enginetest::FrameJournal;
using enginetest::Journal;
using enginetest::Recorder;

// Checks which hooks a behaviour gets, in what order and in which frame. Recorders write
// "name.Hook" lines into one shared journal, so the order between several objects shows as well as
// the order within one. Tests create or switch objects, run frames, then compare the journal or a
// recorder's own counts. FrameJournal runs one frame and gives back the lines of that frame. Some
// tests add small behaviours of their own that act from inside a hook.
struct LifecycleFixture : ::testing::Test
{
    engine::World world;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    Recorder& Make(const std::string& _name, engine::SceneObject* _parent = nullptr)
    {
        // On an active object Awake and OnEnable run inside AddComponent, so their lines are in
        // the journal before Make returns.
        return world.ActiveScene().CreateObject(_name, _parent).AddComponent<Recorder>(journal, _name);
    }
};

TEST_F(LifecycleFixture, HooksRunInTheFrameOrderAcrossTheFirstFrames)
{
    Make("a");
    EXPECT_EQ(*journal, (Journal{"a.Awake", "a.OnEnable"})) << "Awake and OnEnable run at creation";

    // 1/60 s has not filled a 0.02 s fixed step yet.
    EXPECT_EQ(FrameJournal(world, *journal), (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
    // 2/60 s: the first fixed step comes before the frame's Update.
    EXPECT_EQ(FrameJournal(world, *journal), (Journal{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleFixture, StartRunsBeforeTheFirstFixedUpdateEvenWhenTheFrameHasFixedSteps)
{
    auto clock = std::make_unique<engine::ManualClock>(0.05);
    engine::World slowWorld(std::move(clock));
    slowWorld.ActiveScene().CreateObject("b").AddComponent<Recorder>(journal, "b");
    journal->clear();
    // The first frame of 0.05 s already holds two 0.02 s steps, so Start has to come before the
    // fixed phase and not just before Update.
    EXPECT_EQ(FrameJournal(slowWorld, *journal),
              (Journal{"b.Start", "b.FixedUpdate", "b.FixedUpdate", "b.Update", "b.LateUpdate"}));
}

TEST_F(LifecycleFixture, BehavioursTickInCreationOrder)
{
    Make("first");
    engine::SceneObject& parent = world.ActiveScene().CreateObject("parent");
    // The child is made between two root objects to show that creation order counts, not depth in
    // the tree.
    Make("second", &parent);
    Make("third");
    // This frame uses up the Start hooks, so that the next one holds only the repeating phases.
    world.Frame();
    journal->clear();
    world.Frame();
    // Each phase goes through all behaviours before the next phase begins. The fixed step is there
    // because 2/60 s has passed 0.02 s.
    EXPECT_EQ(*journal, (Journal{"first.FixedUpdate", "second.FixedUpdate", "third.FixedUpdate", "first.Update",
                                 "second.Update", "third.Update", "first.LateUpdate", "second.LateUpdate",
                                 "third.LateUpdate"}));
}

TEST_F(LifecycleFixture, ObjectCreatedInactiveAwakesOnFirstActivationOnly)
{
    engine::SceneObject& object = world.ActiveScene().CreateObject("sleeper");
    // This must come before AddComponent, since adding to an active object would run Awake at
    // once.
    object.SetActive(false);
    Recorder& recorder = object.AddComponent<Recorder>(journal, "sleeper");
    world.RunFrames(3);
    EXPECT_TRUE(journal->empty()) << "no hook may run on an inactive object";

    object.SetActive(true);
    EXPECT_EQ(*journal, (Journal{"sleeper.Awake", "sleeper.OnEnable"}));
    // Lets Start run before the object is switched off and on, so the counts below show that
    // switching brings back OnEnable but neither Awake nor Start.
    world.Frame();
    object.SetActive(false);
    object.SetActive(true);
    world.Frame();
    EXPECT_EQ(recorder.CountOf("Awake"), 1);
    EXPECT_EQ(recorder.CountOf("Start"), 1);
    EXPECT_EQ(recorder.CountOf("OnEnable"), 2);
    EXPECT_EQ(recorder.CountOf("OnDisable"), 1);
}

TEST_F(LifecycleFixture, DeactivatingAParentStopsTheWholeSubtree)
{
    engine::SceneObject& parent = world.ActiveScene().CreateObject("parent");
    Recorder& child = Make("child", &parent);
    world.RunFrames(2);
    parent.SetActive(false);
    EXPECT_FALSE(child.GetSceneObject().ActiveInHierarchy());
    // A parent's state does not change the child's own flag; only the combined state turns false.
    EXPECT_TRUE(child.GetSceneObject().ActiveSelf());
    EXPECT_EQ(journal->back(), "child.OnDisable");

    const int updates = child.CountOf("Update");
    world.RunFrames(5);
    EXPECT_EQ(child.CountOf("Update"), updates);
    // Two frames make 0.033 s, which holds the step at 0.02 but not the one at 0.04.
    EXPECT_EQ(child.CountOf("FixedUpdate"), 1) << "only the fixed step before deactivation";
}

TEST_F(LifecycleFixture, DisabledBehaviourAwakesButNeverStartsOrUpdates)
{
    engine::SceneObject& object = world.ActiveScene().CreateObject("off");
    object.SetActive(false);
    Recorder& recorder = object.AddComponent<Recorder>(journal, "off");
    // Disabled while the object is still inactive, so activation meets a behaviour that is already
    // off: Awake depends on the object alone, OnEnable on both.
    recorder.SetEnabled(false);
    object.SetActive(true);
    world.RunFrames(3);
    EXPECT_EQ(*journal, (Journal{"off.Awake"}));

    recorder.SetEnabled(true);
    EXPECT_EQ(journal->back(), "off.OnEnable");
    // Enabling runs OnEnable at once, but Start waits for this frame and comes with the first
    // Update.
    world.Frame();
    EXPECT_EQ(recorder.CountOf("Start"), 1);
    EXPECT_EQ(recorder.CountOf("Update"), 1);
}

TEST_F(LifecycleFixture, DestroyIsDeferredToTheEndOfTheFrameAndRefsThenReadEmpty)
{
    class SelfDestroying : public engine::Behaviour
    {
    public:
        explicit SelfDestroying(std::shared_ptr<Journal> _journal) : m_Journal(std::move(_journal)) {}
        void Update() override
        {
            GetSceneObject().Destroy();
            // Written after the Destroy call to show that the object still counts as alive for the
            // rest of its own hook.
            m_Journal->push_back(IsAlive() ? "alive after Destroy" : "gone at once");
        }
        void LateUpdate() override { m_Journal->push_back("LateUpdate"); }
        void OnDestroy() override { m_Journal->push_back("OnDestroy"); }

    private:
        std::shared_ptr<Journal> m_Journal;
    };

    engine::SceneObject& object = world.ActiveScene().CreateObject("doomed");
    Recorder& child = Make("child", &object);  // not touched after the frame: it is freed
    SelfDestroying& doomed = object.AddComponent<SelfDestroying>(journal);
    // The refs are made before the frame because object, doomed and child all dangle after it;
    // from then on only the refs may be asked.
    engine::Ref<SelfDestroying> ref(doomed);
    engine::Ref<engine::SceneObject> objectRef(object);
    engine::Ref<Recorder> childRef(child);
    engine::Ref<engine::Transform> transformRef(object.GetTransform());

    world.Frame();
    const Journal& lines = *journal;
    // Gives the index of the first equal line. The child's lines carry a "child." prefix, so the
    // bare "LateUpdate" and "OnDestroy" can only be those of SelfDestroying.
    auto at = [&](const std::string& _line) { return std::find(lines.begin(), lines.end(), _line) - lines.begin(); };
    EXPECT_LT(at("alive after Destroy"), at("LateUpdate")) << "the rest of the frame still runs";
    EXPECT_LT(at("LateUpdate"), at("OnDestroy"));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "child.OnDestroy"), 1) << "child destroyed with its parent";
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(transformRef);
    EXPECT_EQ(world.ActiveScene().ObjectCount(), 0u);
    EXPECT_EQ(world.BehaviourCount(), 0u);
}

TEST_F(LifecycleFixture, DestroyedChildGetsDisableAndDestroyHooksAndLeavesItsParent)
{
    engine::SceneObject& parent = world.ActiveScene().CreateObject("parent");
    Recorder& child = Make("child", &parent);
    world.Frame();
    child.GetSceneObject().Destroy();
    EXPECT_EQ(parent.ChildCount(), 1) << "deferred";
    world.Frame();
    EXPECT_EQ(parent.ChildCount(), 0);
    // The child still ran its normal hooks in that frame, so only the last two lines belong to the
    // destroy.
    EXPECT_EQ((Journal(journal->end() - 2, journal->end())), (Journal{"child.OnDisable", "child.OnDestroy"}));
}

TEST_F(LifecycleFixture, DestroyingOneComponentLeavesTheObject)
{
    engine::SceneObject& object = world.ActiveScene().CreateObject("keeper");
    Recorder& recorder = object.AddComponent<Recorder>(journal, "keeper");
    engine::Ref<Recorder> ref(recorder);
    world.Destroy(recorder);
    // Carries out the pending destroy without running a frame, so the journal gets no update lines
    // in between.
    world.FlushDestroys();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(object.IsAlive());
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(journal->back(), "keeper.OnDestroy");
}

TEST_F(LifecycleFixture, BehaviourCreatedDuringUpdateStartsNextFrame)
{
    class Spawner : public engine::Behaviour
    {
    public:
        explicit Spawner(std::shared_ptr<Journal> _journal) : m_Journal(std::move(_journal)) {}
        void Update() override
        {
            // Without the flag, every Update would add another recorder and the second frame's
            // lines would not match.
            if (!m_Spawned)
            {
                m_Spawned = true;
                GetScene().CreateObject("spawned").AddComponent<Recorder>(m_Journal, "spawned");
            }
        }

    private:
        std::shared_ptr<Journal> m_Journal;
        bool m_Spawned = false;
    };
    world.ActiveScene().CreateObject("spawner").AddComponent<Spawner>(journal);
    // The new recorder wakes inside AddComponent but gets no LateUpdate in this frame, because it
    // has not started yet.
    EXPECT_EQ(FrameJournal(world, *journal), (Journal{"spawned.Awake", "spawned.OnEnable"}));
    EXPECT_EQ(FrameJournal(world, *journal),
              (Journal{"spawned.Start", "spawned.FixedUpdate", "spawned.Update", "spawned.LateUpdate"}));
}

// The start walk skips itself when no Start is due and stops after the last due one, so what becomes
// due during the walk, or before it by switching on and off, must still be started.
TEST_F(LifecycleFixture, StartsBecomingDueDuringTheWalkRunThereOrNextFrame)
{
    class Switcher : public engine::Behaviour
    {
    public:
        // Filled in after the component is added, because one target is created later than the
        // switcher. That is early enough, as Start does not run before the next frame.
        std::vector<engine::SceneObject*> targets;
        void Start() override
        {
            for (engine::SceneObject* target : targets)
            {
                target->SetActive(true);
            }
        }
    };
    // The object is inactive before its Recorder is added, so neither Awake nor Start is due until
    // something activates it.
    auto makeInactive = [&](const std::string& _name) -> Recorder&
    {
        engine::SceneObject& object = world.ActiveScene().CreateObject(_name);
        object.SetActive(false);
        return object.AddComponent<Recorder>(journal, _name);
    };
    // Creation order is walk order here: before, flicker, switcher, after. The switcher thus has
    // one target behind it and one ahead, and moving these lines changes what the test covers.
    Recorder& before = makeInactive("before");
    Recorder& flicker = Make("flicker");
    // Off and on again before any frame: the Start that was due must neither get lost nor run
    // twice.
    flicker.SetEnabled(false);
    flicker.SetEnabled(true);
    // The switcher is the last one due when its Start runs.
    Switcher& switcher = world.ActiveScene().CreateObject("switcher").AddComponent<Switcher>();
    Recorder& after = makeInactive("after");
    switcher.targets = {&before.GetSceneObject(), &after.GetSceneObject()};

    world.Frame();
    EXPECT_EQ(after.CountOf("Start"), 1) << "made due further down the walk: started in it";
    EXPECT_EQ(after.CountOf("Update"), 1);
    EXPECT_EQ(before.CountOf("Start"), 0) << "made due behind the walk: waits for the next one";
    EXPECT_EQ(flicker.CountOf("Start"), 1);
    world.Frame();
    EXPECT_EQ(before.CountOf("Start"), 1);
    EXPECT_EQ(after.CountOf("Start"), 1);
    EXPECT_EQ(flicker.CountOf("Start"), 1);

    // Nothing due for a while, then one more.
    world.RunFrames(3);
    // Created only after frames in which no Start was due, to show that a walk that has been
    // skipping itself takes up work again.
    Recorder& late = makeInactive("late");
    world.Frame();
    late.GetSceneObject().SetActive(true);
    world.Frame();
    EXPECT_EQ(late.CountOf("Start"), 1);
}

TEST_F(LifecycleFixture, BuildScopeHoldsAwakeUntilTheBuilderIsDone)
{
    class NeedsWiring : public engine::Behaviour
    {
    public:
        engine::Ref<engine::SceneObject> target;
        // Stays false both when Awake has not run and when it ran with an empty target, so a true
        // value proves the order.
        bool sawTargetInAwake = false;
        void Awake() override { sawTargetInAwake = static_cast<bool>(target); }
    };
    NeedsWiring* wired = nullptr;
    {
        // While the scope lives, AddComponent does not run Awake. Without it Awake would run
        // before target is set below and find it empty.
        engine::World::BuildScope scope(world);
        engine::SceneObject& object = world.ActiveScene().CreateObject("wired");
        wired = &object.AddComponent<NeedsWiring>();
        EXPECT_FALSE(wired->sawTargetInAwake);
        wired->target = &world.ActiveScene().CreateObject("target");
    }
    // The held Awake ran when the scope closed, so this check has to stay outside the block.
    EXPECT_TRUE(wired->sawTargetInAwake);
}

}  // namespace
