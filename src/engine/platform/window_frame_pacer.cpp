// The vsync check and the deadline arithmetic of the frame cap.
#include "engine/platform/window_frame_pacer.h"

#include <algorithm>

namespace engine
{

WindowFramePacer::WindowFramePacer(bool _vsyncClaimed) : m_VsyncClaimed(_vsyncClaimed)
{
    m_Capping = !_vsyncClaimed;
    m_Samples.reserve(SAMPLE_FRAMES);
}

void WindowFramePacer::RateChanged(int _targetFrameRate)
{
    m_TargetFrameRate = _targetFrameRate;
    m_Period = _targetFrameRate > 0 ? 1.0 / static_cast<double>(_targetFrameRate) : 0.0;
    if (m_VsyncClaimed && !m_Capping)
    {
        // Whether the swap holds this rate is a new question.
        m_Deciding = m_Period > 0.0;
        m_Samples.clear();
    }
}

void WindowFramePacer::Sample(double _now)
{
    m_Samples.push_back(_now - m_LastPresent);
    if (static_cast<int>(m_Samples.size()) < SAMPLE_FRAMES)
    {
        return;
    }
    m_Deciding = false;
    // The median shrugs off the slow first frames (shader compiles, uploads).
    std::nth_element(m_Samples.begin(), m_Samples.begin() + SAMPLE_FRAMES / 2, m_Samples.end());
    if (m_Samples[SAMPLE_FRAMES / 2] < m_Period * UNPACED_SHARE)
    {
        m_Capping = true;
        m_HasDeadline = false;
    }
}

double WindowFramePacer::FramePresented(double _now, int _targetFrameRate)
{
    if (_targetFrameRate != m_TargetFrameRate)
    {
        RateChanged(_targetFrameRate);
    }
    if (m_Period <= 0.0)
    {
        // No cap: the rhythm starts afresh when a rate comes back.
        m_HasLast = false;
        m_HasDeadline = false;
        return 0.0;
    }
    if (m_Deciding && m_HasLast)
    {
        Sample(_now);
    }
    m_LastPresent = _now;
    m_HasLast = true;
    if (!m_Capping)
    {
        return 0.0;
    }
    if (!m_HasDeadline)
    {
        m_Deadline = _now;
        m_HasDeadline = true;
    }
    m_Deadline += m_Period;
    if (m_Deadline < _now)
    {
        // Late: the next frame starts now and the rhythm restarts from here.
        m_Deadline = _now;
    }
    return m_Deadline - _now;
}

}  // namespace engine
