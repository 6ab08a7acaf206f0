// The advertising manager over the stand-in ad network: initialisation, every show path with its
// callbacks, log lines and reward flag, load retries, the ready, click and display events, and the one
// manager that survives scene loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log_sinks.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "game/services/ad_plugin_manager.h"
#include "game/services/ads_tag.h"
#include "sdk/ads/local_ad_network.h"

namespace
{

using game::AD_TYPE;
using game::ADPluginManager;
using game::AdsTag;
using Lines = std::vector<std::string>;

// 86 characters, like a real key, so a leak into the log would be easy to spot.
const std::string SDK_KEY =
    "Kx9_secretAdKey_0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456";
// The two ids differ, so a log line or SDK call that carries the wrong kind's unit fails the exact
// comparisons below.
const std::string INTERSTITIAL_UNIT = "a1b2c3d4e5f60718";
const std::string REWARD_UNIT = "0f1e2d3c4b5a6978";

// One complete set-up per object rather than a gtest fixture, so a table-driven test can build a
// fresh one for each row and no video, flag or log line carries over. The initialisers run in
// declaration order and the later members need the earlier ones: the network is looked up from the
// world, and the manager is added to the world's active scene.
struct AdManagerWorld
{
    // Declared first, so it is already capturing while the world and the manager are built, and
    // still there when they are torn down.
    engine::ScopedLogCapture capture;
    engine::World world;
    sdk::LocalAdNetwork& network = sdk::LocalAdNetwork::For(world);
    ADPluginManager& manager = world.ActiveScene()
                                   .CreateObject("ADPluginManager")
                                   .AddComponent<ADPluginManager>(SDK_KEY, INTERSTITIAL_UNIT, REWARD_UNIT);
    // What the requesters heard, in order.
    Lines calls;

    AdManagerWorld()
    {
        // With no delay and no latency an SDK answer depends only on frames being run, so the
        // tests can count single frames instead of waiting out seconds.
        network.Settings().initializeDelay = 0.0;
        network.Settings().loadLatency = 0.0;
    }

    // Initialised, the first load of each kind delivered, the log emptied.
    void Initialise()
    {
        // A null callback is allowed here; the manager still sets up both kinds.
        manager.InitalizeAdManager(nullptr);
        // The first frame brings the SDK's initialised answer, which makes the manager ask for
        // both videos; the second frame delivers them. With one frame, a following show request
        // would find nothing loaded.
        world.RunFrames(2);
        capture.Sink().Clear();
    }

    // The reward flag is read when the callback runs, not when it is made, so the recorded word is
    // what a requester would see at that moment. It tells apart a flag set before the close from
    // one set after it.
    ADPluginManager::AdCallback Close()
    {
        return [this](const std::string& _tag)
        { calls.push_back("close " + _tag + (manager.IsGetReward() ? " rewarded" : " unrewarded")); };
    }
    ADPluginManager::AdCallback Receive()
    {
        return [this](const std::string& _tag) { calls.push_back("receive " + _tag); };
    }

    // Gives both kinds one signature for the tables. An interstitial has no reward callback, so
    // Receive() goes only to the rewarded path, and _withClose = false passes an empty close
    // callback to whichever kind is asked for.
    bool Show(AD_TYPE _kind, const std::string& _tag, bool _withClose = true)
    {
        ADPluginManager::AdCallback close = _withClose ? Close() : nullptr;
        return _kind == AD_TYPE::INTERSTITIAL ? manager.ShowVideo(_tag, close)
                                              : manager.ShowRewardVideo(_tag, Receive(), close);
    }
    bool IsShowing(AD_TYPE _kind) const
    {
        return _kind == AD_TYPE::INTERSTITIAL ? manager.IsShowInterstitialVideo()
                                              : manager.IsShowRewardVideo();
    }

