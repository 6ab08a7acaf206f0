// The stand-in analytics SDK: the NDJSON event log (order, parameters, user and session ids, timestamps,
// owner-only file), session renewal on game time, a log cut short by a crash, a log that cannot be
// opened, and the dependency check that completes on its own thread.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log_sinks.h"
#include "engine/core/world.h"
#include "sdk/analytics/analytics_log.h"
#include "sdk/analytics/local_analytics.h"

namespace
{

using namespace std::chrono_literals;
using sdk::AnalyticsParameter;
using sdk::AnalyticsRecord;
using sdk::LocalAnalytics;

// Reads the raw bytes with no newline translation, so the stored text can be compared exactly. A
// file that cannot be opened gives an empty string.
std::string ReadText(const std::filesystem::path& _path)
{
    std::ifstream file(_path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Reduces records to their event names in log order, for the tests that care which events were
// kept and not what they carried.
std::vector<std::string> Events(const std::vector<AnalyticsRecord>& _records)
{
    std::vector<std::string> names;
    for (const AnalyticsRecord& record : _records)
    {
        names.push_back(record.event);
    }
    return names;
}

// Gives each test a new directory and two clocks that move only when the test changes them. Game
// time decides when a session is renewed, and wall time supplies the timestamps.
class LocalAnalyticsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep tests running side by side out of each other's
        // logs. Anything an earlier process with the same id left there is removed first.
        directory = std::filesystem::temp_directory_path() /
                    ("macaron-sdk-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
    }

    void TearDown() override { std::filesystem::remove_all(directory); }

    // The clocks read the fixture's members through this on each call, so assigning gameTime in a
    // test takes effect on the next event. The analytics object must therefore not outlive the
    // fixture.
    LocalAnalytics::Clocks FixedClocks()
    {
        return LocalAnalytics::Clocks{[this] { return gameTime; }, [this] { return wallTime; }};
    }

    std::filesystem::path LogPath() const { return directory / sdk::ANALYTICS_LOG_FILE_NAME; }

    std::filesystem::path directory;
    double gameTime = 0.0;
    // A calendar day of this type is counted in UTC, so the expected text
    // "2024-03-05T13:04:05.678Z" does not depend on the machine's time zone.
    std::chrono::system_clock::time_point wallTime =
        std::chrono::sys_days{std::chrono::year{2024} / 3 / 5} + 13h + 4min + 5s + 678ms;
};

TEST_F(LocalAnalyticsTest, EventsAreAppendedInOrderWithTheirParametersAsGiven)
{
    {
        LocalAnalytics analytics(directory, FixedClocks());
        // Logged before any user id is set, so this record has an empty user while the later ones
        // carry the id. Setting the id does not reach back to earlier events, nor does it start a
        // new session.
        analytics.LogEvent("af_app_open");
        analytics.SetUserId("3f2a9c1e-user");
        analytics.LogEvent("af_registration_method", "af_registration_method", "FirstStartUp");
        analytics.LogEvent("af_get_reward", {{"af_menu_name", "Strawberry"},
                                             {"af_cooking_step", "NONE"},
                                             {"af_reward_type", "reward_get_bonus"}});
        // Out of alphabetical order on purpose, and a misspelt name that must not be "corrected".
        analytics.LogEvent("af_repayment_evemt", {{"z_amount", std::int64_t{1000}}, {"a_ratio", 0.25}});
    }

    const std::vector<AnalyticsRecord> records = sdk::ReadAnalyticsLog(LogPath());
    // The size has to be certain before the first record is indexed. Its generated session id then
    // serves as the expected value for all four.
    ASSERT_EQ(records.size(), 4u);
    const std::string session = records[0].sessionId;
    EXPECT_EQ(session.size(), 36u);
    const std::string stamp = "2024-03-05T13:04:05.678Z";
    const std::vector<AnalyticsRecord> expected = {
        {"af_app_open", {}, "", session, stamp},
        {"af_registration_method",
         {{"af_registration_method", "FirstStartUp"}},
         "3f2a9c1e-user",
         session,
         stamp},
        {"af_get_reward",
         {{"af_menu_name", "Strawberry"},
          {"af_cooking_step", "NONE"},
          {"af_reward_type", "reward_get_bonus"}},
         "3f2a9c1e-user",
         session,
         stamp},
        {"af_repayment_evemt",
         {{"z_amount", std::int64_t{1000}}, {"a_ratio", 0.25}},
         "3f2a9c1e-user",
         session,
         stamp},
    };
    // The comparison covers parameter order and value types as well: z_amount stays ahead of
    // a_ratio, and 1000 must come back as an integer and 0.25 as a floating-point number.
    EXPECT_EQ(records, expected);

    // The stored text itself: keys in a fixed order, null for a missing user id, one line per event.
    std::istringstream lines(ReadText(LogPath()));
    std::string first;
    std::string second;
    std::getline(lines, first);
    std::getline(lines, second);
    // Parameters are stored as an array of name and value pairs, which keeps the order in which
    // they were given. A reader of the log relies on this exact layout.
    EXPECT_EQ(first, R"({"event":"af_app_open","params":[],"user_id":null,"session_id":")" + session +
                         R"(","timestamp":"2024-03-05T13:04:05.678Z"})");
    EXPECT_EQ(second,
              R"({"event":"af_registration_method","params":[["af_registration_method","FirstStartUp"]],)"
              R"("user_id":"3f2a9c1e-user","session_id":")" +
                  session + R"(","timestamp":"2024-03-05T13:04:05.678Z"})");
}

