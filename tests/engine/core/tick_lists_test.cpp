// Tick lists: a behaviour is walked by FixedUpdate, Update and LateUpdate only when its class overrides
// the hook; creation order holds within each tick; destroys stay deferred while a frame runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log_sinks.h"
#include "engine/core/ref.h"
#include "recorder.h"

namespace
{

using engine::TickHook;
using enginetest::Journal;
using enginetest::Recorder;

// Overrides none of the three per-frame hooks, so it leaves the tick lists empty once it has
// started. The value turning from 0 to 1 shows that Awake ran all the same.
class DataOnly : public engine::Behaviour
{
public:
    int value = 0;
    void Awake() override { value = 1; }
};

class UpdateOnly : public engine::Behaviour
{
public:
    int updates = 0;
    void Update() override { ++updates; }
};

class FixedOnly : public engine::Behaviour
{
public:
    void FixedUpdate() override {}
};

class LateOnly : public engine::Behaviour
{
public:
    void LateUpdate() override {}
};

// Inherits the override from the class between it and Behaviour.
class DerivedUpdater : public UpdateOnly
{
public:
    int extra = 0;
};

// Overrides the hooks where the engine cannot name them.
class PrivateHooks : public engine::Behaviour
{
public:
    int updates = 0;
    int lateUpdates = 0;

private:
    void Update() override { ++updates; }

protected:
    void LateUpdate() override { ++lateUpdates; }
};

// Adds nothing of its own: its hooks have to be detected through a base whose private Update it
// cannot name either.
class DerivedFromPrivate : public PrivateHooks
{
};

// These masks combine with |, so a class that overrides several hooks is described by one byte,
// such as UPDATE | LATE for PrivateHooks.
constexpr std::uint8_t FIXED = engine::TickHookBit(TickHook::FIXED_UPDATE);
constexpr std::uint8_t UPDATE = engine::TickHookBit(TickHook::UPDATE);
constexpr std::uint8_t LATE = engine::TickHookBit(TickHook::LATE_UPDATE);

TEST(TickLists, OnlyOverriddenHooksJoinTheirTick)
{
    // Worked out at compile time, so a table of static answers first.
    struct Case
    {
        const char* name;
        std::uint8_t hooks;
        std::uint8_t expected;
    };
    using engine::Behaviour;
    // TickHooksOf answers from the type alone, so the table is filled before any world or instance
    // exists. Behaviour itself gives 0, because the base class's own versions of the hooks do not
    // count as overrides.
    const Case cases[] = {
        {"Behaviour", Behaviour::TickHooksOf<Behaviour>(), 0},
        {"DataOnly", Behaviour::TickHooksOf<DataOnly>(), 0},
        {"UpdateOnly", Behaviour::TickHooksOf<UpdateOnly>(), UPDATE},
        {"FixedOnly", Behaviour::TickHooksOf<FixedOnly>(), FIXED},
        {"LateOnly", Behaviour::TickHooksOf<LateOnly>(), LATE},
        {"DerivedUpdater", Behaviour::TickHooksOf<DerivedUpdater>(), UPDATE},
        {"PrivateHooks", Behaviour::TickHooksOf<PrivateHooks>(), UPDATE | LATE},
        {"DerivedFromPrivate", Behaviour::TickHooksOf<DerivedFromPrivate>(), UPDATE | LATE},
        {"Recorder", Behaviour::TickHooksOf<Recorder>(), FIXED | UPDATE | LATE},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.hooks, c.expected) << c.name;
    }

    // And the world's lists agree once the behaviours are added.
    engine::World world;
    engine::Scene& scene = world.ActiveScene();
    scene.CreateObject("data").AddComponent<DataOnly>();
    scene.CreateObject("update").AddComponent<UpdateOnly>();
    scene.CreateObject("fixed").AddComponent<FixedOnly>();
    scene.CreateObject("late").AddComponent<LateOnly>();
    scene.CreateObject("derived").AddComponent<DerivedUpdater>();
    scene.CreateObject("private").AddComponent<PrivateHooks>();
    // Of the six objects, only FixedOnly joins the fixed list. UpdateOnly, DerivedUpdater and
    // PrivateHooks make three on the update list, and LateOnly and PrivateHooks make two on the
    // late one.
    EXPECT_EQ(world.TickCount(TickHook::FIXED_UPDATE), 1u);
    EXPECT_EQ(world.TickCount(TickHook::UPDATE), 3u);
    EXPECT_EQ(world.TickCount(TickHook::LATE_UPDATE), 2u);
    // No frame has run, so all six are still waiting to start. Behaviours leave this list when
    // they start, which is why it is empty after a frame in the later tests.
    EXPECT_EQ(world.TickCount(TickHook::STARTING), 6u) << "every behaviour starts, hooks or not";
}

