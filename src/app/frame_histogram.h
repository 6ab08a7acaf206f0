// FrameHistogram: frame times counted in fixed, log-spaced buckets, so a run of any length keeps the
// same few kilobytes and recording a frame never allocates. Percentiles read from it are within half a
// percent of the exact nearest-rank value for times between 1 us and 10 s.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>

namespace app
{

class FrameHistogram
{
public:
    static constexpr double LOWEST_US = 1.0;
    static constexpr double HIGHEST_US = 1.0e7;
    // Neighbouring bucket edges differ by this factor; a bucket's centre is then within
    // sqrt(BUCKET_RATIO) - 1 (0.5%) of any time in it.
    static constexpr double BUCKET_RATIO = 1.01;
    // Enough buckets to reach HIGHEST_US from LOWEST_US: ln(1e7) / ln(1.01) = 1619.9.
    static constexpr std::size_t BUCKET_COUNT = 1620;

    void Add(std::chrono::nanoseconds _time);
    void Clear() { *this = FrameHistogram(); }

    std::int64_t Count() const { return m_Count; }
    // The percentile (0..100) in milliseconds, nearest rank; 0 with no time recorded. A time below
    // LOWEST_US or above HIGHEST_US reads as the smallest or largest time recorded.
    double PercentileMs(double _percentile) const;

private:
    // Index 0 holds times under LOWEST_US, the last index times at or over HIGHEST_US.
    static std::size_t BucketOf(double _us);

    std::array<std::uint64_t, BUCKET_COUNT + 2> m_Buckets{};
    std::int64_t m_Count = 0;
    double m_MinUs = 0.0;
    double m_MaxUs = 0.0;
};

}  // namespace app
