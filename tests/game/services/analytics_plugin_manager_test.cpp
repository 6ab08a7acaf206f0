// The analytics manager: start-up reports on first and later launches (recording SDK and the real event
// file), every report's log lines and events, reports that no ready tracker hears, the manager that
// survives scene loads, the ad-event listeners and the fan-out order.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log_sinks.h"
#include "engine/core/world.h"
#include "engine/platform/memory_preference_store.h"
#include "game/progress/save_data_manager.h"
#include "game/services/ad_plugin_manager.h"
#include "game/services/analytics_plugin_manager.h"
#include "game/services/recording_analytics_sdk.h"
#include "game/services/track_event_statra.h"
#include "sdk/ads/local_ad_network.h"
#include "sdk/analytics/analytics_log.h"
#include "sdk/analytics/local_analytics.h"

namespace
{

using analytics_test::RecordingAnalyticsSdk;
using analytics_test::SentEvent;
using game::AD_TYPE;
using game::AnalyticsPluginManager;
using game::SaveDataManager;
using Lines = std::vector<std::string>;
using Events = std::vector<SentEvent>;

// The start-up report uses the same text for the event and for its one parameter.
const SentEvent FIRST_START_EVENT{"af_registration_method", {{"af_registration_method", "FirstStartUp"}}};
const SentEvent LOGIN_EVENT{"af_login", {}};

// The save data, the SDK and the manager are reached through static functions, so each test
// installs its own and removes them again. The store and the fake SDK are members beside the
// world: they survive a relaunch, the world does not.
class AnalyticsManagerTest : public testing::Test
{
protected:
    engine::ScopedLogCapture capture;
    std::shared_ptr<engine::MemoryPreferenceStore> store = std::make_shared<engine::MemoryPreferenceStore>();
    std::shared_ptr<RecordingAnalyticsSdk> fakeSdk = std::make_shared<RecordingAnalyticsSdk>();
    std::unique_ptr<engine::World> world;

    // Save data and SDK are in place before there is a world, because the manager created in it
    // takes both from the static side.
    void SetUp() override
    {
        SaveDataManager::Install(store);
        AnalyticsPluginManager::InstallSdk(fakeSdk);
        Relaunch();
    }

    void TearDown() override
    {
        // The world goes first and takes the manager with it, so the manager never sees the SDK or
        // the save data being removed.
        world.reset();
        AnalyticsPluginManager::InstallSdk(nullptr);
        SaveDataManager::DestroyInstance();
    }

    // A new run of the program over the same saved data.
    void Relaunch()
    {
        // Reset on its own line because an assignment alone would build the new world while the
        // old one, with its manager, still existed.
        world.reset();
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
    }

    // Creates the manager on first use in a world and returns the same one afterwards. Existing()
    // is the way to look without creating.
    AnalyticsPluginManager& Manager() { return AnalyticsPluginManager::Instance(*world); }

    // Initialised and past the start-up reports, with the log and the SDK's record emptied.
    AnalyticsPluginManager& Started()
    {
        AnalyticsPluginManager& manager = Manager();
        manager.InitAnalytics("3f2b8c1e-7a4d-4e9b-9c1a-0d5e6f7a8b9c");
        // The start-up reports go out in the first frame after InitAnalytics. They have to be over
        // before Forget(), or they would mix with the events a test is looking for.
        world->Frame();
        Forget();
        return manager;
    }

    // Empties the records only. The saved data keeps its first-start mark, and the trackers stay
    // as they are.
    void Forget()
    {
        capture.Sink().Clear();
        fakeSdk->events.clear();
        fakeSdk->calls.clear();
    }

