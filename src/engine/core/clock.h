// Injected frame clocks: the world asks its clock how much time passed since the last frame.
#pragma once

#include <chrono>

namespace engine
{

class Clock
{
public:
    virtual ~Clock() = default;
    // Seconds since the previous call (the first call: since the clock was made).
    virtual double FrameDelta() = 0;
};

// Simulated time for headless runs and tests: a fixed step per frame, 1/60 s unless set.
// A one-shot delta simulates a hitch.
class ManualClock : public Clock
{
public:
    explicit ManualClock(double _step = 1.0 / 60.0) : m_Step(_step) {}

    double FrameDelta() override
    {
        if (m_HasNext)
        {
            m_HasNext = false;
            return m_Next;
        }
        return m_Step;
    }

    void SetStep(double _step) { m_Step = _step; }
    double Step() const { return m_Step; }
    // The next frame lasts _delta seconds; later frames go back to the step.
    void SetNextDelta(double _delta)
    {
        m_Next = _delta;
        m_HasNext = true;
    }

private:
    double m_Step;
    double m_Next = 0.0;
    bool m_HasNext = false;
};

// Wall time for the window. Only the app constructs it; game code reads the world's clocks.
class SteadyClock : public Clock
{
public:
    SteadyClock() : m_Last(std::chrono::steady_clock::now()) {}

    double FrameDelta() override
    {
        const auto now = std::chrono::steady_clock::now();
        const std::chrono::duration<double> delta = now - m_Last;
        m_Last = now;
        return delta.count();
    }

private:
    std::chrono::steady_clock::time_point m_Last;
};

}  // namespace engine
