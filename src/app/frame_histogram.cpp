// Log-spaced frame time buckets and their nearest-rank percentiles.
#include "frame_histogram.h"

#include <algorithm>
#include <cmath>

namespace app
{

namespace
{

// Dividing a logarithm by this turns a ratio of times into a number of buckets.
const double LOG_RATIO = std::log(FrameHistogram::BUCKET_RATIO);

}  // namespace

std::size_t FrameHistogram::BucketOf(double _us)
{
    // Written as a negated comparison so that a NaN would also land in bucket 0.
    if (!(_us >= LOWEST_US))
    {
        return 0;
    }
    if (_us >= HIGHEST_US)
    {
        return BUCKET_COUNT + 1;
    }
    // For 2 us, ln 2 / ln 1.01 = 69.66, so the index is 69 and the bucket 70, which spans about
    // 1.987 to 2.007 us. The min below keeps rounding near HIGHEST_US from reaching the overflow
    // bucket.
    const auto index = static_cast<std::size_t>(std::log(_us / LOWEST_US) / LOG_RATIO);
    return 1 + std::min(index, BUCKET_COUNT - 1);
}

void FrameHistogram::Add(std::chrono::nanoseconds _time)
{
    const double us = static_cast<double>(_time.count()) / 1000.0;
    // The first time sets both extremes, since their initial zeros are not measurements.
    if (m_Count == 0 || us < m_MinUs)
    {
        m_MinUs = us;
    }
    if (m_Count == 0 || us > m_MaxUs)
    {
        m_MaxUs = us;
    }
    ++m_Buckets[BucketOf(us)];
    ++m_Count;
}

double FrameHistogram::PercentileMs(double _percentile) const
{
    if (m_Count == 0)
    {
        return 0.0;
    }
    // The median of 5 times has rank ceil(2.5) = 3. Percentile 0 gives rank 0, which is raised to
    // 1, the smallest time.
    const double rank = std::ceil(std::clamp(_percentile, 0.0, 100.0) / 100.0 * static_cast<double>(m_Count));
    const auto wanted = static_cast<std::uint64_t>(std::max(rank, 1.0));
    std::uint64_t seen = 0;
    std::size_t bucket = 0;
    while (bucket + 1 < m_Buckets.size() && seen + m_Buckets[bucket] < wanted)
    {
        seen += m_Buckets[bucket];
        ++bucket;
    }
    double us = 0.0;
    if (bucket == 0)
    {
        us = m_MinUs;
    }
    else if (bucket == BUCKET_COUNT + 1)
    {
        us = m_MaxUs;
    }
    else
    {
        // The geometric centre of the bucket, kept inside what was seen: a run of equal times reads exact.
        const double lower = LOWEST_US * std::pow(BUCKET_RATIO, static_cast<double>(bucket - 1));
        us = std::clamp(lower * std::sqrt(BUCKET_RATIO), m_MinUs, m_MaxUs);
    }
    return us / 1000.0;
}

}  // namespace app
