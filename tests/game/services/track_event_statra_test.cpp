// The tracker's start: ready at once, and what the dependency check's outcome adds (recording SDK, and
// the real SDK whose check runs on its own thread); a check that completes after the tracker is gone.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log_sinks.h"
#include "game/services/recording_analytics_sdk.h"
#include "game/services/track_event_statra.h"
#include "sdk/analytics/local_analytics.h"

namespace
{

using analytics_test::RecordingAnalyticsSdk;
using analytics_test::SentEvent;
using game::TrackEventStatra;
using sdk::DependencyStatus;
using Lines = std::vector<std::string>;
using Events = std::vector<SentEvent>;

// In the format RecordingAnalyticsSdk writes, with the timeout as a count of seconds and then "s".
// Vector comparison also checks order, so collection has to be enabled before the timeout is set.
const Lines SUCCESS_CALLS{"SetAnalyticsCollectionEnabled true", "SetSessionTimeoutDuration 1800s"};

// The fake SDK keeps the continuation instead of running it, so each case can look at the tracker
// between Init() and the check's answer, then deliver the answer by hand with CompleteCheck().
TEST(TrackEventStatra, DependencyCheckOutcomeAddsCollectionOrAnErrorLine)
{
    struct Case
    {
        DependencyStatus status;
        // What the ready flag reads when the check completes, to see what the outcome does to it.
        bool initedBefore;
        // Only the calls the continuation makes, because Init()'s own entries are cleared before
        // the check completes.
        Lines callsAfter;
        Lines errors;
        bool initedAfter;
    };
    // AVAILABLE must turn the ready flag on whatever it was before. The failure rows start from
    // both true and false and expect the same value back, which shows that a failure logs one
    // error line and leaves the flag alone.
    const std::vector<Case> cases = {
        {DependencyStatus::AVAILABLE, true, SUCCESS_CALLS, {}, true},
        {DependencyStatus::AVAILABLE, false, SUCCESS_CALLS, {}, true},
        {DependencyStatus::UNAVAILABLE_MISSING,
         true,
         {},
         {"Could not resolve all Statra dependencies: UNAVAILABLE_MISSING"},
         true},
        {DependencyStatus::UNAVAILABLE_PERMISSION,
         false,
         {},
         {"Could not resolve all Statra dependencies: UNAVAILABLE_PERMISSION"},
         false},
        {DependencyStatus::UNAVAILABLE_OTHER,
         true,
         {},
         {"Could not resolve all Statra dependencies: UNAVAILABLE_OTHER"},
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(sdk::DependencyStatusName(c.status)) +
                     (c.initedBefore ? " ready" : " not ready"));
        // Made anew for each case and ahead of the tracker, so it sees Init()'s debug lines and
        // the error list holds nothing from an earlier case.
        engine::ScopedLogCapture capture;
        auto fake = std::make_shared<RecordingAnalyticsSdk>();
        TrackEventStatra tracker(fake);
        EXPECT_FALSE(tracker.Inited());

        tracker.Init("0c9d8e7f-6a5b-4c3d-8e2f-1a0b9c8d7e6f");
        // The user id reaches the SDK before the check starts, so it is set even when the check
        // later fails.
        EXPECT_EQ(fake->calls,
                  (Lines{"SetUserId 0c9d8e7f-6a5b-4c3d-8e2f-1a0b9c8d7e6f", "CheckAndFixDependencies"}));
        EXPECT_EQ(capture->Lines(engine::LogLevel::DEBUG),
                  (Lines{"TrackEventStatra Init()", "TrackEventStatra Init() End"}));
        // Ready before the check has answered: early reports are sent.
        ASSERT_TRUE(fake->HasPendingCheck());
        EXPECT_TRUE(tracker.Inited());
        tracker.TrackEventTitle();
        EXPECT_EQ(fake->events, (Events{{"af_login", {}}}));

        // Init() has just set the flag to true, so the "not ready" rows need it forced back to
        // false here.
        tracker.SetInited(c.initedBefore);
        // Drops what Init() and the login report recorded, so the comparisons below see only the
        // effects of the check and of the upgrade report.
        fake->calls.clear();
        fake->events.clear();
        // The continuation runs on this thread before the call returns, so the results can be
        // compared without waiting.
        fake->CompleteCheck(c.status);
        EXPECT_EQ(fake->calls, c.callsAfter);
        EXPECT_EQ(capture->Lines(engine::LogLevel::ERROR), c.errors);
        EXPECT_EQ(tracker.Inited(), c.initedAfter);

        // A failed check leaves a ready tracker sending.
        tracker.TrackEventUpgrade("OVEN");
        // A tracker that is not ready drops the report instead of queueing it, hence the empty
        // list. In the ready case "OVEN" must arrive as a text value, since the fake would show
        // another type as "<not text>".
        const Events expected =
            c.initedAfter ? Events{{"af_upgrade", {{"af_upgrade_type", "OVEN"}}}} : Events{};
        EXPECT_EQ(fake->events, expected);
    }
}

TEST(TrackEventStatra, DependencyCheckOnTheSdkThread)
{
    const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "track_event_statra_check";
    // Clears what an earlier run may have left in the temp directory, so that "missing" really
    // does not exist below the root.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);

    struct Case
    {
        const char* name;
        std::filesystem::path directory;
        // With nullopt the SDK judges the directory itself; a value makes the check report that
        // status.
        std::optional<DependencyStatus> forced;
        Lines errors;
        bool collectionAfter;
        std::chrono::seconds timeoutAfter;
    };
    // The last row uses the same root that passes in the first, so only the forced status can
    // explain its failure. The 30 minutes equal the 1800 s of SUCCESS_CALLS.
    const std::vector<Case> cases = {
        {"writable directory", root, std::nullopt, {}, true, std::chrono::minutes(30)},
        {"missing directory",
         root / "missing",
         std::nullopt,
         {"Could not resolve all Statra dependencies: UNAVAILABLE_MISSING"},
         false,
         std::chrono::seconds(60)},
        {"refused by the SDK",
         root,
         DependencyStatus::UNAVAILABLE_PERMISSION,
         {"Could not resolve all Statra dependencies: UNAVAILABLE_PERMISSION"},
         false,
         std::chrono::seconds(60)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::ScopedLogCapture capture;
        // Both clocks are frozen, so nothing the SDK does here depends on the real time.
        auto local = std::make_shared<sdk::LocalAnalytics>(
            c.directory, sdk::LocalAnalytics::Clocks{[] { return 0.0; },
                                                     [] { return std::chrono::system_clock::time_point{}; }});
        // Has to come before Init(), which starts the check.
        local->ForceDependencyStatus(c.forced);
        // Away from the values a success sets, so the outcome shows.
        local->SetAnalyticsCollectionEnabled(false);
        // The failure rows expect exactly these 60 seconds back, which proves that a failed check
        // did not touch the timeout.
        local->SetSessionTimeoutDuration(std::chrono::seconds(60));

        TrackEventStatra tracker(local);
        tracker.Init("5e4d3c2b-1a09-4f8e-b7d6-c5b4a3928170");
        // The check answers on another thread; without this wait the expectations could run before
        // the outcome was applied.
        local->WaitForDependencyCheck();

        EXPECT_EQ(capture->Lines(engine::LogLevel::ERROR), c.errors);
        EXPECT_EQ(local->IsCollectionEnabled(), c.collectionAfter);
        EXPECT_EQ(local->SessionTimeout(), c.timeoutAfter);
        EXPECT_EQ(local->UserId(), "5e4d3c2b-1a09-4f8e-b7d6-c5b4a3928170");
        // True in the failing rows too: Init() sets the flag, and a failed check does not clear
        // it.
        EXPECT_TRUE(tracker.Inited());
    }
}

// The SDK can hold the continuation longer than the tracker lives, so the continuation must not
// depend on the tracker still being there.
TEST(TrackEventStatra, CheckCompletingAfterTheTrackerIsGoneIsHarmless)
{
    engine::ScopedLogCapture capture;
    auto fake = std::make_shared<RecordingAnalyticsSdk>();
    {
        // The inner block destroys the tracker before the check completes, while the SDK and the
        // log capture live on.
        TrackEventStatra tracker(fake);
        tracker.Init("uuid-gone");
    }
    // Destroying the tracker does not withdraw the continuation. Without this assertion
    // CompleteCheck() could do nothing at all.
    ASSERT_TRUE(fake->HasPendingCheck());
    fake->calls.clear();
    fake->CompleteCheck(DependencyStatus::AVAILABLE);
    // The SDK is still set up in full, although the tracker that asked for the check no longer
    // exists.
    EXPECT_EQ(fake->calls, SUCCESS_CALLS);
    EXPECT_TRUE(capture->Lines(engine::LogLevel::ERROR).empty());
}

}  // namespace
