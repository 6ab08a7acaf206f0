// Routines: synchronous first step, one resumption per frame, waits on game time, and stopping.
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/log_sinks.h"
#include "engine/core/world.h"

namespace
{

// Drives coroutine routines through a world frame by frame and checks when their steps run. Host
// supplies the routine bodies and logs steps through Mark, which stores the frame count and the
// game time for the tests to compare. Calling a body only creates the routine; StartRoutine then
// runs it up to its first wait, and later frames resume it. The fixture runs one frame before each
// test, so the host has already started.
class Host : public engine::Behaviour
{
public:
    std::vector<int> steps;          // frame count at each step
    std::vector<float> stepTimes;    // game time at each step

    engine::Routine CountFrames(int _resumptions)
    {
        // Comes before any wait, so n resumptions give n + 1 marks: CountFrames(3) started at
        // frame 1 logs 1, 2, 3, 4, and CountFrames(0) ends without waiting at all.
        Mark();
        for (int i = 0; i < _resumptions; ++i)
        {
            co_await engine::NextFrame();
            Mark();
        }
    }

    engine::Routine WaitThenMark(double _seconds)
    {
        Mark();
        co_await engine::Seconds(_seconds);
        Mark();
    }

    engine::Routine WaitForFlag()
    {
        // The lambda captures this, so each check reads the host's current flag and not its value
        // when the wait began.
        co_await engine::WaitUntil([this] { return flag; });
        Mark();
    }

    engine::Routine Forever()
    {
        while (true)
        {
            Mark();
            co_await engine::NextFrame();
        }
    }

    engine::Routine Throws()
    {
        co_await engine::NextFrame();
        throw std::runtime_error("routine failed");
    }

