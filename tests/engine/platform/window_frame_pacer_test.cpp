// The frame cap: steady deadlines without vsync, no catch-up bursts, and spotting vsync that does not wait.
#include <gtest/gtest.h>

#include "engine/platform/window_frame_pacer.h"

namespace
{

constexpr double PERIOD = 1.0 / 60.0;

// Runs frames that each take _work seconds of work, resting as the pacer says; returns the time at the end.
double RunFrames(engine::WindowFramePacer& _pacer, double _start, double _work, int _count)
{
    double now = _start;
    for (int i = 0; i < _count; ++i)
    {
        now += _work;
        now += _pacer.FramePresented(now);
    }
    return now;
}

TEST(WindowFramePacer, WithoutVsyncFramesStartOnePeriodApart)
{
    engine::WindowFramePacer pacer(60, false);
    ASSERT_TRUE(pacer.IsCapping());
    double now = 10.0;
    now += pacer.FramePresented(now);
    const double first = now;
    for (double work : {0.002, 0.009, 0.001, 0.015})
    {
        const double start = now;
        now += work;
        now += pacer.FramePresented(now);
        EXPECT_NEAR(now - start, PERIOD, 1e-9) << "work " << work;
    }
    EXPECT_NEAR(now - first, 4 * PERIOD, 1e-9);
}

TEST(WindowFramePacer, ALateFrameDoesNotMakeTheNextOnesRush)
{
    engine::WindowFramePacer pacer(60, false);
    double now = RunFrames(pacer, 0.0, 0.004, 5);
    // A hitch of three periods.
    now += 3 * PERIOD;
    EXPECT_EQ(pacer.FramePresented(now), 0.0);
    // The rhythm restarts from the late frame: quick frames wait a full period again, not less.
    const double start = now;
    now += 0.002;
    now += pacer.FramePresented(now);
    EXPECT_NEAR(now - start, PERIOD, 1e-9);
}

TEST(WindowFramePacer, VsyncThatWaitsIsLeftAlone)
{
    engine::WindowFramePacer pacer(60, true);
    // The swap holds every frame to the display's rate.
    double now = 0.0;
    for (int i = 0; i < 3 * engine::WindowFramePacer::SAMPLE_FRAMES; ++i)
    {
        now += PERIOD;
        EXPECT_EQ(pacer.FramePresented(now), 0.0) << "frame " << i;
    }
    EXPECT_FALSE(pacer.IsCapping());
}

TEST(WindowFramePacer, ClaimedVsyncThatDoesNotWaitGetsCappedAfterTheSample)
{
    engine::WindowFramePacer pacer(60, true);
    double now = 0.0;
    for (int i = 0; i <= engine::WindowFramePacer::SAMPLE_FRAMES; ++i)
    {
        now += 0.001;
        const double wait = pacer.FramePresented(now);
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
        engine::WindowFramePacer pacer(rate, false);
        EXPECT_FALSE(pacer.IsCapping());
        EXPECT_EQ(pacer.FramePresented(1.0), 0.0);
        EXPECT_EQ(pacer.FramePresented(1.001), 0.0);
    }
}

}  // namespace
