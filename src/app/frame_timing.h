// FrameTiming: the figures --report-timing prints on exit: time from start-up to the first frame shown,
// the median and 99th-percentile frame times, and peak memory. The window benchmark reads these lines.
#pragma once

#include <chrono>
#include <cstdio>
#include <vector>

namespace app
{

class FrameTiming
{
public:
    using Clock = std::chrono::steady_clock;

    // Room for a typical benchmark run reserved up front, so recording does not allocate while it runs.
    // The app records only when asked to report, so long sessions do not grow it.
    FrameTiming();

    // Call when a frame has been shown, with the time its work took (waiting for the next frame excluded).
    void FramePresented(Clock::duration _work);

    // Writes the figures, one per line:
    //   first frame at N ms
    //   frame time median A ms, p99 B ms over N frames
    //   peak memory N KiB
    void Print(std::FILE* _out) const;

    // The percentile (0..100) of the recorded frame times in milliseconds, nearest rank; 0 with none.
    double PercentileMs(double _percentile) const;
    int FrameCount() const { return static_cast<int>(m_FrameMs.size()); }

private:
    Clock::time_point m_FirstFrame;
    bool m_HasFirstFrame = false;
    std::vector<double> m_FrameMs;
};

}  // namespace app