TEST(TickLists, HooksTheEngineCannotNameStillRun)
{
    engine::World world;
    auto& hooks = world.ActiveScene().CreateObject("private").AddComponent<DerivedFromPrivate>();
    auto& derived = world.ActiveScene().CreateObject("derived").AddComponent<DerivedUpdater>();
    // Three frames give three updates, so a behaviour added between frames starts and updates
    // within the same first frame.
    world.RunFrames(3);
    EXPECT_EQ(hooks.updates, 3);
    EXPECT_EQ(hooks.lateUpdates, 3);
    EXPECT_EQ(derived.updates, 3);
}

TEST(TickLists, DataComponentsAreOnNoListYetLiveAFullLife)
{
    engine::World world;
    std::vector<engine::Ref<DataOnly>> refs;
    for (int i = 0; i < 1000; ++i)
    {
        refs.emplace_back(world.ActiveScene().CreateObject("data").AddComponent<DataOnly>());
    }
    // This one frame starts all 1000 behaviours, which takes them off the starting list; they were
    // never on the other three.
    world.Frame();
    for (TickHook hook :
         {TickHook::STARTING, TickHook::FIXED_UPDATE, TickHook::UPDATE, TickHook::LATE_UPDATE})
    {
        EXPECT_EQ(world.TickCount(hook), 0u) << static_cast<int>(hook);
    }
    // Behaviours are counted apart from the tick lists, so being on none of them does not drop a
    // behaviour from the world.
    EXPECT_EQ(world.BehaviourCount(), 1000u);
    EXPECT_TRUE(std::all_of(refs.begin(), refs.end(),
                            [](const engine::Ref<DataOnly>& _ref)
                            { return _ref->HasStarted() && _ref->value == 1; }));

    // Disabled before its first frame: it starts only once enabled again, like any behaviour.
    auto& late = world.ActiveScene().CreateObject("late").AddComponent<DataOnly>();
    // Disabling holds back the start without cancelling it: the entry stays on the starting list
    // through the next frame, hence the count of 1, and leaves it in the first frame after the
    // behaviour is enabled again.
    late.SetEnabled(false);
    world.Frame();
    EXPECT_FALSE(late.HasStarted());
    EXPECT_EQ(world.TickCount(TickHook::STARTING), 1u);
    late.SetEnabled(true);
    world.Frame();
    EXPECT_TRUE(late.HasStarted());
    EXPECT_EQ(world.TickCount(TickHook::STARTING), 0u);
}

// Behaviours with different hook sets, a destroy in the middle and one made during a frame:
// each tick still runs in creation order.
TEST(TickLists, EachTickKeepsCreationOrderThroughDestroysAndLateArrivals)
{
    // Overrides both hooks whatever _late says, so every instance is on both lists. With _late
    // false LateUpdate is still called but writes nothing, which is why c appears only among the
    // updates.
    class Noting : public engine::Behaviour
    {
    public:
        Noting(std::shared_ptr<Journal> _journal, std::string _name, bool _late)
            : m_Journal(std::move(_journal)), m_Name(std::move(_name)), m_Late(_late)
        {
        }
        void Update() override { m_Journal->push_back(m_Name + ".Update"); }
        void LateUpdate() override
        {
            if (m_Late)
            {
                m_Journal->push_back(m_Name + ".LateUpdate");
            }
        }

    private:
        std::shared_ptr<Journal> m_Journal;
        std::string m_Name;
        bool m_Late;
    };
    // Joins the late list alone. In the journal b therefore stands between a and d for LateUpdate
    // and is absent from the updates.
    class LateNoting : public engine::Behaviour
    {
    public:
        LateNoting(std::shared_ptr<Journal> _journal, std::string _name)
            : m_Journal(std::move(_journal)), m_Name(std::move(_name))
        {
        }
        void LateUpdate() override { m_Journal->push_back(m_Name + ".LateUpdate"); }

    private:
        std::shared_ptr<Journal> m_Journal;
        std::string m_Name;
    };

    engine::World world;
    auto journal = std::make_shared<Journal>();
    engine::Scene& scene = world.ActiveScene();
    scene.CreateObject("a").AddComponent<Noting>(journal, "a", true);
    // Created between a and b but walked by no tick, so the order of its neighbours must come out
    // as if it were not there.
    scene.CreateObject("data").AddComponent<DataOnly>();
    scene.CreateObject("b").AddComponent<LateNoting>(journal, "b");
    engine::SceneObject& doomed = scene.CreateObject("c");
    doomed.AddComponent<Noting>(journal, "c", false);
    scene.CreateObject("d").AddComponent<Noting>(journal, "d", true);
    world.Frame();
    // A hook runs for all its behaviours before the next hook begins, so the three updates come
    // before the first LateUpdate, and creation order holds inside each group.
    EXPECT_EQ(*journal,
              (Journal{"a.Update", "c.Update", "d.Update", "a.LateUpdate", "b.LateUpdate", "d.LateUpdate"}));

    // c sits in the middle of both lists, the late one being a, b, c, d. Once it is gone the
    // others must keep their relative order.
    doomed.Destroy();
    world.Frame();  // c still ticks this frame; it goes at the end
    journal->clear();
    // Made between frames, e and f go behind the older behaviours on their lists, and they start
    // and tick in the very next frame. As e has no Update, only f is added to the updates.
    scene.CreateObject("e").AddComponent<LateNoting>(journal, "e");
    scene.CreateObject("f").AddComponent<Noting>(journal, "f", true);
    world.Frame();
    EXPECT_EQ(*journal, (Journal{"a.Update", "d.Update", "f.Update", "a.LateUpdate", "b.LateUpdate",
                                 "d.LateUpdate", "e.LateUpdate", "f.LateUpdate"}));
}

