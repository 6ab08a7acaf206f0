// The vsync check and the deadline arithmetic of the frame cap.
#include "engine/platform/window_frame_pacer.h"

#include <algorithm>

namespace engine
{

WindowFramePacer::WindowFramePacer(int _targetFrameRate, bool _vsyncClaimed)
{
    if (_targetFrameRate <= 0)
    {
        return;
    }
    m_Period = 1.0 / static_cast<double>(_targetFrameRate);
    m_Capping = !_vsyncClaimed;
    m_Deciding = _vsyncClaimed;
    m_Samples.reserve(SAMPLE_FRAMES);
}

double WindowFramePacer::FramePresented(double _now)
{
    if (m_Period <= 0.0)
    {
        return 0.0;
    }
    if (m_Deciding && m_HasLast)
    {
        m_Samples.push_back(_now - m_LastPresent);
        if (static_cast<int>(m_Samples.size()) == SAMPLE_FRAMES)
        {
            m_Deciding = false;
            // The median shrugs off the slow first frames (shader compiles, uploads).
            std::nth_element(m_Samples.begin(), m_Samples.begin() + SAMPLE_FRAMES / 2, m_Samples.end());
            if (m_Samples[SAMPLE_FRAMES / 2] < m_Period * UNPACED_SHARE)
            {
                m_Capping = true;
                m_HasLast = false;
            }
        }
    }
    if (!m_Capping)
    {
        m_LastPresent = _now;
        m_HasLast = true;
        return 0.0;
    }
    if (!m_HasLast)
    {
        m_Deadline = _now;
    }
    m_HasLast = true;
    m_LastPresent = _now;
    m_Deadline += m_Period;
    if (m_Deadline < _now)
    {
        // Late: the next frame starts now and the rhythm restarts from here.
        m_Deadline = _now;
    }
    return m_Deadline - _now;
}

}  // namespace engine
