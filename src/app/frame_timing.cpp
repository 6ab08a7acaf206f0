// Frame time statistics and the process's peak memory.
#include "frame_timing.h"

#include <fstream>
#include <string>

namespace app
{

namespace
{

// Taken during static initialisation, before main: the closest portable stand-in for the process start.
const FrameTiming::Clock::time_point g_ProgramStart = FrameTiming::Clock::now();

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

void FrameTiming::FramePresented(Clock::duration _work)
{
    if (!m_HasFirstFrame)
    {
        m_HasFirstFrame = true;
        m_FirstFrame = Clock::now();
    }
    m_Frames.Add(std::chrono::duration_cast<std::chrono::nanoseconds>(_work));
}

void FrameTiming::Print(std::FILE* _out) const
{
    if (m_HasFirstFrame)
    {
        std::fprintf(_out, "first frame at %.1f ms\n",
                     std::chrono::duration<double, std::milli>(m_FirstFrame - g_ProgramStart).count());
    }
    std::fprintf(_out, "frame time median %.3f ms, p99 %.3f ms over %lld frames\n", PercentileMs(50.0),
                 PercentileMs(99.0), static_cast<long long>(FrameCount()));
    std::fprintf(_out, "peak memory %ld KiB\n", PeakResidentKiB());
}

}  // namespace app