// A behaviour that destroys its own object and asks for the destroys at once, from inside the frame.
class FlushesItself : public engine::Behaviour
{
public:
    // Starts at zero and is raised only after the refused flush, so the increment writes to this
    // object while its destroy is pending.
    int updatesAfterFlush = 0;
    bool destroyed = false;

    void Update() override
    {
        GetSceneObject().Destroy();
        GetWorld().FlushDestroys();
        ++updatesAfterFlush;  // touches this behaviour after the call: freed memory if the call ran the
                              // destroys
    }
    void OnDestroy() override { destroyed = true; }
};

TEST(FlushDestroys, InsideAFrameIsRefusedAndTheDestroyWaitsForTheFrameEnd)
{
    engine::World world;
    auto& behaviour = world.ActiveScene().CreateObject("flusher").AddComponent<FlushesItself>();
    // The plain reference dangles once the frame has freed the behaviour, so the outcome is read
    // through this handle and the world's counts.
    engine::Ref<FlushesItself> ref(behaviour);
    // The message is logged from inside Update, so capturing has to begin before the frame does.
    engine::ScopedLogCapture capture;
    world.Frame();
    EXPECT_TRUE(capture->ContainsPrefix("FlushDestroys is for use between frames"));
    EXPECT_FALSE(ref) << "destroyed at the end of the frame as usual";
    EXPECT_EQ(world.ActiveScene().ObjectCount(), 0u);
    EXPECT_EQ(world.BehaviourCount(), 0u);
}

TEST(FlushDestroys, FromATearDownHookBetweenFramesTheRunningPassTakesTheNewDestroys)
{
    class TakesAnother : public engine::Behaviour
    {
    public:
        engine::Ref<engine::SceneObject> other;
        void OnDestroy() override
        {
            // Runs while the outer FlushDestroys is at work, so it marks a further object in the
            // middle of that pass. The nested call below only logs a message and returns; the pass
            // already running picks up the new mark, so a single outer call frees both objects.
            other->Destroy();
            GetWorld().FlushDestroys();
        }
    };
    engine::World world;
    auto& first = world.ActiveScene().CreateObject("first").AddComponent<TakesAnother>();
    engine::SceneObject& second = world.ActiveScene().CreateObject("second");
    // Watches the second object through its component, because the reference named second must not
    // be used once the flush has freed it.
    engine::Ref<DataOnly> secondRef(second.AddComponent<DataOnly>());
    first.other = &second;
    world.Frame();
    // Only the first object is marked here. The second is reached solely through the first one's
    // OnDestroy, so its handle reading empty shows that the pass took in a destroy made after it
    // began.
    first.GetSceneObject().Destroy();

    engine::ScopedLogCapture capture;
    world.FlushDestroys();
    EXPECT_TRUE(capture->ContainsPrefix("FlushDestroys was called from a tear-down hook"));
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(world.ActiveScene().ObjectCount(), 0u);
}

}  // namespace