    bool flag = false;

private:
    void Mark()
    {
        steps.push_back(Time().frameCount);
        stepTimes.push_back(Time().time);
    }
};

struct RoutineFixture : ::testing::Test
{
    engine::World world;
    Host* host = nullptr;
    void SetUp() override
    {
        host = &world.ActiveScene().CreateObject("host").AddComponent<Host>();
        world.Frame();
    }
};

TEST_F(RoutineFixture, FirstStepRunsInsideStartAndThenOnceEachFrame)
{
    const engine::RoutineId id = host->StartRoutine(host->CountFrames(3));
    EXPECT_EQ(host->steps, (std::vector<int>{1})) << "first step inside StartRoutine";
    EXPECT_TRUE(host->IsRoutineRunning(id));
    // Three resumptions need only three of these five frames; the spare two show that a finished
    // routine is neither resumed nor kept.
    world.RunFrames(5);
    EXPECT_EQ(host->steps, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(host->IsRoutineRunning(id));
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineFixture, RoutineThatFinishesInItsFirstStepReturnsNoId)
{
    const engine::RoutineId id = host->StartRoutine(host->CountFrames(0));
    EXPECT_FALSE(id);
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineFixture, SecondsWaitsOnGameTime)
{
    struct Case
    {
        double seconds;
        int framesUntilResume;
    };
    // Frames advance game time by 1/60 s, so 0.5 s takes 30 of them and 0.1 s takes 6. Waits of 0
    // and 0.001 s both take one frame, because a waiting routine resumes in the next frame at the
    // earliest.
    const Case cases[] = {{0.5, 30}, {0.25, 15}, {0.1, 6}, {1.0, 60}, {0.0, 1}, {0.001, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        host->steps.clear();
        // The world runs on from case to case, so resumption is measured from the frame count at
        // the start of each case.
        const int start = world.Time().frameCount;
        host->StartRoutine(host->WaitThenMark(c.seconds));
        // Stops one frame short of the expected resumption: for 0.25 s that is 14 frames with only
        // the first mark logged, and the fifteenth adds the second. For a one-frame wait this runs
        // no frames.
        world.RunFrames(c.framesUntilResume - 1);
        EXPECT_EQ(host->steps.size(), 1u) << "not yet";
        world.Frame();
        ASSERT_EQ(host->steps.size(), 2u);
        EXPECT_EQ(host->steps[1] - start, c.framesUntilResume);
    }
}

TEST(Routines, SecondsFollowClampedGameTimeNotWallTime)
{
    auto owned = std::make_unique<engine::ManualClock>();
    // Taken before the move below, which leaves owned null; the world owns the clock from then on
    // and this reference still reaches it.
    engine::ManualClock& clock = *owned;
    engine::World world(std::move(owned));
    Host& host = world.ActiveScene().CreateObject("host").AddComponent<Host>();
    world.Frame();
    host.StartRoutine(host.WaitThenMark(0.5));
    clock.SetNextDelta(5.0);  // a 5 s stall only advances game time by 1/3 s
    world.Frame();
    // Only 1/3 s of the 0.5 s has passed in game time. Measured on wall time, the wait would
    // already be over here.
    EXPECT_EQ(host.steps.size(), 1u);
    world.RunFrames(10);  // 1/3 + 10/60 = 0.5
    EXPECT_EQ(host.steps.size(), 2u);
}

TEST_F(RoutineFixture, WaitUntilChecksOncePerFrame)
{
    host->StartRoutine(host->WaitForFlag());
    world.RunFrames(3);
    // WaitForFlag marks nothing before its wait, so an empty list means the condition has not yet
    // let it through.
    EXPECT_TRUE(host->steps.empty());
    host->flag = true;
    world.Frame();
    EXPECT_EQ(host->steps.size(), 1u);
}

TEST_F(RoutineFixture, DeactivationAndDestroyStopRoutinesButDisablingDoesNot)
{
    host->StartRoutine(host->Forever());
    host->SetEnabled(false);
    world.Frame();
    // One mark comes from the first step inside StartRoutine and one from the frame run while
    // disabled.
    EXPECT_EQ(host->steps.size(), 2u) << "a disabled behaviour's routines go on";

    host->GetSceneObject().SetActive(false);
    // No frame runs between deactivation and this check, so the routine is dropped by SetActive
    // itself.
    EXPECT_EQ(world.RoutineCount(), 0u);
    host->GetSceneObject().SetActive(true);
    world.RunFrames(3);
    EXPECT_EQ(host->steps.size(), 2u) << "reactivation does not restart a stopped routine";

    host->StartRoutine(host->Forever());
    host->GetSceneObject().Destroy();
    world.Frame();
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineFixture, StopRoutineStopsOnlyThatOne)
{
    const engine::RoutineId first = host->StartRoutine(host->Forever());
    const engine::RoutineId second = host->StartRoutine(host->Forever());
    host->StopRoutine(first);
    world.Frame();
    EXPECT_FALSE(host->IsRoutineRunning(first));
    EXPECT_TRUE(host->IsRoutineRunning(second));
    // The two first steps give two marks and the second routine's resumption gives the third. A
    // fourth would mean that the stopped routine had run on.
    EXPECT_EQ(host->steps.size(), 3u);
}

TEST_F(RoutineFixture, RoutineCannotStartOnAnInactiveObject)
{
    engine::ScopedLogCapture capture;
    host->GetSceneObject().SetActive(false);
    // The argument is evaluated first, so the routine object exists by the time the start is
    // refused, but its body has not begun.
    EXPECT_FALSE(host->StartRoutine(host->Forever()));
    EXPECT_TRUE(host->steps.empty()) << "not even the first step";
    EXPECT_TRUE(capture->ContainsPrefix("Cannot start a routine on host"));
}

TEST_F(RoutineFixture, RoutineStoppingItsOwnObjectFinishesSafely)
{
    class SelfStopper : public engine::Behaviour
    {
    public:
        int after = 0;
        engine::Routine Run()
        {
            co_await engine::NextFrame();
            GetSceneObject().SetActive(false);  // stops this very routine while it runs
            // Stopping does not cut the body short: it runs on to its next co_await, so this
            // increment happens and the second one is never reached. The coroutine's state must
            // therefore stay alive until control has left the body, even though the routine
            // already counts as stopped.
            ++after;
            co_await engine::NextFrame();
            ++after;
        }
    };
    auto& stopper = world.ActiveScene().CreateObject("stopper").AddComponent<SelfStopper>();
    stopper.StartRoutine(stopper.Run());
    world.RunFrames(3);
    EXPECT_EQ(stopper.after, 1);
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineFixture, AnExceptionInARoutineReachesTheFrame)
{
    host->StartRoutine(host->Throws());
    // The first step only reaches the wait, so StartRoutine returns normally and the throw comes
    // out of this frame. The routine is still removed, as the count of zero shows.
    EXPECT_THROW(world.Frame(), std::runtime_error);
    EXPECT_EQ(world.RoutineCount(), 0u);
}

}  // namespace
