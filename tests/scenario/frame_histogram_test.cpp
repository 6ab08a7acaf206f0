// The bounded frame time record of --report-timing: its median and 99th percentile against the exact
// nearest-rank values of the same times, for distributions a run can show, and its bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "frame_histogram.h"

namespace
{

using Nanoseconds = std::chrono::nanoseconds;

// The exact nearest-rank percentile of _times, in milliseconds.
double ExactPercentileMs(std::vector<std::int64_t> _times, double _percentile)
{
    // The vector is taken by value, so sorting leaves the caller's times in the order they were
    // drawn.
    std::sort(_times.begin(), _times.end());
    // Nearest rank counts from 1: the 50th percentile of 1001 times gives 500.5, rounded up to
    // rank 501, which is index 500.
    const double rank = std::ceil(_percentile / 100.0 * static_cast<double>(_times.size()));
    // Percentile 0 gives rank 0; subtracting 1 from that would wrap the unsigned index, so it maps
    // to the smallest time instead.
    const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
    // The times must not be empty, because size() - 1 would wrap.
    return static_cast<double>(_times[std::min(index, _times.size() - 1)]) / 1.0e6;
}

TEST(FrameHistogram, PercentilesStayWithinOnePercentOfTheExactNearestRank)
{
    struct Case
    {
        const char* name;
        int count;
        // One frame time in nanoseconds from the generator.
        std::function<std::int64_t(std::mt19937_64&)> draw;
    };
    const auto normal = [](double _meanUs, double _spreadUs)
    {
        // Captured by value, since the returned lambda outlives the two parameters.
        return [=](std::mt19937_64& _random)
        {
            std::normal_distribution<double> us(_meanUs, _spreadUs);
            // The floor of 1 us keeps a rare low or negative draw from becoming a time below the
            // range.
            return static_cast<std::int64_t>(std::max(1.0, us(_random)) * 1000.0);
        };
    };
    const Case cases[] = {
        {"a window's frames around 4 ms", 20000, normal(4000.0, 400.0)},
        {"headless frames around 8 us", 20000, normal(8.0, 2.0)},
        {"log-uniform over the whole range, 1 us to 10 s", 50000,
         [](std::mt19937_64& _random)
         {
             // The exponent is uniform from 3 to 10, so each decade from 1000 ns to 10^10 ns is
             // equally likely.
             return static_cast<std::int64_t>(
                 std::pow(10.0, std::uniform_real_distribution<double>(3.0, 10.0)(_random)));
         }},
        {"mostly 3 ms with a 2% tail of 50 ms stalls", 10000,
         [](std::mt19937_64& _random)
         {
             // Two of the hundred values give a stall, so the 99th percentile falls among the
             // stalls while the 90th stays near 3 ms.
             return std::uniform_int_distribution<int>(0, 99)(_random) < 2
                        ? 50'000'000
                        : 3'000'000 + static_cast<std::int64_t>(_random() % 100'000);
         }},
        {"exponential, 100 us mean", 30000,
         [](std::mt19937_64& _random) {
             // The 1 added after truncation keeps a time from being 0 ns.
             return static_cast<std::int64_t>(
                        std::exponential_distribution<double>(1.0 / 100'000.0)(_random)) +
                    1;
         }},
        {"one time for every frame", 1000, [](std::mt19937_64&) { return std::int64_t{16'666'667}; }},
        {"a single frame", 1, [](std::mt19937_64&) { return std::int64_t{7'123'456}; }},
        {"under 1 us and over 10 s, outside the buckets", 1001,
         [](std::mt19937_64& _random)
         {
             return _random() % 2 == 0
                        ? std::int64_t{300} + static_cast<std::int64_t>(_random() % 400)
                        : std::int64_t{12'000'000'000} + static_cast<std::int64_t>(_random() % 1'000'000);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Seeded anew for each case, so a case's times don't depend on the cases before it.
        std::mt19937_64 random(42);
        std::vector<std::int64_t> times;
        app::FrameHistogram histogram;
        for (int i = 0; i < c.count; ++i)
        {
            times.push_back(c.draw(random));
            histogram.Add(Nanoseconds(times.back()));
        }
        EXPECT_EQ(histogram.Count(), c.count);
        const double fewestMs = ExactPercentileMs(times, 0.0);
        const double mostMs = ExactPercentileMs(times, 100.0);
        for (const double percentile : {0.0, 1.0, 50.0, 90.0, 99.0, 99.9, 100.0})
        {
            // In milliseconds the bounds are 0.001 and 10'000: an exact 0.0005 is compared with
            // the smallest time drawn, 12'000.5 with the largest.
            double exact = ExactPercentileMs(times, percentile);
            // Outside the buckets only the extremes are kept.
            exact = exact < 0.001 ? fewestMs : exact >= 10'000.0 ? mostMs : exact;
            // The tolerance is relative: 0.04 ms at 4 ms.
            EXPECT_NEAR(histogram.PercentileMs(percentile), exact, exact * 0.01)
                << "percentile " << percentile;
        }
    }
}

TEST(FrameHistogram, ReadsZeroWhenEmptyAndStartsAfreshWhenCleared)
{
    app::FrameHistogram histogram;
    EXPECT_EQ(histogram.PercentileMs(50.0), 0.0);
    histogram.Add(Nanoseconds(5'000'000));
    histogram.Add(Nanoseconds(9'000'000));
    histogram.Clear();
    histogram.Add(Nanoseconds(2'000'000));
    EXPECT_EQ(histogram.Count(), 1);
    // Had the cleared times remained, the 99th percentile of the three would be 9 ms.
    EXPECT_DOUBLE_EQ(histogram.PercentileMs(99.0), 2.0);
}

}  // namespace
