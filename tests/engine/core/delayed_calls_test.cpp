// Delayed calls: due on game time, in due order, by name, cancelled with their behaviour.
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/log_sinks.h"
#include "engine/core/world.h"

namespace
{

// Schedules calls on a plain Behaviour and checks in which frame and order they run. Each test
// queues closures made by Note, runs frames, then compares the texts those closures left in calls.
// A text such as "early@6" holds the name and the frame, which at 1/60 s a frame gives the delay
// that really passed.
struct InvokeFixture : ::testing::Test
{
    engine::World world;
    engine::Behaviour* host = nullptr;
    std::vector<std::string> calls;

    void SetUp() override { host = &world.ActiveScene().CreateObject("host").AddComponent<engine::Behaviour>(); }
    std::function<void()> Note(std::string _name)
    {
        // The name is copied into the closure because the parameter is gone by the time the call
        // runs; the frame count is read at that later moment.
        return [this, _name] { calls.push_back(_name + "@" + std::to_string(world.Time().frameCount)); };
    }
};

TEST_F(InvokeFixture, RunsWhenDueInDueOrder)
{
    host->Invoke(Note("late"), 0.5f);
    host->Invoke(Note("early"), 0.1f);
    host->Invoke(Note("same-frame-b"), 0.1f);
    EXPECT_TRUE(host->IsInvoking());
    world.RunFrames(30);
    // 0.1 s is 6 frames and 0.5 s is 30. Calls due together keep the order in which they were
    // made.
    EXPECT_EQ(calls, (std::vector<std::string>{"early@6", "same-frame-b@6", "late@30"}));
    EXPECT_FALSE(host->IsInvoking());
}

TEST_F(InvokeFixture, CallMadeByACallWaitsForTheNextPass)
{
    // The inner call is due at once, yet the pass that made it must not pick it up, or a call that
    // repeats itself with no delay would never let the frame end.
    host->Invoke([this] { host->Invoke(Note("inner"), 0.0f); }, 0.0f);
    world.Frame();
    EXPECT_TRUE(calls.empty());
    world.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"inner@2"}));
}

TEST_F(InvokeFixture, NamedOperationIsCalledAndUnknownNameIsRefused)
{
    host->RegisterOperation("LoadInterstitial", Note("LoadInterstitial"));
    EXPECT_TRUE(host->Invoke("LoadInterstitial", 3.0f));
    engine::ScopedLogCapture capture;
    EXPECT_FALSE(host->Invoke("NoSuchOperation", 1.0f));
    EXPECT_TRUE(capture->ContainsPrefix("Invoke: host offers no operation named NoSuchOperation"));
    world.RunFrames(180);
    EXPECT_EQ(calls, (std::vector<std::string>{"LoadInterstitial@180"}));
}

TEST_F(InvokeFixture, CancelledByCancelInvokeAndByDestroy)
{
    host->Invoke(Note("cancelled"), 0.1f);
    host->CancelInvoke();
    auto& other = world.ActiveScene().CreateObject("other").AddComponent<engine::Behaviour>();
    other.Invoke(Note("destroyed"), 0.2f);
    other.GetSceneObject().Destroy();
    world.RunFrames(20);
    EXPECT_TRUE(calls.empty());
    // Both ways of cancelling must take the entry out of the queue, not just keep it from running.
    EXPECT_EQ(world.PendingDelayedCallCount(), 0u);
}

TEST_F(InvokeFixture, KeepsRunningWhileTheObjectIsInactive)
{
    host->Invoke(Note("inactive"), 0.1f);
    host->GetSceneObject().SetActive(false);
    world.RunFrames(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"inactive@6"}));
}

}  // namespace