    // Only the DEBUG level is returned. Comparisons against the whole list therefore catch an
    // extra or reordered debug line, but say nothing about other levels.
    Lines DebugLines() const { return capture->Lines(engine::LogLevel::DEBUG); }
};

// Labels for the failure trace only. Any kind other than INTERSTITIAL reads as "rewarded".
const char* KindName(AD_TYPE _kind)
{
    return _kind == AD_TYPE::INTERSTITIAL ? "interstitial" : "rewarded";
}

// ---- initialisation --------------------------------------------------------------------------

TEST(ADPluginManagerInit, CallbackRunsOnceTheSdkHasInitialisedWithBothKindsSetUp)
{
    AdManagerWorld w;
    // Half a second is 30 frames of 1/60 s, long enough to look at the manager while it is still
    // waiting.
    w.network.Settings().initializeDelay = 0.5;
    // Picked because the state is part of the log line: the first expected line below ends in
    // APPLIES.
    w.network.Settings().consentDialogState = sdk::ConsentDialogState::APPLIES;
    int inited = 0;
    w.manager.InitalizeAdManager(
        [&]
        {
            // Counts the runs, so a callback that came twice would show up as 2 in the checks
            // after the frames.
            ++inited;
            // Both kinds listen to the SDK and have asked for their first video by now.
            EXPECT_EQ(w.network.Interstitial().loaded.ListenerCount(), 1);
            EXPECT_EQ(w.network.Rewarded().rewardReceived.ListenerCount(), 1);
            // One outstanding load for each kind. They have been requested but not delivered,
            // which is why neither video is ready until a later frame.
            EXPECT_EQ(w.network.PendingCallbackCount(), 2);
        });
    // No frame has run yet, so the key must have been handed over inside the call itself.
    EXPECT_EQ(w.network.SdkKey(), SDK_KEY);

    // 29 frames make about 0.483 s, still short of the 0.5 s delay, so neither the callback nor
    // the inited flag may have moved.
    w.world.RunFrames(29);
    EXPECT_EQ(inited, 0);
    EXPECT_FALSE(w.manager.IsInited());
    // 31 frames in total make about 0.517 s, past the delay.
    w.world.RunFrames(2);
    EXPECT_EQ(inited, 1);
    EXPECT_TRUE(w.manager.IsInited());
    // The loads asked for during initialisation are answered a frame later, interstitial first
    // because it was requested first.
    w.world.Frame();
    EXPECT_EQ(w.DebugLines(),
              (Lines{"Advora Initialized! APPLIES", "Interstitial Loaded! AdUnitID:" + INTERSTITIAL_UNIT,
                     "Reward Loaded! AdUnitID:" + REWARD_UNIT}));
    EXPECT_TRUE(w.manager.IsVideoReady());
    EXPECT_TRUE(w.manager.IsRewardVideoReady());
    // Goes through the entries of all levels, not just DEBUG, since the key must not turn up in
    // any of them.
    for (const engine::LogEntry& entry : w.capture->Entries())
    {
        EXPECT_EQ(entry.text.find(SDK_KEY), std::string::npos) << entry.text;
    }

    // Already initialised: nothing happens and the callback never runs.
    w.capture.Sink().Clear();
    // A second setup would attach the handlers again, and each SDK event would then be handled
    // twice. The listener count staying at 1 after 60 frames rules that out.
    w.manager.InitalizeAdManager([&] { ++inited; });
    w.world.RunFrames(60);
    EXPECT_EQ(inited, 1);
    EXPECT_TRUE(w.DebugLines().empty());
    EXPECT_EQ(w.network.Interstitial().loaded.ListenerCount(), 1);
}

TEST(ADPluginManagerInit, CallsMadeWhileInitialisingEachHearBackOnceAndSetUpOnce)
{
    AdManagerWorld w;
    Lines heard;
    // No frame runs between the two calls, so the second arrives while the SDK is still
    // initialising. Its callback has to be queued behind the first instead of replacing it or
    // being dropped.
    w.manager.InitalizeAdManager([&] { heard.push_back("first"); });
    w.manager.InitalizeAdManager([&] { heard.push_back("second"); });
    w.world.RunFrames(3);
    EXPECT_EQ(heard, (Lines{"first", "second"}));
    // A count of 2 would mean that each waiting call had set up its own handlers.
    EXPECT_EQ(w.network.Interstitial().hidden.ListenerCount(), 1);
    EXPECT_EQ(w.network.Rewarded().hidden.ListenerCount(), 1);
    // One line for the initialisation and one for each kind's first load; a double setup would log
    // more.
    EXPECT_EQ(w.capture->Lines(engine::LogLevel::DEBUG).size(), 3u);
}

TEST(ADPluginManagerInit, AnEmptyAdUnitIdLeavesThatKindUnused)
{
    // Built by hand because AdManagerWorld gives its manager both unit ids, and here the rewarded
    // one has to be empty.
    engine::ScopedLogCapture capture;
    engine::World world;
    sdk::LocalAdNetwork& network = sdk::LocalAdNetwork::For(world);
    network.Settings().initializeDelay = 0.0;
    network.Settings().loadLatency = 0.0;
    ADPluginManager& manager =
        world.ActiveScene().CreateObject("Ads").AddComponent<ADPluginManager>(SDK_KEY, INTERSTITIAL_UNIT, "");
    manager.InitalizeAdManager(nullptr);
    world.RunFrames(3);
    // With no listener attached, the rewarded side cannot react to the SDK at all, while the
    // interstitial side loads as usual.
    EXPECT_EQ(network.Rewarded().loaded.ListenerCount(), 0);
    EXPECT_FALSE(manager.IsRewardVideoReady());
    EXPECT_TRUE(manager.IsVideoReady());
    // The prefix covers both the loaded and the failed line of that kind, so an attempted load
    // would be noticed however it ended.
    EXPECT_FALSE(capture->ContainsPrefix("Reward"));
}

// ---- show requests ---------------------------------------------------------------------------

TEST(ADPluginManagerShow, ShownVideosEndInTheirCallbacksAndTheNextLoad)
{
    // How the accepted video ends. The first two need a video on screen that the test then ends;
    // the third fails before anything is displayed.
    enum class Outcome
    {
        WATCHED,
        CLOSED_EARLY,
        DISPLAY_FAILED,
    };
    // The lists hold everything expected, in order: log from the show request to the next load,
    // calls from the requester's side. The rewarded field is the flag as it stands after the video
    // has ended, outside the callbacks.
    struct Case
    {
        const char* name;
        AD_TYPE kind;
        const char* tag;
        Outcome outcome;
        Lines log;
        Lines calls;
        bool rewarded;
    };
    // The tail shared by the SDK event lines: for an interstitial " AdUnitID:" followed by its
    // unit id. A display failure adds its error code after it.
    const std::string I = " AdUnitID:" + INTERSTITIAL_UNIT;
    const std::string R = " AdUnitID:" + REWARD_UNIT;
    // Texts are compared letter for letter. The tag is the constant's value, not its name:
    // AdsTag::REWARD_UNDO shows up in the log and in the callbacks as reward_reset_color. Of the
    // six rows only the rewarded video watched to the end raises the flag, and the two failed
    // displays expect no callback at all.
    const Case cases[] = {
        {"interstitial watched",
         AD_TYPE::INTERSTITIAL,
         AdsTag::INTERSTITIAL_STAGE_CLEAR,
         Outcome::WATCHED,
         {"[AdPluginManager] Show Video! Tag:interstitial_stage_clear", "Interstitial Displayed!" + I,
          "Interstitial Dismissed!" + I, "Interstitial Loaded!" + I},
         {"close interstitial_stage_clear unrewarded"},
         false},
        {"interstitial closed early",
         AD_TYPE::INTERSTITIAL,
         AdsTag::INTERSTITIAL_STAGE_CLEAR,
         Outcome::CLOSED_EARLY,
         {"[AdPluginManager] Show Video! Tag:interstitial_stage_clear", "Interstitial Displayed!" + I,
          "Interstitial Dismissed!" + I, "Interstitial Loaded!" + I},
         {"close interstitial_stage_clear unrewarded"},
         false},
        {"interstitial display failed",
         AD_TYPE::INTERSTITIAL,
         AdsTag::INTERSTITIAL_STAGE_CLEAR,
         Outcome::DISPLAY_FAILED,
         {"[AdPluginManager] Show Video! Tag:interstitial_stage_clear",
          "Interstitial Failed Display!" + I + " ErrorCode:-4", "Interstitial Loaded!" + I},
         {},
         false},
        {"rewarded watched",
         AD_TYPE::REWARD,
         AdsTag::REWARD_UNDO,
         Outcome::WATCHED,
         {"[AdPluginManager] Show Reward Video! Tag:reward_reset_color", "Reward Displayed!" + R,
          "Reward Received!" + R + " Lavel:Gems Amount:7", "Reward Dismissed!" + R, "Reward Loaded!" + R},
         {"receive reward_reset_color", "close reward_reset_color rewarded"},
         true},
        {"rewarded closed early",
         AD_TYPE::REWARD,
         AdsTag::REWARD_GET_BONUS,
         Outcome::CLOSED_EARLY,
         {"[AdPluginManager] Show Reward Video! Tag:reward_get_bonus", "Reward Displayed!" + R,
          "Reward Dismissed!" + R, "Reward Loaded!" + R},
         {"close reward_get_bonus unrewarded"},
         false},
        {"rewarded display failed",
         AD_TYPE::REWARD,
         AdsTag::REWARD_BACK_UNIT,
         Outcome::DISPLAY_FAILED,
         {"[AdPluginManager] Show Reward Video! Tag:reward_back_unit",
          "Reward Failed Display!" + R + " ErrorCode:-4", "Reward Loaded!" + R},
         {},
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AdManagerWorld w;
        // Label and amount are set away from the defaults to prove that the log line takes them
        // from the SDK's reward: they come out as "Lavel:Gems Amount:7".
        w.network.Settings().rewardLabel = "Gems";
        w.network.Settings().rewardAmount = 7;
        w.Initialise();
        if (c.outcome == Outcome::DISPLAY_FAILED)
        {
            // Set after Initialise(), so the loads have succeeded and only the display of the
            // coming video fails.
            w.network.FailNextDisplay();
        }

        // True means that the request was accepted, not that the video was seen. The rows whose
        // display fails also get true, because the failure is reported a frame later.
        EXPECT_TRUE(w.Show(c.kind, c.tag));
        EXPECT_TRUE(w.IsShowing(c.kind));
        EXPECT_EQ(w.manager.ShowingAdsTag(), c.tag);
        // An accepted request never calls back from inside the call; the requester hears only once
        // the SDK reports the end.
        EXPECT_TRUE(w.calls.empty());
        // Delivers either the displayed event or the display failure.
        w.world.Frame();
        // After a failed display there is nothing on screen to finish or close, and the frame
        // above has already brought the failure.
        if (c.outcome != Outcome::DISPLAY_FAILED)
        {
            ASSERT_TRUE(w.network.IsAdOnScreen());
            EXPECT_TRUE(w.IsShowing(c.kind));
            // Ending the video only queues the SDK's events; the frame after it delivers them to
            // the manager.
            ASSERT_TRUE(c.outcome == Outcome::WATCHED ? w.network.CompleteVideo() : w.network.CloseEarly());
            w.world.Frame();
        }
        // The show flag has to drop after a failed display too, even though no close callback
        // tells the requester about it.
        EXPECT_FALSE(w.IsShowing(c.kind));
        EXPECT_EQ(w.calls, c.calls);
        // The flag outlives the close callback, so it can still be read once the video is gone.
        EXPECT_EQ(w.manager.IsGetReward(), c.rewarded);
        // The next video was asked for at once: it arrives on the very next frame.
        w.world.Frame();
        // Compared only after the extra frame, because the last expected line is the one for the
        // next video's load.
        EXPECT_EQ(w.DebugLines(), c.log);
        EXPECT_TRUE(c.kind == AD_TYPE::INTERSTITIAL ? w.manager.IsVideoReady()
                                                    : w.manager.IsRewardVideoReady());
    }
}

TEST(ADPluginManagerShow, RequestsThatCannotShowCallBackAtOnce)
{
    // Three reasons for a refusal. The first two stop the request before it is logged; the last is
    // found only after the manager has logged the request and stored its tag.
    enum class State
    {
        BEFORE_INITIALISATION,
        ADS_SWITCHED_OFF,
        NOTHING_LOADED,
    };
    struct Case
    {
        const char* name;
        AD_TYPE kind;
        State state;
        bool withClose;
        Lines log;
        // What ShowingAdsTag() returns after the refusal. It stays empty when the request is
        // turned away at the start, and is "tag_a" when the manager got as far as looking for a
        // video.
        std::string showingTag;
    };
    const Case cases[] = {
        {"interstitial before initialisation",
         AD_TYPE::INTERSTITIAL,
         State::BEFORE_INITIALISATION,
         true,
         {},
         ""},
        {"rewarded before initialisation", AD_TYPE::REWARD, State::BEFORE_INITIALISATION, true, {}, ""},
        {"interstitial with ads off", AD_TYPE::INTERSTITIAL, State::ADS_SWITCHED_OFF, true, {}, ""},
        {"rewarded with ads off", AD_TYPE::REWARD, State::ADS_SWITCHED_OFF, true, {}, ""},
        {"interstitial not loaded",
         AD_TYPE::INTERSTITIAL,
         State::NOTHING_LOADED,
         true,
         {"[AdPluginManager] Show Video! Tag:tag_a"},
         "tag_a"},
        {"rewarded not loaded",
         AD_TYPE::REWARD,
         State::NOTHING_LOADED,
         true,
         {"[AdPluginManager] Show Reward Video! Tag:tag_a"},
         "tag_a"},
        {"rewarded not loaded, no close callback",
         AD_TYPE::REWARD,
         State::NOTHING_LOADED,
         false,
         {"[AdPluginManager] Show Reward Video! Tag:tag_a"},
         "tag_a"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AdManagerWorld w;
        if (c.state == State::NOTHING_LOADED)
        {
            // Has to be set before Initialise(), which triggers the loads. Its two frames are
            // nowhere near 100 s, so the manager is initialised but has no video.
            w.network.Settings().loadLatency = 100.0;
        }
        if (c.state != State::BEFORE_INITIALISATION)
        {
            w.Initialise();
        }
        if (c.state == State::ADS_SWITCHED_OFF)
        {
            // Makes sure a video was ready, so the refusal that follows comes from switching ads
            // off and not from an empty stock.
            ASSERT_TRUE(w.manager.IsRewardVideoReady());
            w.manager.NotUseAD();
            // Switching off also takes back the inited state, although the SDK itself has
            // initialised, and hides the video that was loaded.
            EXPECT_FALSE(w.manager.IsInited());
            EXPECT_FALSE(w.manager.IsRewardVideoReady());
        }

        // No frame runs before the calls are compared, so the close callback must run inside the
        // request. The row without a close callback shows that an empty one is skipped.
        EXPECT_FALSE(w.Show(c.kind, "tag_a", c.withClose));
        EXPECT_EQ(w.calls, c.withClose ? Lines{"close tag_a unrewarded"} : Lines{});
        EXPECT_EQ(w.DebugLines(), c.log);
        EXPECT_EQ(w.manager.ShowingAdsTag(), c.showingTag);
        EXPECT_FALSE(w.IsShowing(c.kind));
        // One more frame would bring any display or second callback that the refused request had
        // left pending.
        w.world.Frame();
        EXPECT_FALSE(w.network.IsShowing());
        EXPECT_EQ(w.calls.size(), c.withClose ? 1u : 0u);
    }
}

TEST(ADPluginManagerShow, RewardFlagIsClearedByEveryInitialisedRequestOnly)
{
    AdManagerWorld w;
    w.Initialise();
    // Shows one rewarded video and watches it to the end, with no receive callback. The first
    // frame displays it; of the last two, the first delivers the reward and the close, and the
    // second can bring the reload if the latency is zero. An ASSERT failing in here leaves only
    // the lambda, not the test.
    const auto watch = [&](const char* _tag)
    {
        ASSERT_TRUE(w.manager.ShowRewardVideo(_tag, nullptr, w.Close()));
        w.world.Frame();
        ASSERT_TRUE(w.network.CompleteVideo());
        w.world.RunFrames(2);
    };
    watch("first");
    EXPECT_TRUE(w.manager.IsGetReward());

    // The video is used up and the reload still on its way: the request fails, and clears the flag.
    w.network.Settings().loadLatency = 1.0;
    // Plays the video that was loaded under the old zero latency. Only the reload requested at its
    // close takes the new 1 s, so nothing is ready right afterwards.
    watch("second");
    // The flag is cleared before the close callback runs: "third" is recorded as unrewarded
    // although "second" had just earned its reward.
    EXPECT_FALSE(w.manager.ShowRewardVideo("third", nullptr, w.Close()));
    EXPECT_FALSE(w.manager.IsGetReward());

    // 61 frames make about 1.017 s, enough for the reload with its latency of 1 s.
    w.world.RunFrames(61);
    watch("fourth");
    EXPECT_TRUE(w.manager.IsGetReward());
    // Switched off, the request never reaches the SDK and leaves the flag as it was.
    w.manager.NotUseAD();
    // Refused at the start, so the callback still sees the flag raised by "fourth" and records
    // "close fifth rewarded". A requester therefore cannot take a raised flag alone as proof that
    // its own video was watched.
    EXPECT_FALSE(w.manager.ShowRewardVideo("fifth", nullptr, w.Close()));
    EXPECT_EQ(w.calls, (Lines{"close first rewarded", "close second rewarded", "close third unrewarded",
                              "close fourth rewarded", "close fifth rewarded"}));
    // "third" and "fifth" both failed, but only "fifth" was refused before its tag could be
    // stored.
    EXPECT_EQ(w.manager.ShowingAdsTag(), "fourth");
}

TEST(ADPluginManagerShow, ResetCallBacksDropsTheStoredCallbacks)
{
    AdManagerWorld w;
    w.Initialise();
    ASSERT_TRUE(w.manager.ShowRewardVideo("tag_a", w.Receive(), w.Close()));
    // Dropped while the video is already accepted but not yet displayed, so the SDK's events
    // arrive later with no callbacks to run.
    w.manager.ResetCallBacks();
    w.world.Frame();
    ASSERT_TRUE(w.network.CompleteVideo());
    w.world.Frame();
    EXPECT_TRUE(w.calls.empty());
    // Only the requester's callbacks are gone. The manager still handles the reward and the close
    // itself, so the reward flag goes up and the show flag comes down.
    EXPECT_TRUE(w.manager.IsGetReward());
    EXPECT_FALSE(w.manager.IsShowRewardVideo());
}

// Passes every call on to the stand-in network and notes each load request in the list the requesters'
// callbacks write to, so a test sees which came first.
class LoadNotingSdk : public sdk::AdMediationSdk
{
public:
    // Keeps references to both arguments, so they must outlive this object's use. The manager
    // listens to this object's events and not to the network's, so an event left out of the relays
    // below would never reach it.
    LoadNotingSdk(sdk::LocalAdNetwork& _network, Lines& _calls) : m_Network(_network), m_Calls(_calls)
    {
        Relay(_network.SdkInitialized(), SdkInitialized());
        InterstitialEvents& interstitial = _network.Interstitial();
        Relay(interstitial.loaded, Interstitial().loaded);
        Relay(interstitial.loadFailed, Interstitial().loadFailed);
        Relay(interstitial.displayed, Interstitial().displayed);
        Relay(interstitial.displayFailed, Interstitial().displayFailed);
        Relay(interstitial.hidden, Interstitial().hidden);
        Relay(interstitial.clicked, Interstitial().clicked);
        RewardedEvents& rewarded = _network.Rewarded();
        Relay(rewarded.loaded, Rewarded().loaded);
        Relay(rewarded.loadFailed, Rewarded().loadFailed);
        Relay(rewarded.displayed, Rewarded().displayed);
        Relay(rewarded.displayFailed, Rewarded().displayFailed);
        Relay(rewarded.hidden, Rewarded().hidden);
        Relay(rewarded.clicked, Rewarded().clicked);
        Relay(rewarded.rewardReceived, Rewarded().rewardReceived);
    }

    // This and the other plain overrides only forward, so readiness and the display of videos stay
    // the network's business.
    void SetSdkKey(std::string _key) override { m_Network.SetSdkKey(std::move(_key)); }
    void InitializeSdk() override { m_Network.InitializeSdk(); }
    bool IsInitialized() const override { return m_Network.IsInitialized(); }
    void LoadInterstitial(const std::string& _adUnitId) override
    {
        // Noted before the call is forwarded, so the entry marks the moment of the request
        // whatever the network does with it.
        m_Calls.push_back("load interstitial");
        m_Network.LoadInterstitial(_adUnitId);
    }
    bool IsInterstitialReady(const std::string& _adUnitId) const override
    {
        return m_Network.IsInterstitialReady(_adUnitId);
    }
    void ShowInterstitial(const std::string& _adUnitId, const std::string& _placement) override
    {
        m_Network.ShowInterstitial(_adUnitId, _placement);
    }
    void LoadRewardedAd(const std::string& _adUnitId) override
    {
        m_Calls.push_back("load rewarded");
        m_Network.LoadRewardedAd(_adUnitId);
    }
    bool IsRewardedAdReady(const std::string& _adUnitId) const override
    {
        return m_Network.IsRewardedAdReady(_adUnitId);
    }
    void ShowRewardedAd(const std::string& _adUnitId, const std::string& _placement) override
    {
        m_Network.ShowRewardedAd(_adUnitId, _placement);
    }

private:
    // Both events must have the same argument types, so connecting, say, a loaded event to a
    // loadFailed event with other arguments does not compile.
    template <class... Args>
    static void Relay(engine::Event<Args...>& _from, engine::Event<Args...>& _to)
    {
        // The listener refers to an event inside this object and is not removed again, so this
        // object must exist for as long as the network raises events.
        _from.AddListener([&_to](Args... _args) { _to.Invoke(_args...); });
    }

    sdk::LocalAdNetwork& m_Network;
    Lines& m_Calls;
};

// A requester that opens a screen or asks for another video in its close callback finds the next video
// already on its way. The interstitial's show flag is down by then; the rewarded one's only drops after
// its close callback.
TEST(ADPluginManagerShow, TheNextVideoIsRequestedBeforeTheCloseCallbackRuns)
{
    struct Case
    {
        const char* name;
        AD_TYPE kind;
        bool watched;
        Lines calls;
    };
    // The order within each list is the point. The reward comes before the load request, since it
    // is its own event ahead of the close, and "load" has to stand before "close" in all four
    // rows. The suffix ", show flag up" is expected only for rewarded videos.
    const Case cases[] = {
        {"interstitial watched",
         AD_TYPE::INTERSTITIAL,
         true,
         {"load interstitial", "close tag_a unrewarded"}},
        {"interstitial closed early",
         AD_TYPE::INTERSTITIAL,
         false,
         {"load interstitial", "close tag_a unrewarded"}},
        {"rewarded watched",
         AD_TYPE::REWARD,
         true,
         {"receive tag_a", "load rewarded", "close tag_a rewarded, show flag up"}},
        {"rewarded closed early",
         AD_TYPE::REWARD,
         false,
         {"load rewarded", "close tag_a unrewarded, show flag up"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::ScopedLogCapture capture;
        // Declared before the wrapper and the world because both the wrapper and the manager's
        // callbacks write to it.
        Lines calls;
        // Outlives the world, whose manager listens to it until the world goes.
        std::unique_ptr<LoadNotingSdk> noting;
        engine::World world;
        sdk::LocalAdNetwork& network = sdk::LocalAdNetwork::For(world);
        network.Settings().initializeDelay = 0.0;
        network.Settings().loadLatency = 0.0;
        // The manager gets only a plain pointer to the wrapper, so it must exist before the
        // manager is created; ownership stays with this variable.
        noting = std::make_unique<LoadNotingSdk>(network, calls);
        ADPluginManager& manager =
            world.ActiveScene()
                .CreateObject("ADPluginManager")
                .AddComponent<ADPluginManager>(SDK_KEY, INTERSTITIAL_UNIT, REWARD_UNIT, noting.get());
        manager.InitalizeAdManager(nullptr);
        world.RunFrames(2);
        // Confirms that the manager really goes through the wrapper. Without this, a missing load
        // entry further down could not be told from a wrapper that was bypassed.
        ASSERT_EQ(calls, (Lines{"load interstitial", "load rewarded"}));
        // Removes the two initial requests, so that a "load" entry from here on can only be the
        // one for the next video.
        calls.clear();

        const auto close = [&](const std::string& _tag)
        {
            // Both flags are read inside the callback, which is the only moment at which the two
            // kinds differ.
            const bool showing = c.kind == AD_TYPE::INTERSTITIAL ? manager.IsShowInterstitialVideo()
                                                                 : manager.IsShowRewardVideo();
            calls.push_back("close " + _tag + (manager.IsGetReward() ? " rewarded" : " unrewarded") +
                            (showing ? ", show flag up" : ""));
        };
        const auto receive = [&](const std::string& _tag) { calls.push_back("receive " + _tag); };
        ASSERT_TRUE(c.kind == AD_TYPE::INTERSTITIAL ? manager.ShowVideo("tag_a", close)
                                                    : manager.ShowRewardVideo("tag_a", receive, close));
        world.Frame();
        ASSERT_TRUE(c.watched ? network.CompleteVideo() : network.CloseEarly());
        // A single frame has to deliver the reward if there is one, the load request and the close
        // callback, in the order the row lists.
        world.Frame();
        EXPECT_EQ(calls, c.calls);
        // By the end of the frame the rewarded flag has dropped as well.
        EXPECT_FALSE(c.kind == AD_TYPE::INTERSTITIAL ? manager.IsShowInterstitialVideo()
                                                     : manager.IsShowRewardVideo());
    }
}

// ---- load retries ----------------------------------------------------------------------------

TEST(ADPluginManagerRetry, FailedLoadsAreRetriedEveryThreeSecondsUntilOneFills)
{
    struct Case
    {
        AD_TYPE kind;
        std::string failedLine;
        std::string loadedLine;
    };
    const Case cases[] = {
        {AD_TYPE::INTERSTITIAL, "Interstitial Failed! AdUnitID:" + INTERSTITIAL_UNIT + " ErrorCode:204",
         "Interstitial Loaded! AdUnitID:" + INTERSTITIAL_UNIT},
        {AD_TYPE::REWARD, "Reward Failed! AdUnitID:" + REWARD_UNIT + " ErrorCode:204",
         "Reward Loaded! AdUnitID:" + REWARD_UNIT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(KindName(c.kind));
        AdManagerWorld w;
        std::vector<double> failures;
        // Notes the game time of each failure and ignores the event's arguments. It listens on the
        // network beside the manager's own handler, so the times do not depend on what the manager
        // logs.
        const auto note = [&](const std::string&, const sdk::AdError&)
        { failures.push_back(w.world.Time().timeAsDouble); };
        if (c.kind == AD_TYPE::INTERSTITIAL)
        {
            w.network.Interstitial().loadFailed.AddListener(note);
        }
        else
        {
            w.network.Rewarded().loadFailed.AddListener(note);
        }
        // Counts whole lines that match exactly, so the other kind's failures, which happen at the
        // same time, are left out.
        const auto count = [&](const std::string& _line)
        {
            const Lines lines = w.DebugLines();
            return std::count(lines.begin(), lines.end(), _line);
        };
        // Makes the loads of both kinds fail; each row looks only at its own kind.
        w.network.Settings().fillRate = 0.0;
        w.manager.InitalizeAdManager(nullptr);

        // 600 frames are 10 s. Tries at about 0, 3, 6 and 9 s fit in, and the next would come at
        // about 12 s, hence four failures.
        w.world.RunFrames(600);
        // The first try comes right after initialisation, then one every 3 s (plus the frame the network
        // takes to answer).
        ASSERT_EQ(failures.size(), 4u);
        EXPECT_EQ(count(c.failedLine), 4);
        for (std::size_t i = 1; i < failures.size(); ++i)
        {
            const double gap = failures[i] - failures[i - 1];
            // The lower bound allows only for rounding in the summed frame times. The upper one
            // adds two frames, giving about 3.033 s, which a second retry timer or a drifting one
            // would miss.
            EXPECT_GE(gap, 3.0 - 1e-6);
            EXPECT_LE(gap, 3.0 + 2.0 / 60.0);
        }

        w.network.Settings().fillRate = 1.0;
        // The retry that is still pending at about 12 s now fills. The rest of these 10 s would
        // show any further attempt, so exactly one loaded line means that the retries stop once a
        // video has arrived.
        w.world.RunFrames(600);
        EXPECT_EQ(failures.size(), 4u);
        EXPECT_EQ(count(c.loadedLine), 1);
        EXPECT_TRUE(c.kind == AD_TYPE::INTERSTITIAL ? w.manager.IsVideoReady()
                                                    : w.manager.IsRewardVideoReady());
    }
}

TEST(ADPluginManagerRetry, OneFailedLoadIsRetriedOnce)
{
    AdManagerWorld w;
    w.Initialise();
    // Watched to the end, the reload fails once and is tried again 3 s later.
    ASSERT_TRUE(w.manager.ShowVideo("tag_a", nullptr));
    w.world.Frame();
    // Set while the video is on screen, so it hits the reload requested at the close. Only that
    // one load fails, which leaves the retry free to succeed.
    w.network.FailNextLoad(-5);
    ASSERT_TRUE(w.network.CompleteVideo());
    // The first frame handles the close and asks for the reload, the second brings its failure.
    w.world.RunFrames(2);
    EXPECT_TRUE(w.capture->Contains("Interstitial Failed! AdUnitID:" + INTERSTITIAL_UNIT + " ErrorCode:-5"));
    EXPECT_FALSE(w.manager.IsVideoReady());
    // 179 frames are about 2.983 s after the failure, just too early for the retry.
    w.world.RunFrames(179);
    EXPECT_FALSE(w.manager.IsVideoReady());
    // 181 frames are about 3.017 s: the retry goes out once 3 s have passed, and its answer comes
    // with the following frame.
    w.world.RunFrames(2);
    EXPECT_TRUE(w.manager.IsVideoReady());
    EXPECT_EQ(w.DebugLines().back(), "Interstitial Loaded! AdUnitID:" + INTERSTITIAL_UNIT);
}

// ---- events ----------------------------------------------------------------------------------

TEST(ADPluginManagerEvents, ClicksAndDisplaysAreRaisedWithTheKindAndTag)
{
    struct Case
    {
        AD_TYPE kind;
        const char* tag;
        std::string clickedLine;
    };
    const Case cases[] = {
        {AD_TYPE::INTERSTITIAL, AdsTag::INTERSTITIAL_STAGE_CLEAR,
         "Interstitial Clicked! AdUnitID:" + INTERSTITIAL_UNIT},
        {AD_TYPE::REWARD, AdsTag::REWARD_BACK_UNIT, "Reward Clicked! AdUnitID:" + REWARD_UNIT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(KindName(c.kind));
        AdManagerWorld w;
        Lines shows;
        Lines clicks;
        // The show and the click event pass the same arguments, so one maker serves both. An entry
        // is the kind's number, a blank and the tag, which checks both arguments in one
        // comparison.
        const auto record = [](Lines& _into)
        {
            return [&_into](AD_TYPE _kind, const std::string& _tag)
            { _into.push_back(std::to_string(static_cast<int>(_kind)) + " " + _tag); };
        };
        w.manager.onAdsShowEvent.AddListener(record(shows));
        w.manager.onAdsClickEvent.AddListener(record(clicks));
        w.Initialise();

        ASSERT_TRUE(w.Show(c.kind, c.tag));
        // Accepting the request raises nothing; the event belongs to the moment the video is
        // displayed.
        EXPECT_TRUE(shows.empty());
        w.world.Frame();
        const std::string expected = std::to_string(static_cast<int>(c.kind)) + " " + c.tag;
        EXPECT_EQ(shows, Lines{expected});
        ASSERT_TRUE(w.network.ClickAd());
        // Two clicks within one frame must both be reported, not merged into one.
        ASSERT_TRUE(w.network.ClickAd());
        w.world.Frame();
        EXPECT_EQ(clicks, (Lines{expected, expected}));
        EXPECT_EQ(w.DebugLines().back(), c.clickedLine);
        ASSERT_TRUE(w.network.CloseEarly());
        w.world.RunFrames(3);
        // Closing the video and loading the next one add no further show or click.
        EXPECT_EQ(shows.size(), 1u);
        EXPECT_EQ(clicks.size(), 2u);
    }
}

TEST(ADPluginManagerEvents, InterstitialReadyIsRaisedAtTheFirstLoadOnly)
{
    AdManagerWorld w;
    int ready = 0;
    // The event sits behind a pointer that is set only until the first interstitial has loaded, so
    // code that subscribes later has to check it for null first.
    ASSERT_NE(w.manager.onInterstitialVideoReadyEvent, nullptr);
    w.manager.onInterstitialVideoReadyEvent->AddListener([&] { ++ready; });
    w.Initialise();
    EXPECT_EQ(ready, 1);
    // Raised once and then dropped together with its listeners, which is how later loads stay
    // silent.
    EXPECT_EQ(w.manager.onInterstitialVideoReadyEvent, nullptr);

    ASSERT_TRUE(w.manager.ShowVideo("tag_a", nullptr));
    w.world.Frame();
    ASSERT_TRUE(w.network.CompleteVideo());
    w.world.RunFrames(2);
    // Initialise() emptied the log, so this line belongs to the second load. It proves that the
    // count of 1 is not just due to the load never happening.
    EXPECT_TRUE(w.capture->Contains("Interstitial Loaded! AdUnitID:" + INTERSTITIAL_UNIT));
    EXPECT_EQ(ready, 1);
}

TEST(ADPluginManagerEvents, RewardReadyListenersHearOneLoadAuthoredOnesEvery)
{
    AdManagerWorld w;
    int authored = 0;
    int first = 0;
    int second = 0;
    // An authored listener stays attached after a load, while one added with AddListener is
    // removed once it has been called.
    w.manager.onRewardVideoReadyEvent.AddAuthoredListener([&] { ++authored; });
    w.manager.onRewardVideoReadyEvent.AddListener([&] { ++first; });
    w.Initialise();
    EXPECT_EQ(authored, 1);
    EXPECT_EQ(first, 1);
    // Two were attached before the load; the one left is the authored one.
    EXPECT_EQ(w.manager.onRewardVideoReadyEvent.ListenerCount(), 1);

    // Added between the two loads, so it must hear the second load only, while the authored
    // listener hears both.
    w.manager.onRewardVideoReadyEvent.AddListener([&] { ++second; });
    ASSERT_TRUE(w.manager.ShowRewardVideo("tag_a", nullptr, nullptr));
    w.world.Frame();
    ASSERT_TRUE(w.network.CompleteVideo());
    w.world.RunFrames(2);
    EXPECT_EQ(authored, 2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

// ---- one manager for the whole run -----------------------------------------------------------

TEST(ADPluginManagerInstance, TheFirstManagerSurvivesScenesAndLaterOnesRemoveThemselves)
{
    engine::ScopedLogCapture capture;
    engine::World world;
    sdk::LocalAdNetwork& network = sdk::LocalAdNetwork::For(world);
    network.Settings().initializeDelay = 0.0;
    network.Settings().loadLatency = 0.0;
    int firstAutoInit = 0;
    int laterAutoInit = 0;
    // Each scene brings its own manager, as a scene with one placed in it would. The extra copy
    // still exists while the scene is being built, so the listener can be attached, but it must be
    // gone before its auto-init event would be raised.
    const auto buildScene = [&](engine::Scene& _scene)
    {
        ADPluginManager& later = _scene.CreateObject("ADPluginManager")
                                     .AddComponent<ADPluginManager>(SDK_KEY, INTERSTITIAL_UNIT, REWARD_UNIT);
        later.onAutoInitBeforeEvent.AddAuthoredListener([&] { ++laterAutoInit; });
    };
    world.RegisterScene("00_Logo", buildScene);
    world.RegisterScene("01_Main", buildScene);
    ADPluginManager& first = world.ActiveScene()
                                 .CreateObject("ADPluginManager")
                                 .AddComponent<ADPluginManager>(SDK_KEY, INTERSTITIAL_UNIT, REWARD_UNIT);
    first.onAutoInitBeforeEvent.AddAuthoredListener([&] { ++firstAutoInit; });
    // A reference that follows the object's life: comparing its Get() with the address shows
    // whether the first manager is still alive.
    const engine::Ref<ADPluginManager> firstRef(first);
    // Both hold before any frame has run, so the manager registers itself and moves to the
    // persistent scene as soon as it is added.
    EXPECT_EQ(ADPluginManager::Instance, &first);
    EXPECT_EQ(&first.GetScene(), &world.PersistentScene());
    world.Frame();
    EXPECT_EQ(firstAutoInit, 1);
    first.InitalizeAdManager(nullptr);

    // 01_Main comes up twice, so returning to a scene seen before is covered as well as entering a
    // new one.
    for (const char* scene : {"01_Main", "00_Logo", "01_Main"})
    {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(world.LoadScene(scene));
        // Gives the new scene's manager time to find the first one and remove itself; after that
        // the scene must no longer hold an object of that name.
        world.RunFrames(2);
        EXPECT_EQ(world.ActiveScene().Find("ADPluginManager"), nullptr);
        ASSERT_EQ(firstRef.Get(), &first);
        EXPECT_EQ(ADPluginManager::Instance, &first);
    }
    EXPECT_EQ(firstAutoInit, 1);
    EXPECT_EQ(laterAutoInit, 0);
    // The removed copies never reached the SDK, and the first manager still works.
    EXPECT_EQ(network.Interstitial().loaded.ListenerCount(), 1);
    EXPECT_TRUE(first.IsVideoReady());
    EXPECT_TRUE(first.ShowVideo("tag_a", nullptr));
}

TEST(ADPluginManagerInstance, ARemovedManagerHearsNothingMoreFromTheSdk)
{
    AdManagerWorld w;
    w.Initialise();
    // Keeps a receive callback pending, so a reward that still reached the removed manager would
    // show up in calls.
    ASSERT_TRUE(w.manager.ShowRewardVideo("tag_a", w.Receive(), nullptr));
    w.world.Frame();
    w.network.Settings().fillRate = 0.0;
    // The removal is completed by the frame that follows, which is why the checks come after it.
    w.manager.GetSceneObject().Destroy();
    w.world.Frame();
    EXPECT_EQ(ADPluginManager::Instance, nullptr);
    // Listeners left on the network would call into a destroyed manager at the next event.
    EXPECT_EQ(w.network.Rewarded().rewardReceived.ListenerCount(), 0);
    EXPECT_EQ(w.network.SdkInitialized().ListenerCount(), 0);

    // The video still ends, and loads would fail and be retried, but nothing reaches the manager.
    w.capture.Sink().Clear();
    ASSERT_TRUE(w.network.CompleteVideo());
    // 300 frames are 5 s, longer than the 3 s between retries, so a timer that was still running
    // would have fired.
    w.world.RunFrames(300);
    // Asked of the network directly, since no manager is left to do it. With a fill rate of 0 the
    // load fails, and a handler still attached would log that and try again.
    w.network.LoadInterstitial(INTERSTITIAL_UNIT);
    w.world.RunFrames(300);
    EXPECT_TRUE(w.calls.empty());
    EXPECT_TRUE(w.DebugLines().empty());
}

}  // namespace
