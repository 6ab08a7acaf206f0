// The frame cap: steady deadlines without vsync, no catch-up bursts, spotting vsync that does not wait,
// and a target rate that changes while the game runs.
#include <gtest/gtest.h>

#include "engine/platform/window_frame_pacer.h"

namespace
{

constexpr double PERIOD = 1.0 / 60.0;

// Runs frames that each take _work seconds of work, resting as the pacer says; returns the time at the end.
double RunFrames(engine::WindowFramePacer& _pacer, double _start, double _work, int _count, int _rate = 60)
{
    double now = _start;
    for (int i = 0; i < _count; ++i)
    {
        now += _work;
        now += _pacer.FramePresented(now, _rate);
    }
    return now;
}

TEST(WindowFramePacer, WithoutVsyncFramesStartOnePeriodApart)
{
    engine::WindowFramePacer pacer(false);
    ASSERT_TRUE(pacer.IsCapping());
    double now = 10.0;
    now += pacer.FramePresented(now, 60);
    const double first = now;
    for (double work : {0.002, 0.009, 0.001, 0.015})
    {
        const double start = now;
        now += work;
        now += pacer.FramePresented(now, 60);
        EXPECT_NEAR(now - start, PERIOD, 1e-9) << "work " << work;
    }
    EXPECT_NEAR(now - first, 4 * PERIOD, 1e-9);
}

TEST(WindowFramePacer, ALateFrameDoesNotMakeTheNextOnesRush)
{
    engine::WindowFramePacer pacer(false);
    double now = RunFrames(pacer, 0.0, 0.004, 5);
    // A hitch of three periods.
    now += 3 * PERIOD;
    EXPECT_EQ(pacer.FramePresented(now, 60), 0.0);
    // The rhythm restarts from the late frame: quick frames wait a full period again, not less.
    const double start = now;
    now += 0.002;
    now += pacer.FramePresented(now, 60);
    EXPECT_NEAR(now - start, PERIOD, 1e-9);
}

TEST(WindowFramePacer, VsyncThatWaitsIsLeftAlone)
{
    engine::WindowFramePacer pacer(true);
    // The swap holds every frame to the display's rate.
    double now = 0.0;
    for (int i = 0; i < 3 * engine::WindowFramePacer::SAMPLE_FRAMES; ++i)
    {
        now += PERIOD;
        EXPECT_EQ(pacer.FramePresented(now, 60), 0.0) << "frame " << i;
    }
    EXPECT_FALSE(pacer.IsCapping());
}

TEST(WindowFramePacer, ClaimedVsyncThatDoesNotWaitGetsCappedAfterTheSample)
{
    engine::WindowFramePacer pacer(true);
    double now = 0.0;
    for (int i = 0; i <= engine::WindowFramePacer::SAMPLE_FRAMES; ++i)
    {
        now += 0.001;
        const double wait = pacer.FramePresented(now, 60);
        if (i < engine::WindowFramePacer::SAMPLE_FRAMES)
        {
            EXPECT_EQ(wait, 0.0) << "frame " << i;
        }
        now += wait;
    }
    EXPECT_TRUE(pacer.IsCapping());
    const double start = now;
    now = RunFrames(pacer, now, 0.001, 10);
    EXPECT_NEAR(now - start, 10 * PERIOD, 1e-9);
}

TEST(WindowFramePacer, NoTargetRateMeansNoCap)
{
    for (int rate : {0, -1})
    {
        SCOPED_TRACE(rate);
        engine::WindowFramePacer pacer(false);
        EXPECT_EQ(pacer.FramePresented(1.0, rate), 0.0);
        EXPECT_EQ(pacer.FramePresented(1.001, rate), 0.0);
        EXPECT_EQ(pacer.Period(), 0.0);
    }
}

// The rate is read with every frame: each change holds from the next deadline on.
TEST(WindowFramePacer, FollowsATargetRateThatChangesWhileRunning)
{
    struct Step
    {
        int rate;
        double period;  // expected start-to-start time of the quick frames; 0: no wait at all
    };
    const Step steps[] = {{60, 1.0 / 60.0}, {30, 1.0 / 30.0}, {0, 0.0}, {120, 1.0 / 120.0}, {60, 1.0 / 60.0}};
    engine::WindowFramePacer pacer(false);
    double now = 5.0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.rate);
        // The first frame at a new rate settles the deadline; the next ones show the period.
        now += 0.001;
        now += pacer.FramePresented(now, step.rate);
        for (int i = 0; i < 4; ++i)
        {
            const double start = now;
            now += 0.001;
            const double wait = pacer.FramePresented(now, step.rate);
            now += wait;
            if (step.period == 0.0)
            {
                EXPECT_EQ(wait, 0.0);
            }
            else
            {
                EXPECT_NEAR(now - start, step.period, 1e-9) << "frame " << i;
            }
        }
    }
}

// A swap that waits for a 60 Hz display is no cap for a game that asks for 30 frames a second later on.
TEST(WindowFramePacer, ALowerRateUnderTrustedVsyncIsSampledAgainAndCapped)
{
    engine::WindowFramePacer pacer(true);
    double now = 0.0;
    for (int i = 0; i <= 2 * engine::WindowFramePacer::SAMPLE_FRAMES; ++i)
    {
        now += PERIOD;
        EXPECT_EQ(pacer.FramePresented(now, 60), 0.0);
    }
    ASSERT_FALSE(pacer.IsCapping());
    // The frames since the last one at 60 fill the sample anew.
    for (int i = 0; i + 1 < engine::WindowFramePacer::SAMPLE_FRAMES; ++i)
    {
        now += PERIOD;
        EXPECT_EQ(pacer.FramePresented(now, 30), 0.0) << "frame " << i << " is still part of the sample";
    }
    now += PERIOD;
    const double wait = pacer.FramePresented(now, 30);
    EXPECT_TRUE(pacer.IsCapping());
    EXPECT_NEAR(wait, 1.0 / 30.0, 1e-9);
    now += wait;
    const double start = now;
    now = RunFrames(pacer, now, PERIOD, 5, 30);
    EXPECT_NEAR(now - start, 5.0 / 30.0, 1e-9);
}

}  // namespace
