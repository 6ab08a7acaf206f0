// The clocks a behaviour reads. The world updates them as the frame goes through its phases.
#pragma once

namespace engine
{

// Game time is summed from frame deltas in doubles. A wait of 0.5 s at 1/60 s frames must end on
// frame 30, not a frame late because the sum came out a hair short, so due times compare with this.
constexpr double TIME_TOLERANCE = 1e-6;

struct TimeState
{
    // Seconds since the world started; during fixed steps it reads the fixed time.
    float time = 0.0f;
    // Time of the current (or last) fixed step.
    float fixedTime = 0.0f;
    // Seconds since the current scene was loaded; follows `time` during fixed steps too.
    float timeSinceLevelLoad = 0.0f;
    // Length of this frame (clamped); during fixed steps it reads fixedDeltaTime.
    float deltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    // Frames started so far: 1 during the first frame.
    int frameCount = 0;
    // `time` at full precision, for waits that must not drift over long runs.
    double timeAsDouble = 0.0;
};

}  // namespace engine