TEST_F(LocalAnalyticsTest, TheLogFileIsOwnerOnlyAndEventsAreOnDiskAtOnce)
{
    LocalAnalytics analytics(directory, FixedClocks());
    analytics.LogEvent("af_login");
    struct stat status
    {
    };
    ASSERT_EQ(::stat(LogPath().c_str(), &status), 0);
    // The mask drops the file type bits and leaves the permissions. 0600 means read and write for
    // the owner and nothing for anyone else.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // Read while the writer is still open: nothing waits in a buffer.
    EXPECT_EQ(Events(sdk::ReadAnalyticsLog(LogPath())), std::vector<std::string>{"af_login"});
}

TEST_F(LocalAnalyticsTest, TheSessionIsRenewedOnlyWhenMoreThanTheTimeoutPassedSinceTheLastEvent)
{
    struct Case
    {
        const char* name;
        std::optional<std::chrono::seconds> timeout;
        double gap;
        bool renewed;
    };
    // The limit is strict: with the default of 1800 s, a gap of exactly 1800.0 keeps the session
    // and 1800.5 renews it.
    const Case cases[] = {
        {"default, a minute later", std::nullopt, 60.0, false},
        {"default, exactly thirty minutes", std::nullopt, 1800.0, false},
        {"default, just over thirty minutes", std::nullopt, 1800.5, true},
        {"one minute, inside", 60s, 59.0, false},
        {"one minute, over", 60s, 61.0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so game time is put back before each new analytics object.
        // The log file is shared too, but only the session id is checked here.
        gameTime = 1000.0;
        LocalAnalytics analytics(directory, FixedClocks());
        if (c.timeout.has_value())
        {
            analytics.SetSessionTimeoutDuration(*c.timeout);
        }
        // No session exists until the first event is logged, so the id is empty here and has its
        // 36 characters afterwards.
        EXPECT_TRUE(analytics.SessionId().empty());
        analytics.LogEvent("first");
        const std::string first = analytics.SessionId();
        EXPECT_EQ(first.size(), 36u);
        gameTime += c.gap;
        analytics.LogEvent("second");
        EXPECT_EQ(analytics.SessionId() != first, c.renewed) << first << " / " << analytics.SessionId();
    }
}

TEST_F(LocalAnalyticsTest, SessionsFollowTheWorldsGameTime)
{
    engine::World world;
    // The world is declared first so that it is destroyed after the analytics object that takes
    // its time from it.
    LocalAnalytics analytics(directory, world);
    analytics.SetSessionTimeoutDuration(1s);
    analytics.LogEvent("first");
    // At 60 frames a second, 59 frames are about 0.983 s and stay within the 1 s timeout. The
    // later 61 frames are about 1.017 s since the second event and exceed it.
    world.RunFrames(59);
    analytics.LogEvent("second");
    world.RunFrames(61);
    analytics.LogEvent("third");

    const std::vector<AnalyticsRecord> records = sdk::ReadAnalyticsLog(LogPath());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].sessionId, records[0].sessionId);
    EXPECT_NE(records[2].sessionId, records[1].sessionId);
}

