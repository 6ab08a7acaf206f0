// Frame time statistics and the process's peak memory.
#include "frame_timing.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

namespace app
{

namespace
{

// Taken during static initialisation, before main: the closest portable stand-in for the process start.
const FrameTiming::Clock::time_point g_ProgramStart = FrameTiming::Clock::now();

constexpr std::size_t RESERVED_FRAMES = 4096;

// VmHWM from /proc: the most resident memory the process has used; -1 where there is no /proc.
long PeakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.rfind("VmHWM:", 0) == 0)
        {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

}  // namespace

FrameTiming::FrameTiming()
{
    m_FrameMs.reserve(RESERVED_FRAMES);
}

void FrameTiming::FramePresented(Clock::duration _work)
{
    if (!m_HasFirstFrame)
    {
        m_HasFirstFrame = true;
        m_FirstFrame = Clock::now();
    }
    m_FrameMs.push_back(std::chrono::duration<double, std::milli>(_work).count());
}

double FrameTiming::PercentileMs(double _percentile) const
{
    if (m_FrameMs.empty())
    {
        return 0.0;
    }
    std::vector<double> sorted = m_FrameMs;
    std::sort(sorted.begin(), sorted.end());
    const double rank =
        std::ceil(std::clamp(_percentile, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
    const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

void FrameTiming::Print(std::FILE* _out) const
{
    if (m_HasFirstFrame)
    {
        std::fprintf(_out, "first frame at %.1f ms\n",
                     std::chrono::duration<double, std::milli>(m_FirstFrame - g_ProgramStart).count());
    }
    std::fprintf(_out, "frame time median %.3f ms, p99 %.3f ms over %d frames\n", PercentileMs(50.0),
                 PercentileMs(99.0), FrameCount());
    std::fprintf(_out, "peak memory %ld KiB\n", PeakResidentKiB());
}

}  // namespace app