    Lines DebugLines() const { return capture->Lines(engine::LogLevel::DEBUG); }
    // Kept apart from the debug lines, since a missing SDK is reported as an error and the reports
    // themselves are not.
    Lines ErrorLines() const { return capture->Lines(engine::LogLevel::ERROR); }
};

// Every report the game makes, with what the manager and the tracker log and what reaches the SDK.
// Arguments are passed on as they are, so a menu name with blanks and symbols arrives unchanged.
struct ReportCase
{
    const char* name;
    // Takes the manager as an argument, so the same row can be run against a manager with a
    // working tracker and against ones without.
    std::function<void(AnalyticsPluginManager&)> report;
    // Separate from the tracker's lines because the manager logs a report even when no ready
    // tracker takes it up.
    std::string managerLine;
    Lines trackerLines;
    Events events;
};

std::vector<ReportCase> ReportCases()
{
    // Viewing a rewarded or interstitial video sends two events, the general view and one for its
    // kind; a banner sends the view alone. The first-start row expects its event although the
    // saved mark is already set by then, so the once-only rule lies in the start-up routine and
    // not in the report. Names and log texts are compared letter for letter.
    return {
        {"title",
         [](AnalyticsPluginManager& _m) { _m.TrackEventTitle(); },
         "AnalyticsPluginManager.TrackEventTitle()",
         {"Statra_TrackEventTitle"},
         {LOGIN_EVENT}},
        {"first start",
         [](AnalyticsPluginManager& _m) { _m.TrackEventFirstAppStartUp(); },
         "AnalyticsPluginManager.TrackEventFirstAppStartUp()",
         {"Statra_TrackEventFirstAppStartUp"},
         {FIRST_START_EVENT}},
        {"rewarded click",
         [](AnalyticsPluginManager& _m) { _m.TrackEventAdClick(AD_TYPE::REWARD, "reward_back_unit"); },
         "AnalyticsPluginManager.TrackEventAdClick( reward_back_unit )",
         {"Statra_TrackEventAdClick : reward_back_unit"},
         {{"af_ad_click", {{"af_adrev_ad_push_type", "reward_back_unit"}}}}},
        {"interstitial click",
         [](AnalyticsPluginManager& _m)
         { _m.TrackEventAdClick(AD_TYPE::INTERSTITIAL, "interstitial_stage_clear"); },
         "AnalyticsPluginManager.TrackEventAdClick( interstitial_stage_clear )",
         {"Statra_TrackEventAdClick : interstitial_stage_clear"},
         {{"af_ad_click", {{"af_adrev_ad_push_type", "interstitial_stage_clear"}}}}},
        {"rewarded view",
         [](AnalyticsPluginManager& _m) { _m.TrackEventAdView(AD_TYPE::REWARD, "reward_get_bonus"); },
         "AnalyticsPluginManager.TrackEventAdView( reward_get_bonus )",
         {"Statra_TrackEventAdView : reward_get_bonus", "Statra_RewardVideo_View"},
         {{"af_ad_view", {{"af_adrev_ad_look_type", "reward_get_bonus"}}}, {"af_reward", {}}}},
        {"interstitial view",
         [](AnalyticsPluginManager& _m)
         { _m.TrackEventAdView(AD_TYPE::INTERSTITIAL, "interstitial_stage_clear"); },
         "AnalyticsPluginManager.TrackEventAdView( interstitial_stage_clear )",
         {"Statra_TrackEventAdView : interstitial_stage_clear", "Statra_InterstitialVideo_View"},
         {{"af_ad_view", {{"af_adrev_ad_look_type", "interstitial_stage_clear"}}}, {"af_interstitial", {}}}},
        {"banner view",
         [](AnalyticsPluginManager& _m) { _m.TrackEventAdView(AD_TYPE::BANNER, "banner_bottom"); },
         "AnalyticsPluginManager.TrackEventAdView( banner_bottom )",
         {"Statra_TrackEventAdView : banner_bottom"},
         {{"af_ad_view", {{"af_adrev_ad_look_type", "banner_bottom"}}}}},
        {"cooking step",
         [](AnalyticsPluginManager& _m) { _m.TrackEventCookingStep("Berry & Rose", "RESULT"); },
         "AnalyticsPluginManager.TrackEventCookingStep( MenuID:Berry & Rose, Step:RESULT )",
         {"Statra_TrackEventCookingStep MenuName: Berry & Rose StepID:RESULT"},
         {{"af_cooking_step", {{"af_menu_name", "Berry & Rose"}, {"af_cooking_step", "RESULT"}}}}},
        {"cooking complete",
         [](AnalyticsPluginManager& _m) { _m.TrackEventCookingComplete("Berry & Rose", "2"); },
         "AnalyticsPluginManager.TrackEventCookingComplete( MenuID:Berry & Rose, Rank:2 )",
         {"Statra_TrackEventCookingComplete MenuName: Berry & Rose Rank:2"},
         {{"af_cooking_complete", {{"af_menu_name", "Berry & Rose"}, {"af_rank", "2"}}}}},
        {"reward granted",
         [](AnalyticsPluginManager& _m) { _m.TrackEventGetReward("Lemon", "NONE", "reward_get_bonus"); },
         "AnalyticsPluginManager.TrackEventGetReward( MenuID:Lemon, Step:NONE RewardType:reward_get_bonus )",
         {"Statra_TrackEventGetReward MenuName: Lemon Step:NONE RewardType:reward_get_bonus"},
         {{"af_get_reward",
           {{"af_menu_name", "Lemon"},
            {"af_cooking_step", "NONE"},
            {"af_reward_type", "reward_get_bonus"}}}}},
        {"upgrade",
         [](AnalyticsPluginManager& _m) { _m.TrackEventUpgrade("COLOR_BOTTLE_STAND"); },
         "AnalyticsPluginManager.TrackEventUpgrade( UpgradeType:COLOR_BOTTLE_STAND )",
         {"Statra_TrackEventUpgrade UpgradeType: COLOR_BOTTLE_STAND"},
         {{"af_upgrade", {{"af_upgrade_type", "COLOR_BOTTLE_STAND"}}}}},
        {"repayment",
         [](AnalyticsPluginManager& _m) { _m.TrackEventRepayment("1000", "3"); },
         "AnalyticsPluginManager.TrackEventRepaymentEvent( Amount:1000 Step:3 )",
         {"Statra_TrackEventRepaymentEvent Amount:1000 Step: 3"},
         {{"af_repayment_evemt", {{"af_repayment_amount", "1000"}, {"af_repayment_step", "3"}}}}},
    };
}

TEST_F(AnalyticsManagerTest, StartUpReportsFirstLaunchOnceThenLoginOnEveryLaunch)
{
    struct Launch
    {
        const char* name;
        Events events;
        Lines reportLines;
    };
    // Only the first launch finds no mark in the store, so only it reports the first start, and
    // does so before the login. The third launch shows that the second one leaves the mark in
    // place.
    const std::vector<Launch> launches = {
        {"first launch",
         {FIRST_START_EVENT, LOGIN_EVENT},
         {"AnalyticsPluginManager.TrackEventFirstAppStartUp()", "Statra_TrackEventFirstAppStartUp",
          "AnalyticsPluginManager.TrackEventTitle()", "Statra_TrackEventTitle"}},
        {"second launch",
         {LOGIN_EVENT},
         {"AnalyticsPluginManager.TrackEventTitle()", "Statra_TrackEventTitle"}},
        {"third launch",
         {LOGIN_EVENT},
         {"AnalyticsPluginManager.TrackEventTitle()", "Statra_TrackEventTitle"}},
    };
    const std::string uuid = SaveDataManager::Instance().UUID();

    for (const Launch& launch : launches)
    {
        SCOPED_TRACE(launch.name);
        // Runs on the first pass too and replaces the world from SetUp(). The store stays the
        // same, which is what makes the later passes count as repeat launches.
        Relaunch();
        Forget();

        Manager().InitAnalytics(uuid);
        EXPECT_EQ(DebugLines(), (Lines{"AnalyticsPluginManager.InitAnalytics", "TrackEventStatra Init()",
                                       "TrackEventStatra Init() End"}));
        // The user id is set before the dependency check is started.
        EXPECT_EQ(fakeSdk->calls, (Lines{"SetUserId " + uuid, "CheckAndFixDependencies"}));
        // The reports wait one frame.
        EXPECT_TRUE(fakeSdk->events.empty());

        // Drops the initialisation lines, so the comparison after the frame holds the reports
        // alone. The SDK's events need no clearing, as they were just found empty.
        capture.Sink().Clear();
        world->Frame();
        EXPECT_EQ(fakeSdk->events, launch.events);
        EXPECT_EQ(DebugLines(), launch.reportLines);
        // The mark is stored as the text "True", and it has been written by the time the reports
        // are out.
        EXPECT_EQ(store->GetString(SaveDataManager::KEY_FIRST_STARTED, ""), "True");

        // Once per run.
        world->RunFrames(5);
        // The start-up routine must not repeat itself in later frames of the same run.
        EXPECT_EQ(fakeSdk->events, launch.events);
    }
}

TEST_F(AnalyticsManagerTest, StartUpReportsReachTheEventFile)
{
    const std::filesystem::path directory =
        std::filesystem::path(testing::TempDir()) / "analytics_manager_start_up_file";
    // The event file is appended to from launch to launch, so one left by an earlier run of the
    // tests would put extra events in front.
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    // A fixed wall clock makes the written time predictable. The last three digits, 678, are the
    // milliseconds and come back as .678 in the expected timestamp.
    const auto wallClock = []
    { return std::chrono::system_clock::time_point{std::chrono::milliseconds{1709643845678}}; };
    const std::string timestamp = "2024-03-05T13:04:05.678Z";
    const std::string uuid = SaveDataManager::Instance().UUID();

    struct Launch
    {
        const char* name;
        // What the file holds after the launch, not what the launch added: the second row is the
        // first launch's two events plus one more login.
        std::vector<std::string> fileEvents;
    };
    const std::vector<Launch> launches = {
        {"first launch", {"af_registration_method", "af_login"}},
        {"second launch", {"af_registration_method", "af_login", "af_login"}},
    };
    for (const Launch& launch : launches)
    {
        SCOPED_TRACE(launch.name);
        Relaunch();
        // The session clock looks up the world each time it is called, so it follows the world
        // that this pass has just created.
        auto local = std::make_shared<sdk::LocalAnalytics>(
            directory, sdk::LocalAnalytics::Clocks{[this] { return world->Time().timeAsDouble; }, wallClock});
        // Must come before InitAnalytics, which is where the manager takes the installed SDK.
        AnalyticsPluginManager::InstallSdk(local);

        Manager().InitAnalytics(uuid);
        // The check runs on a thread of the SDK. Without the wait it would be down to timing
        // whether the check is finished when the next frame sends the reports.
        local->WaitForDependencyCheck();
        world->Frame();

        const std::vector<sdk::AnalyticsRecord> records = sdk::ReadAnalyticsLog(local->LogPath());
        std::vector<std::string> names;
        for (const sdk::AnalyticsRecord& record : records)
        {
            names.push_back(record.event);
            // Holds for the records of the earlier launch too, since both launches use the id from
            // the same saved data.
            EXPECT_EQ(record.userId, uuid);
            EXPECT_EQ(record.timestamp, timestamp);
            EXPECT_FALSE(record.sessionId.empty());
        }
        EXPECT_EQ(names, launch.fileEvents);
        // Stops here if the file is too short, because the lines below read the first and the last
        // record.
        ASSERT_GE(records.size(), 2u);
        EXPECT_EQ(
            records[0].params,
            (std::vector<sdk::AnalyticsParameter>{{"af_registration_method", std::string("FirstStartUp")}}));
        // The last record is the login in both launches, and it carries no parameters.
        EXPECT_TRUE(records.back().params.empty());
        EXPECT_TRUE(ErrorLines().empty());
        // The check succeeded on the SDK's thread.
        EXPECT_TRUE(local->IsCollectionEnabled());
        EXPECT_EQ(local->SessionTimeout(), std::chrono::minutes(30));

        // The manager goes with the world; the SDK must not outlive its check unjoined.
        world.reset();
        // Puts the fake back in place of the SDK built in this pass, so each pass can install its
        // own and the test ends with the one SetUp() chose.
        AnalyticsPluginManager::InstallSdk(fakeSdk);
    }
}

TEST_F(AnalyticsManagerTest, EachReportLogsTwiceAndSendsItsEvents)
{
    AnalyticsPluginManager& manager = Started();
    for (const ReportCase& c : ReportCases())
    {
        SCOPED_TRACE(c.name);
        // All rows share one manager, so the previous row's lines and events have to go first.
        Forget();
        c.report(manager);
        // The manager logs the report before it passes it on, so its line comes ahead of the
        // tracker's.
        Lines expected{c.managerLine};
        expected.insert(expected.end(), c.trackerLines.begin(), c.trackerLines.end());
        EXPECT_EQ(DebugLines(), expected);
        EXPECT_EQ(fakeSdk->events, c.events);
        EXPECT_TRUE(ErrorLines().empty());
    }
}

TEST_F(AnalyticsManagerTest, ReportsWithoutAReadyTrackerAreOnlyLogged)
{
    struct Setup
    {
        const char* name;
        std::function<void(AnalyticsPluginManager&)> prepare;
        Lines errors;
    };
    // Four ways to have no ready tracker: none added, none possible without an SDK, one added by
    // hand but never initialised, and one switched off after a normal start. Only the missing SDK
    // is worth an error line; the others stay quiet.
    const std::vector<Setup> setups = {
        {"before InitAnalytics", [](AnalyticsPluginManager&) {}, {}},
        {"no SDK installed",
         [](AnalyticsPluginManager& _m)
         {
             // The manager already exists here, so the SDK is evidently looked up during
             // InitAnalytics and not when the manager is created.
             AnalyticsPluginManager::InstallSdk(nullptr);
             _m.InitAnalytics("uuid-without-sdk");
         },
         {"TrackEventStatra: no analytics SDK is installed; analytics events are not sent"}},
        {"tracker never initialised",
         [this](AnalyticsPluginManager& _m)
         { _m.AddTrackEvent(std::make_unique<game::TrackEventStatra>(fakeSdk)); },
         {}},
        {"tracker switched off",
         [](AnalyticsPluginManager& _m)
         {
             _m.InitAnalytics("uuid-switched-off");
             // Done before any frame has run, so the start-up reports find the tracker switched
             // off as well.
             _m.TrackEvents().front()->SetInited(false);
         },
         {}},
    };
    for (const Setup& setup : setups)
    {
        SCOPED_TRACE(setup.name);
        // A new world for each row, because a tracker added by the row before would otherwise
        // still be there.
        Relaunch();
        Forget();
        setup.prepare(Manager());
        // Past the start-up routine, which must not send either.
        world->RunFrames(2);
        EXPECT_TRUE(fakeSdk->events.empty());
        // Read before the loop below, whose Forget() would wipe the error line from the
        // preparation.
        EXPECT_EQ(ErrorLines(), setup.errors);

        for (const ReportCase& c : ReportCases())
        {
            SCOPED_TRACE(c.name);
            Forget();
            c.report(Manager());
            // Exactly one line: the manager's own is still written, and none from a tracker
            // follows it.
            EXPECT_EQ(DebugLines(), Lines{c.managerLine});
            EXPECT_TRUE(fakeSdk->events.empty());
        }
        // The second row removed the SDK; the rows after it need it back.
        AnalyticsPluginManager::InstallSdk(fakeSdk);
    }
}

TEST_F(AnalyticsManagerTest, InstanceLivesOnItsOwnObjectAcrossSceneLoads)
{
    // The object in this scene serves as a marker: finding it later proves that the scene change
    // has really taken place.
    world->RegisterScene("01_Main", [](engine::Scene& _scene) { _scene.CreateObject("StageManager"); });
    // Asking for the existing manager returns null and does not create one.
    EXPECT_EQ(AnalyticsPluginManager::Existing(), nullptr);

    AnalyticsPluginManager& manager = Manager();
    EXPECT_EQ(AnalyticsPluginManager::Existing(), &manager);
    EXPECT_EQ(manager.GetSceneObject().Name(), "AnalyticsPluginManager");
    EXPECT_TRUE(manager.TrackEvents().empty());
    // With a manager already present this call changes nothing; the next line still gets the same
    // object.
    AnalyticsPluginManager::CreateInstance(*world);
    EXPECT_EQ(&Manager(), &manager);
    EXPECT_EQ(world->ActiveScene().Find("AnalyticsPluginManager"), nullptr);
    // Exactly one object, so the repeated calls have not left a second manager in the persistent
    // scene.
    EXPECT_EQ(world->PersistentScene().ObjectCount(), 1u);

    manager.InitAnalytics("uuid-scene-load");
    world->Frame();
    ASSERT_TRUE(world->LoadScene("01_Main"));
    world->Frame();
    ASSERT_NE(world->ActiveScene().Find("StageManager"), nullptr);
    ASSERT_EQ(AnalyticsPluginManager::Existing(), &manager);
    Forget();
    // Sent from the new scene to show that the tracker came through the load ready to send, not
    // just the manager object.
    manager.TrackEventUpgrade("TROPHY");
    EXPECT_EQ(fakeSdk->events, (Events{{"af_upgrade", {{"af_upgrade_type", "TROPHY"}}}}));

    // A new world starts without a manager, and its own one starts with no tracker.
    Relaunch();
    // The old manager clears the static pointer when its world goes; otherwise the next world
    // would be handed a destroyed object.
    EXPECT_EQ(AnalyticsPluginManager::Existing(), nullptr);
    EXPECT_TRUE(Manager().TrackEvents().empty());
}

TEST_F(AnalyticsManagerTest, AdEventsReachTheTrackerUntilTheManagerIsGone)
{
    // Called for its effect of setting up this world's network before the advertising manager is
    // added; the result is not needed.
    sdk::LocalAdNetwork::For(*world);
    game::ADPluginManager& ads =
        world->ActiveScene()
            .CreateObject("ADPluginManager")
            .AddComponent<game::ADPluginManager>("key", "a1b2c3d4e5f60718", "0f1e2d3c4b5a6978");
    AnalyticsPluginManager& manager = Started();
    // The link between the two managers is made by the test, and the events are then raised by
    // hand, so no video has to be loaded or shown.
    ads.onAdsClickEvent.AddListener(manager.AdClickListener());
    ads.onAdsShowEvent.AddListener(manager.AdViewListener());

    ads.onAdsClickEvent.Invoke(AD_TYPE::REWARD, "reward_reset_color");
    ads.onAdsShowEvent.Invoke(AD_TYPE::REWARD, "reward_reset_color");
    EXPECT_EQ(fakeSdk->events, (Events{{"af_ad_click", {{"af_adrev_ad_push_type", "reward_reset_color"}}},
                                       {"af_ad_view", {{"af_adrev_ad_look_type", "reward_reset_color"}}},
                                       {"af_reward", {}}}));

    // Destroying takes effect at the flush, which lets the manager go without running a frame.
    world->Destroy(manager.GetSceneObject());
    world->FlushDestroys();
    ASSERT_EQ(AnalyticsPluginManager::Existing(), nullptr);
    Forget();
    // The advertising manager still holds both listeners. They must notice that their manager is
    // gone and do nothing: no event, no log line, and no new manager created to take the report.
    ads.onAdsClickEvent.Invoke(AD_TYPE::INTERSTITIAL, "interstitial_stage_clear");
    ads.onAdsShowEvent.Invoke(AD_TYPE::INTERSTITIAL, "interstitial_stage_clear");
    EXPECT_TRUE(fakeSdk->events.empty());
    EXPECT_TRUE(DebugLines().empty());
}

// Records what it heard under its own label; can be told to fail.
class LabelledTracker : public game::TrackEventBase
{
public:
    // All trackers of a test write to one shared list, which is what makes the order between them
    // visible.
    LabelledTracker(std::string _label, Lines& _heard, bool _fails = false)
        : m_Label(std::move(_label)), m_Heard(_heard), m_Fails(_fails)
    {
    }
    // Empty, and the test never calls InitAnalytics. The reports arrive all the same, so the
    // manager hands them to its trackers without an Init having taken place.
    void Init(const std::string&) override {}
    void TrackEventTitle() override { Hear("Title"); }
    void TrackEventFirstAppStartUp() override { Hear("FirstAppStartUp"); }
    void TrackEventAdClick(AD_TYPE, const std::string& _adTag) override { Hear("AdClick " + _adTag); }
    void TrackEventAdView(AD_TYPE, const std::string& _adTag) override { Hear("AdView " + _adTag); }
    void TrackEventCookingStep(const std::string& _menu, const std::string& _step) override
    {
        Hear("CookingStep " + _menu + " " + _step);
    }
    void TrackEventCookingComplete(const std::string& _menu, const std::string& _rank) override
    {
        Hear("CookingComplete " + _menu + " " + _rank);
    }
    void TrackEventGetReward(const std::string& _menu, const std::string& _step,
                             const std::string& _type) override
    {
        Hear("GetReward " + _menu + " " + _step + " " + _type);
    }
    void TrackEventUpgrade(const std::string& _type) override { Hear("Upgrade " + _type); }
    void TrackEventRepayment(const std::string& _amount, const std::string& _step) override
    {
        Hear("Repayment " + _amount + " " + _step);
    }

private:
    void Hear(const std::string& _what)
    {
        // Noted before the throw, so a failing tracker still appears in the list as having been
        // reached.
        m_Heard.push_back(m_Label + ": " + _what);
        if (m_Fails)
        {
            throw std::runtime_error("tracker failed");
        }
    }