TEST_F(LocalAnalyticsTest, ALastLineCutShortByACrashIsSkippedAndTheNextRunStartsAFreshLine)
{
    {
        LocalAnalytics analytics(directory, FixedClocks());
        analytics.LogEvent("af_login");
        analytics.LogEvent("af_cooking_step", {{"af_menu_name", "Pistachio"}, {"af_cooking_step", "RESULT"}});
        analytics.LogEvent("af_cooking_complete", {{"af_menu_name", "Pistachio"}, {"af_rank", "2"}});
    }
    // The crash: half of a fourth line, without its end.
    const std::string cut =
        sdk::FormatAnalyticsLine({"af_upgrade", {{"af_upgrade_type", "OVEN"}}, "", "s", "t"});
    // The temporary stream is closed at the end of this statement, so the cut text is on disk
    // before the log is read. Half of the line leaves out its closing part and its newline.
    std::ofstream(LogPath(), std::ios::app | std::ios::binary) << cut.substr(0, cut.size() / 2);

    {
        engine::ScopedLogCapture capture;
        EXPECT_EQ(Events(sdk::ReadAnalyticsLog(LogPath())),
                  (std::vector<std::string>{"af_login", "af_cooking_step", "af_cooking_complete"}));
        // An unfinished last line is expected after a crash, so the reader leaves it out without
        // logging an error.
        EXPECT_TRUE(capture->Lines(engine::LogLevel::ERROR).empty());
    }

    // The next run's first event must not be glued onto the cut line.
    {
        LocalAnalytics analytics(directory, FixedClocks());
        // The file does not end in a newline at this point. The new writer has to end the broken
        // line first, otherwise this event would become part of it and be lost with it.
        analytics.LogEvent("af_login");
    }
    engine::ScopedLogCapture capture;
    EXPECT_EQ(Events(sdk::ReadAnalyticsLog(LogPath())),
              (std::vector<std::string>{"af_login", "af_cooking_step", "af_cooking_complete", "af_login"}));
    // Now complete but broken, the cut line sits in the middle: skipped, and said so.
    EXPECT_TRUE(capture->Contains("Analytics log " + LogPath().string() + ": skipping damaged line 4"));
    // A log that does not exist reads as an empty list, just like one without events.
    EXPECT_TRUE(sdk::ReadAnalyticsLog(directory / "absent.ndjson").empty());
}

