// The frame clocks: fixed steps through an accumulator, the clamp, and what each clock reads when.
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"

namespace
{

// Drives a World from a hand-set clock and checks how frame time turns into fixed steps. TimeProbe
// copies the clock values it sees inside FixedUpdate and Update, because the same Time() reads
// differently in the two phases. ClockFixture puts one probe in a fresh world for each test and
// keeps a pointer to the clock, so a test can set a lasting step or a single odd delta before it
// runs frames.
class TimeProbe : public engine::Behaviour
{
public:
    int fixedSteps = 0;
    std::vector<float> fixedTimes;
    std::vector<float> timeInFixed;
    std::vector<float> deltaInFixed;
    // The -1 values cannot come from a real frame here, so a hook that never ran is told apart
    // from one that read 0.
    float timeInUpdate = -1.0f;
    float deltaInUpdate = -1.0f;
    int frameInUpdate = -1;

    void FixedUpdate() override
    {
        ++fixedSteps;
        fixedTimes.push_back(Time().fixedTime);
        timeInFixed.push_back(Time().time);
        deltaInFixed.push_back(Time().deltaTime);
    }
    void Update() override
    {
        timeInUpdate = Time().time;
        deltaInUpdate = Time().deltaTime;
        frameInUpdate = Time().frameCount;
    }
};

struct ClockFixture : ::testing::Test
{
    engine::ManualClock* clock = nullptr;
    std::unique_ptr<engine::World> world;
    TimeProbe* probe = nullptr;

    void SetUp() override
    {
        auto owned = std::make_unique<engine::ManualClock>();
        // The pointer must be taken before the move, which leaves owned empty. The world owns the
        // clock from then on, so clock is only good while world lives.
        clock = owned.get();
        world = std::make_unique<engine::World>(std::move(owned));
        probe = &world->ActiveScene().CreateObject("probe").AddComponent<TimeProbe>();
    }
};

TEST_F(ClockFixture, SixtyFramesOfOneSixtiethRunFiftyFixedSteps)
{
    world->RunFrames(60);
    EXPECT_EQ(probe->fixedSteps, 50);
    EXPECT_FLOAT_EQ(world->Time().time, 1.0f);
    EXPECT_EQ(world->Time().frameCount, 60);
    // Over ten minutes of play the step count must not drift from the time.
    world->RunFrames(60 * 600 - 60);
    // 36000 frames are 600 s, and 600 / 0.02 is 30000 steps; one lost or extra step fails.
    EXPECT_EQ(probe->fixedSteps, 50 * 600);
}

TEST_F(ClockFixture, HitchIsClampedToAThirdOfASecond)
{
    clock->SetNextDelta(1.0);
    world->Frame();
    EXPECT_EQ(probe->fixedSteps, 16) << "1/3 s holds 16 steps of 0.02 s";
    EXPECT_FLOAT_EQ(world->Time().deltaTime, static_cast<float>(1.0 / 3.0));
    EXPECT_FLOAT_EQ(world->Time().time, static_cast<float>(1.0 / 3.0));

    // A hitch after normal frames also advances game time by the clamp, and the fixed steps
    // catch up only on time that really passed in the game.
    world->RunFrames(2);
    clock->SetNextDelta(5.0);
    world->Frame();
    // Two clamped hitches and two normal frames: 1/3 + 1/3 + 2/60 = 0.7 s, not the 6 s the clock
    // was told.
    EXPECT_NEAR(world->Time().time, 1.0 / 3.0 + 1.0 / 3.0 + 2.0 / 60.0, 1e-6);
    EXPECT_LE(world->Time().time - world->Time().fixedTime, 0.02f);
    // The small addition keeps a quotient such as 34.999999 from being cut to 34 when 0.7 / 0.02
    // should count as 35.
    EXPECT_EQ(probe->fixedSteps, static_cast<int>((world->Time().timeAsDouble + 1e-9) / 0.02));
    world->Frame();
    EXPECT_FLOAT_EQ(world->Time().deltaTime, static_cast<float>(1.0 / 60.0)) << "one-shot hitch";
}

TEST_F(ClockFixture, DuringFixedStepsTimeReadsTheFixedTimeAndTheFixedDelta)
{
    clock->SetStep(0.05);
    world->Frame();
    // A 0.05 s frame holds steps at 0.02 and 0.04 and carries 0.01 s over.
    ASSERT_EQ(probe->fixedSteps, 2);
    EXPECT_FLOAT_EQ(probe->fixedTimes[0], 0.02f);
    EXPECT_FLOAT_EQ(probe->fixedTimes[1], 0.04f);
    EXPECT_EQ(probe->timeInFixed, probe->fixedTimes);
    EXPECT_FLOAT_EQ(probe->deltaInFixed[0], 0.02f);
    EXPECT_FLOAT_EQ(probe->timeInUpdate, 0.05f) << "Update sees frame time again";
    EXPECT_FLOAT_EQ(probe->deltaInUpdate, 0.05f);
    EXPECT_EQ(probe->frameInUpdate, 1);
}

TEST_F(ClockFixture, TimeSinceLevelLoadRestartsWithEachSceneLoad)
{
    world->RegisterScene("next", [](engine::Scene&) {});
    world->RunFrames(30);
    EXPECT_FLOAT_EQ(world->Time().timeSinceLevelLoad, 0.5f);
    world->LoadScene("next");
    world->Frame();  // loads at its end
    // The load comes after this frame's time has been added, so the level clock reads 0 until the
    // next frame.
    EXPECT_FLOAT_EQ(world->Time().timeSinceLevelLoad, 0.0f);
    world->RunFrames(6);
    EXPECT_NEAR(world->Time().timeSinceLevelLoad, 0.1f, 1e-6f);
    // Game time runs on across the load: 30 + 1 + 6 = 37 frames.
    EXPECT_NEAR(world->Time().time, 37.0f / 60.0f, 1e-6f);
}

TEST(Clock, NegativeOrNonFiniteDeltasCountAsZero)
{
    auto owned = std::make_unique<engine::ManualClock>(-1.0);
    engine::World world(std::move(owned));
    world.RunFrames(3);
    EXPECT_EQ(world.Time().time, 0.0f);
    // Frames are still counted when no time passes.
    EXPECT_EQ(world.Time().frameCount, 3);
}

}  // namespace