    std::string m_Label;
    Lines& m_Heard;
    bool m_Fails;
};

TEST_F(AnalyticsManagerTest, ReportsGoToEveryTrackerInOrderAndAFailureEndsTheWalk)
{
    Lines heard;
    AnalyticsPluginManager& manager = Manager();
    manager.AddTrackEvent(std::make_unique<LabelledTracker>("first", heard));
    manager.AddTrackEvent(std::make_unique<LabelledTracker>("second", heard));

    // The whole walk over the trackers is finished before the next report starts, so the entries
    // alternate between first and second instead of being grouped by tracker.
    manager.TrackEventGetReward("Lemon", "PIPING_CREAM", "reward_back_unit");
    manager.TrackEventTitle();
    EXPECT_EQ(heard, (Lines{"first: GetReward Lemon PIPING_CREAM reward_back_unit",
                            "second: GetReward Lemon PIPING_CREAM reward_back_unit", "first: Title",
                            "second: Title"}));

    // A new world gives a manager without trackers; on the old one, first and second would hear
    // the report ahead of the failing tracker.
    Relaunch();
    heard.clear();
    AnalyticsPluginManager& failing = Manager();
    failing.AddTrackEvent(std::make_unique<LabelledTracker>("failing", heard, true));
    failing.AddTrackEvent(std::make_unique<LabelledTracker>("after", heard));
    // The manager lets the exception through to whoever made the report, and the tracker behind
    // the failing one hears nothing. An implementation of TrackEventBase that throws therefore
    // cuts off the ones added after it.
    EXPECT_THROW(failing.TrackEventRepayment("100", "1"), std::runtime_error);
    EXPECT_EQ(heard, (Lines{"failing: Repayment 100 1"}));
}

}  // namespace