TEST_F(LocalAnalyticsTest, ALogThatCannotBeOpenedIsReportedOnceAndEventsAreDropped)
{
    const std::filesystem::path missing = directory / "missing";
    LocalAnalytics analytics(missing, FixedClocks());
    engine::ScopedLogCapture capture;
    for (int i = 0; i < 3; ++i)
    {
        analytics.LogEvent("af_login");
    }
    // Three events meet the same failure but only the first may report it, so a game that logs
    // often does not flood its own log.
    EXPECT_EQ(capture->Lines(engine::LogLevel::ERROR).size(), 1u);
    EXPECT_TRUE(capture->ContainsPrefix("LocalAnalytics: cannot open " +
                                        (missing / sdk::ANALYTICS_LOG_FILE_NAME).string()));
    // The log must not create its parent directory. The dependency check also depends on a missing
    // directory staying missing.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(LocalAnalyticsTest, EventsAreDroppedWhileCollectionIsOff)
{
    LocalAnalytics analytics(directory, FixedClocks());
    analytics.SetAnalyticsCollectionEnabled(false);
    analytics.LogEvent("dropped");
    analytics.SetAnalyticsCollectionEnabled(true);
    analytics.LogEvent("kept");
    // Events logged while collection is off are discarded and not queued, so switching it back on
    // does not bring "dropped" into the file.
    EXPECT_EQ(Events(sdk::ReadAnalyticsLog(LogPath())), std::vector<std::string>{"kept"});
}

TEST_F(LocalAnalyticsTest, TheDependencyCheckCompletesOnAnotherThreadAndItsResultReachesTheMainThread)
{
    struct Case
    {
        const char* name;
        bool directoryPresent;
        std::optional<sdk::DependencyStatus> forced;
        sdk::DependencyStatus expected;
    };
    // The first two results follow from whether the directory exists. The third forces a failure
    // although the directory is there, so the forced status has to win over the real check.
    const Case cases[] = {
        {"data directory present", true, std::nullopt, sdk::DependencyStatus::AVAILABLE},
        {"data directory missing", false, std::nullopt, sdk::DependencyStatus::UNAVAILABLE_MISSING},
        {"forced failure", true, sdk::DependencyStatus::UNAVAILABLE_OTHER,
         sdk::DependencyStatus::UNAVAILABLE_OTHER},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LocalAnalytics analytics(c.directoryPresent ? directory : directory / "missing", FixedClocks());
        analytics.ForceDependencyStatus(c.forced);
        // Collection off and a 5 minute timeout are the opposite of what the continuation sets.
        // The final state thus tells whether its success branch ran: on with 1800 s if it did, off
        // with 300 s if not.
        analytics.SetAnalyticsCollectionEnabled(false);
        analytics.SetSessionTimeoutDuration(5min);

        // Written on the check's thread, read here after the join.
        std::thread::id continuationThread;
        std::optional<sdk::DependencyStatus> reported;
        // The continuation holds references to local variables of this loop pass, so the wait
        // below must finish before they go out of scope.
        analytics.CheckAndFixDependencies(
            [&](sdk::DependencyStatus _status)
            {
                continuationThread = std::this_thread::get_id();
                reported = _status;
                if (_status == sdk::DependencyStatus::AVAILABLE)
                {
                    // What the game does on success, from this thread.
                    analytics.SetAnalyticsCollectionEnabled(true);
                    analytics.SetSessionTimeoutDuration(30min);
                }
            });
        // Waiting joins the check's thread, which makes its writes visible here. That is why the
        // plain variables can be read afterwards without a lock.
        analytics.WaitForDependencyCheck();

        EXPECT_TRUE(analytics.IsDependencyCheckDone());
        EXPECT_EQ(analytics.DependencyCheckResult(), c.expected);
        EXPECT_EQ(reported, c.expected);
        // A default thread id stands for no thread, so this check fails if the continuation was
        // never called. The next one makes sure it did not run on the test's own thread.
        EXPECT_NE(continuationThread, std::thread::id());
        EXPECT_NE(continuationThread, std::this_thread::get_id());
        const bool available = c.expected == sdk::DependencyStatus::AVAILABLE;
        EXPECT_EQ(analytics.IsCollectionEnabled(), available);
        EXPECT_EQ(analytics.SessionTimeout(), available ? 1800s : 300s);
    }
}

TEST(AnalyticsLogFormat, TimestampsAreUtcIso8601ToTheMillisecond)
{
    using namespace std::chrono;
    struct Case
    {
        system_clock::time_point time;
        const char* text;
    };
    // The cases cover the epoch with its zero milliseconds, a leap day, and padding to three
    // digits, where 7 ms becomes ".007". In the cut case 999900 microseconds give ".999", so the
    // year does not roll over.
    const Case cases[] = {
        {sys_days{year{1970} / 1 / 1}, "1970-01-01T00:00:00.000Z"},
        {sys_days{year{2024} / 2 / 29} + 23h + 59min + 59s + 999ms, "2024-02-29T23:59:59.999Z"},
        // Sub-millisecond parts are cut, never rounded up into the next second.
        {sys_days{year{2031} / 12 / 31} + 23h + 59min + 59s + 999900us, "2031-12-31T23:59:59.999Z"},
        {sys_days{year{2025} / 7 / 4} + 3h + 4min + 5s + 7ms, "2025-07-04T03:04:05.007Z"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(sdk::FormatIso8601(c.time), c.text);
    }
}

}  // namespace
