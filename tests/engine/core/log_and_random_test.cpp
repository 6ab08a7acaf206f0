// Log sinks and the random source.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "engine/core/log_sinks.h"
#include "engine/core/random.h"

namespace
{

// Checks the log through a capturing sink and a file sink, and the random source through its
// sequences, ranges and UUID texts. The log tests send lines through the static Log functions and
// read back what a sink received, so they share the state of Log and must undo what they change.
// The random tests each use their own seeded generators and give the same result on every run.
TEST(Log, CapturesExactLinesAndHonoursTheDebugSwitch)
{
    engine::ScopedLogCapture capture;
    engine::Log::Debug("Cookies Color R:1");
    engine::Log::Error("Failed Parse Color : #12");
    engine::Log::SetDebugEnabled(false);
    engine::Log::Debug("hidden");
    engine::Log::Error("still shown");
    // The switch belongs to Log and not to the capture, so leaving it off would hide debug lines
    // from later tests.
    engine::Log::SetDebugEnabled(true);
    EXPECT_EQ(capture->Lines(engine::LogLevel::DEBUG), (std::vector<std::string>{"Cookies Color R:1"}));
    EXPECT_EQ(capture->Lines(engine::LogLevel::ERROR),
              (std::vector<std::string>{"Failed Parse Color : #12", "still shown"}));
}

TEST(Log, FileSinkAppendsLinesAndNamesAPathItCannotOpen)
{
    const auto path = std::filesystem::path(::testing::TempDir()) / "macaron-log-test.log";
    // The sink appends, so lines left by an earlier run would be read first.
    std::filesystem::remove(path);
    {
        auto sink = std::make_shared<engine::FileLogSink>(path);
        engine::Log::AddSink(sink);
        engine::Log::Debug("first");
        engine::Log::Error("second");
        // Log has to let go of the sink too, or it would go on writing later lines to this file.
        engine::Log::RemoveSink(sink);
    }
    std::ifstream in(path);
    std::string a, b;
    std::getline(in, a);
    std::getline(in, b);
    EXPECT_EQ(a, "[debug] first");
    EXPECT_EQ(b, "[error] second");

    try
    {
        engine::FileLogSink sink("/nonexistent-dir/x.log");
        FAIL() << "expected an error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_NE(std::string(error.what()).find("/nonexistent-dir/x.log"), std::string::npos);
    }
}

TEST(Random, SameSeedSameSequence)
{
    engine::Random a(1234);
    engine::Random b(1234);
    for (int i = 0; i < 100; ++i)
    {
        ASSERT_EQ(a.Range(-5.0f, 5.0f), b.Range(-5.0f, 5.0f));
    }
    // Both generators have made the same number of draws, so their states still agree here; only
    // then is b seeded anew.
    EXPECT_EQ(a.Uuid(), b.Uuid());
    b.Seed(99);
    EXPECT_NE(a.NextUInt64(), b.NextUInt64());
}

TEST(Random, FloatRangesIncludeBothEndsAndStayInside)
{
    engine::Random random(7);
    // Each starts at the opposite end, so the first draws replace them.
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 200000; ++i)
    {
        const float value = random.Range(2.0f, 4.0f);
        ASSERT_GE(value, 2.0f);
        ASSERT_LE(value, 4.0f);
        const float unit = random.Value();
        low = std::min(low, unit);
        high = std::max(high, unit);
    }
    // Of 200000 even draws about 20 fall within 1e-4 of each end, so a miss would point to a range
    // that stops short.
    EXPECT_LT(low, 1e-4f);
    EXPECT_GT(high, 1.0f - 1e-4f);
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
    const float reversed = random.Range(4.0f, 2.0f);
    EXPECT_TRUE(reversed >= 2.0f && reversed <= 4.0f);
    EXPECT_EQ(random.RangeInt(5, 5), 5);
    for (int i = 0; i < 1000; ++i)
    {
        const int value = random.RangeInt(0, 3);
        // For integers the upper bound is left out: RangeInt(0, 3) gives 0, 1 or 2, unlike the
        // float ranges.
        ASSERT_TRUE(value >= 0 && value < 3);
    }
}

TEST(Random, UuidsAreVersionFourInTheLowerCaseForm)
{
    engine::Random random(42);
    // The fixed 4 is the version digit, and [89ab] is the digit whose top two bits are the variant
    // 10.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i)
    {
        const std::string uuid = random.Uuid();
        ASSERT_EQ(uuid.size(), 36u);
        ASSERT_TRUE(std::regex_match(uuid, form)) << uuid;
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 1000u);
    std::array<std::uint8_t, 16> bytes{};
    bytes[0] = 0xAB;
    bytes[15] = 0x01;
    // FormatUuid prints the bytes in order as they are, so the version digit stays 0 here.
    EXPECT_EQ(engine::Random::FormatUuid(bytes), "ab000000-0000-0000-0000-000000000001");
}

}  // namespace
