// FrameTiming: the figures --report-timing prints on exit: time from start-up to the first frame shown,
// the median and 99th-percentile frame times, and peak memory. The window benchmark reads these lines.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

#include "frame_histogram.h"

namespace app
{

class FrameTiming
{
public:
    using Clock = std::chrono::steady_clock;

    // Call when a frame has been shown, with the time its work took (waiting for the next frame excluded).
    void FramePresented(Clock::duration _work);

    // Writes the figures, one per line:
    //   first frame at N ms
    //   frame time median A ms, p99 B ms over N frames
    //   peak memory N KiB
    void Print(std::FILE* _out) const;

    // The percentile (0..100) of the recorded frame times in milliseconds (see FrameHistogram).
    double PercentileMs(double _percentile) const { return m_Frames.PercentileMs(_percentile); }
    std::int64_t FrameCount() const { return m_Frames.Count(); }

private:
    Clock::time_point m_FirstFrame;
    bool m_HasFirstFrame = false;
    // Fixed buckets rather than every time: a run of any length keeps the same memory.
    FrameHistogram m_Frames;
};

}  // namespace app
