// WindowFramePacer: decides how long the window's run loop rests after presenting a frame, so the game
// runs at the world's target frame rate when no vertical sync holds it back.
//
// With vsync the swap itself paces the loop and the pacer stays out of the way. But a driver may accept
// the swap interval and still not wait (Xvfb, software GL), so while vsync is claimed the pacer watches
// SAMPLE_FRAMES frames: if they come much faster than the target rate, it starts capping. Capping
// keeps a steady deadline one frame period apart; a frame that ran late moves the deadline to now rather
// than letting the next frames rush to catch up.
// The target rate is passed in with every frame, so the game can change it while it runs: the next
// deadline is one new period after the last, and while vsync is trusted a new rate is sampled afresh
// (a display's 60 Hz swap does not hold a 30 frame target).
// It reads no clock itself: the app passes in wall time, tests pass in made-up time.
#pragma once

#include <vector>

namespace engine
{

class WindowFramePacer
{
public:
    static constexpr int SAMPLE_FRAMES = 20;
    // Frames quicker than this share of the period mean vsync is not pacing anything.
    static constexpr double UNPACED_SHARE = 0.6;

    explicit WindowFramePacer(bool _vsyncClaimed);

    // Call right after each present with the current time in seconds (any steady origin) and the
    // target rate for now (zero or less: no cap); returns the seconds to wait before starting the
    // next frame (0 when there is no need).
    double FramePresented(double _now, int _targetFrameRate);

    bool IsCapping() const { return m_Capping; }
    // The period of the last target rate seen; 0 while there is none.
    double Period() const { return m_Period; }

private:
    void RateChanged(int _targetFrameRate);
    // Adds the gap since the last frame to the sample; decides once it is full.
    void Sample(double _now);

    bool m_VsyncClaimed;
    int m_TargetFrameRate = 0;
    double m_Period = 0.0;
    bool m_Capping = false;
    bool m_Deciding = false;
    bool m_HasLast = false;
    bool m_HasDeadline = false;
    double m_LastPresent = 0.0;
    double m_Deadline = 0.0;
    std::vector<double> m_Samples;
};

}  // namespace engine
