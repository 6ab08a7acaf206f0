// The stand-in ad network's requests: initialisation and load timing, fill rate and injected load
// failures, refused shows, and callbacks that always come on a later frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ad_test_world.h"
#include "engine/core/behaviour.h"
#include "engine/core/log_sinks.h"

namespace
{

using adtest::AdWorld;
using adtest::INTERSTITIAL_UNIT;
using adtest::REWARDED_UNIT;
using Lines = std::vector<std::string>;

// Each case fixes a delay and the exact frame its callback is due, then looks one frame before and
// on that frame. A callback that comes early fails the empty-journal check, and one that comes
// late fails the comparison after the last frame.
TEST(LocalAdNetworkRequests, InitialisationAndLoadsCompleteAfterTheirDelayAndNotBefore)
{
    struct Case
    {
        const char* name;
        double delay;
        int frames;  // at 1/60 s
        std::function<void(AdWorld&)> prepare;
        std::function<void(AdWorld&)> request;
        Lines expected;
    };
    // The frame counts follow from the delays at 60 frames a second: 1.0 s is 60 frames, 0.5 s is
    // 30 and 2.0 s is 120. A changed delay needs its count changed with it.
    const Case cases[] = {
        {"initialise",
         1.0,
         60,
         [](AdWorld&) {},
         [](AdWorld& _w) { _w.network.InitializeSdk(); },
         {"init DOES_NOT_APPLY"}},
        {"load interstitial",
         0.5,
         30,
         [](AdWorld& _w) { _w.Initialise(); },
         [](AdWorld& _w) { _w.network.LoadInterstitial(INTERSTITIAL_UNIT); },
         {"I.loaded " + INTERSTITIAL_UNIT}},
        {"load rewarded",
         2.0,
         120,
         [](AdWorld& _w) { _w.Initialise(); },
         [](AdWorld& _w) { _w.network.LoadRewardedAd(REWARDED_UNIT); },
         {"R.loaded " + REWARDED_UNIT}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AdWorld w;
        // Preparation runs before the delays are set, so the initialisation in the load cases
        // keeps the timing AdWorld gives it and only the request under test is slowed.
        c.prepare(w);
        // Both delays get the case's value, so the loop need not know whether the case initialises
        // or loads.
        w.network.Settings().initializeDelay = c.delay;
        w.network.Settings().loadLatency = c.delay;
        c.request(w);
        // For the 0.5 s load this runs 29 frames, about 0.483 s, and nothing may have been
        // reported or become ready. The single frame afterwards reaches 0.5 s and must bring the
        // callback.
        w.world.RunFrames(c.frames - 1);
        EXPECT_TRUE(w.Take().empty());
        EXPECT_FALSE(w.network.IsInterstitialReady(INTERSTITIAL_UNIT) ||
                     w.network.IsRewardedAdReady(REWARDED_UNIT));
        w.world.Frame();
        EXPECT_EQ(w.Take(), c.expected);
        EXPECT_TRUE(w.network.IsInitialized());
    }
}

// The journal is read only at the end, after two waits of 120 frames, so an extra report caused by
// either repeated call would show up as a second line.
TEST(LocalAdNetworkRequests, InitialisationReportsTheConsentStateOnceOnly)
{
    AdWorld w;
    w.network.Settings().consentDialogState = sdk::ConsentDialogState::APPLIES;
    w.network.SetSdkKey("key_0123");
    w.network.InitializeSdk();
    EXPECT_FALSE(w.network.IsInitialized());
    w.network.InitializeSdk();  // again while initialising
    w.world.RunFrames(120);
    w.network.InitializeSdk();  // and once initialised
    w.world.RunFrames(120);
    EXPECT_EQ(w.Take(), Lines{"init APPLIES"});
    EXPECT_EQ(w.network.SdkKey(), "key_0123");
}

// Runs one load per fresh ad unit and returns the outcomes: 'L' loaded, 'F' failed with no fill.
std::string LoadOutcomes(double _fillRate, std::uint64_t _seed, int _loads)
{
    AdWorld w;
    w.Initialise();
    w.network.Settings().fillRate = _fillRate;
    // Seeding comes after initialisation and right before the first load, so the sequence of draws
    // starts at the same point on every call with the same seed.
    w.network.SeedFill(_seed);
    std::string outcomes;
    for (int i = 0; i < _loads; ++i)
    {
        // A unit that is already ready answers a new load with loaded again, which would hide the
        // fill draw. A new id for each load makes every letter in the result stand for one draw.
        const std::string unit = "unit-" + std::to_string(i);
        w.network.LoadInterstitial(unit);
        w.world.Frame();
        const Lines lines = w.Take();
        if (lines == Lines{"I.loaded " + unit})
        {
            // The letter needs the callback and the ready state to agree. A loaded unit that is
            // not ready, a failed unit that is ready, or any other set of journal lines becomes
            // '?', which the caller searches for.
            outcomes += w.network.IsInterstitialReady(unit) ? 'L' : '?';
        }
        else if (lines == Lines{"I.loadFailed " + unit + " 204 No fill"})
        {
            outcomes += w.network.IsInterstitialReady(unit) ? '?' : 'F';
        }
        else
        {
            outcomes += '?';
        }
    }
    return outcomes;
}

TEST(LocalAdNetworkRequests, LoadsFillByTheFillRateAndASeedRepeatsTheDraws)
{
    struct Case
    {
        double fillRate;
        int minimumFilled;
        int maximumFilled;
    };
    // Rates 1.0 and 0.0 must be exact. The others get wide bands around the expected count of 60
    // loads: 0.5 expects 30 and accepts 15 to 45, 0.9 expects 54 and accepts 45 to 60. The fixed
    // seed keeps the count the same from run to run.
    const Case cases[] = {{1.0, 60, 60}, {0.0, 0, 0}, {0.5, 15, 45}, {0.9, 45, 60}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("fill rate " + std::to_string(c.fillRate));
        const std::string outcomes = LoadOutcomes(c.fillRate, 7, 60);
        EXPECT_EQ(outcomes.find('?'), std::string::npos) << outcomes;
        const auto filled = std::count(outcomes.begin(), outcomes.end(), 'L');
        EXPECT_GE(filled, c.minimumFilled) << outcomes;
        EXPECT_LE(filled, c.maximumFilled) << outcomes;
        // The second call builds its own AdWorld, so equal strings show that the outcomes depend
        // on the rate and the seed and carry nothing over from an earlier network.
        EXPECT_EQ(LoadOutcomes(c.fillRate, 7, 60), outcomes);
    }
    EXPECT_NE(LoadOutcomes(0.5, 7, 60), LoadOutcomes(0.5, 8, 60));
}

TEST(LocalAdNetworkRequests, FailedLoadsCarryTheirErrorAndLeaveTheUnitUnready)
{
    struct Case
    {
        const char* name;
        bool initialise;
        std::function<void(sdk::LocalAdNetwork&)> inject;
        std::string expected;
    };
    // The expected text is the tail of the journal line, code then message. FailNextLoad without
    // an argument gives 204, and a code passed in is reported as given, here 503 with a generic
    // message.
    const Case cases[] = {
        {"no fill", true, [](sdk::LocalAdNetwork& _n) { _n.FailNextLoad(); }, " 204 No fill"},
        {"network error", true, [](sdk::LocalAdNetwork& _n) { _n.FailNextLoad(503); }, " 503 Unknown error"},
        {"before initialisation", false, [](sdk::LocalAdNetwork&) {}, " -1 SDK not initialised"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AdWorld w;
        // With no latency the answer is due on the very next frame, so one Frame call after each
        // load is enough.
        w.network.Settings().loadLatency = 0.0;
        if (c.initialise)
        {
            w.Initialise();
        }
        c.inject(w.network);
        w.network.LoadRewardedAd(REWARDED_UNIT);
        w.world.Frame();
        EXPECT_EQ(w.Take(), Lines{"R.loadFailed " + REWARDED_UNIT + c.expected});
        EXPECT_FALSE(w.network.IsRewardedAdReady(REWARDED_UNIT));
        // The uninitialised case stops here, since its network is still not initialised and
        // another load could not succeed.
        if (c.initialise)
        {
            // The injected failure was for one load only.
            w.network.LoadRewardedAd(REWARDED_UNIT);
            w.world.Frame();
            EXPECT_EQ(w.Take(), Lines{"R.loaded " + REWARDED_UNIT});
            EXPECT_TRUE(w.network.IsRewardedAdReady(REWARDED_UNIT));
        }
    }
}

TEST(LocalAdNetworkRequests, ALoadInFlightIsAnsweredOnceAndAReadyUnitReportsLoadedAgain)
{
    AdWorld w;
    w.Initialise();
    w.network.Settings().loadLatency = 0.5;
    w.network.LoadInterstitial(INTERSTITIAL_UNIT);
    w.world.RunFrames(10);
    // This second request comes 10 frames into a 30-frame load. If it started a load of its own,
    // that one would answer at frame 40, so the 60 further frames are long enough to catch a
    // duplicate.
    w.network.LoadInterstitial(INTERSTITIAL_UNIT);
    w.world.RunFrames(60);
    EXPECT_EQ(w.Take(), Lines{"I.loaded " + INTERSTITIAL_UNIT});
    // Interstitial and rewarded units are separate even under the same id.
    EXPECT_FALSE(w.network.IsRewardedAdReady(INTERSTITIAL_UNIT));

    // The latency is still 0.5 s, yet the answer is expected after one frame instead of 30: a
    // ready unit is reported at once without waiting for a new load.
    w.network.LoadInterstitial(INTERSTITIAL_UNIT);
    w.world.Frame();
    EXPECT_EQ(w.Take(), Lines{"I.loaded " + INTERSTITIAL_UNIT});
    EXPECT_TRUE(w.network.IsInterstitialReady(INTERSTITIAL_UNIT));
}

TEST(LocalAdNetworkRequests, RefusedShowsReportDisplayFailedAndShowNothing)
{
    struct Case
    {
        const char* name;
        std::function<void(AdWorld&)> prepare;
        int code;
    };
    // Every prepare step must leave the journal empty, because the check below expects the refusal
    // to be the only line.
    const Case cases[] = {
        {"not initialised", [](AdWorld&) {}, sdk::AdError::NOT_INITIALIZED},
        {"nothing loaded", [](AdWorld& _w) { _w.Initialise(); }, sdk::AdError::NOT_READY},
        {"used up by the previous show",
         [](AdWorld& _w)
         {
             // A full show is played through here: one frame to display it, then one to deliver
             // the callbacks of the completed video. Take then drops those lines, leaving a unit
             // whose ad is spent.
             _w.InitialiseAndLoad();
             _w.network.ShowRewardedAd(REWARDED_UNIT, "first");
             _w.world.Frame();
             _w.network.CompleteVideo();
             _w.world.Frame();
             _w.Take();
         },
         sdk::AdError::NOT_READY},
        {"another ad on screen",
         [](AdWorld& _w)
         {
             // Both units are loaded, so the rewarded ad itself is available and the refusal can
             // only come from the interstitial occupying the screen.
             _w.InitialiseAndLoad();
             _w.network.ShowInterstitial(INTERSTITIAL_UNIT, "interstitial_stage_clear");
             _w.world.Frame();
             _w.Take();
         },
         sdk::AdError::ALREADY_SHOWING},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AdWorld w;
        c.prepare(w);
        // Read before the refused show, this is true only in the last case. The checks at the end
        // then demand that the refusal neither opens an ad nor closes the one already up.
        const bool interstitialWasUp = w.network.IsAdOnScreen();
        w.network.ShowRewardedAd(REWARDED_UNIT, "reward_get_bonus");
        w.world.RunFrames(2);
        EXPECT_EQ(w.Take(), Lines{"R.displayFailed " + REWARDED_UNIT + " " + std::to_string(c.code) +
                                  " reward_get_bonus"});
        // Only an interstitial that was already up may be on screen.
        EXPECT_EQ(w.network.IsAdOnScreen(), interstitialWasUp);
        EXPECT_EQ(w.network.Overlay().IsOpen(), interstitialWasUp);
    }
}

// The ad is spent as soon as the show is requested, before the failure is reported, so the unit
// has to be loaded again. The second show then succeeds, which proves the injected failure did not
// stick.
TEST(LocalAdNetworkRequests, AnInjectedDisplayFailureUsesUpTheAdAndIsOneShot)
{
    AdWorld w;
    w.InitialiseAndLoad();
    w.network.FailNextDisplay();
    w.network.ShowInterstitial(INTERSTITIAL_UNIT, "interstitial_stage_clear");
    EXPECT_FALSE(w.network.IsInterstitialReady(INTERSTITIAL_UNIT));
    w.world.RunFrames(2);
    EXPECT_EQ(w.Take(), Lines{"I.displayFailed " + INTERSTITIAL_UNIT + " -4 interstitial_stage_clear"});
    EXPECT_FALSE(w.network.Overlay().IsOpen());
    EXPECT_FALSE(w.network.IsShowing());

    // The order matters: the first frame delivers loaded and makes the unit showable, the second
    // delivers displayed. Take then returns both lines together.
    w.network.LoadInterstitial(INTERSTITIAL_UNIT);
    w.world.Frame();
    w.network.ShowInterstitial(INTERSTITIAL_UNIT, "interstitial_stage_clear");
    w.world.Frame();
    EXPECT_EQ(w.Take(), (Lines{"I.loaded " + INTERSTITIAL_UNIT,
                               "I.displayed " + INTERSTITIAL_UNIT + " interstitial_stage_clear"}));
    EXPECT_TRUE(w.network.Overlay().IsOpen());
}

// Calls its request in its first Update and notes that frame.
class Requester : public engine::Behaviour
{
public:
    explicit Requester(std::function<void()> _request) : m_Request(std::move(_request)) {}
    // Stays 0 until the request has been made, so a test can tell an Update that never ran from a
    // real frame number.
    int requestFrame = 0;

    void Update() override
    {
        if (m_Request)
        {
            requestFrame = Time().frameCount;
            // The member is emptied before the call runs, so the request is made once even if the
            // call leads back into Update. Later frames find it empty and do nothing.
            std::exchange(m_Request, nullptr)();
        }
    }

private:
    std::function<void()> m_Request;
};

TEST(LocalAdNetworkRequests, CallbacksComeOnTheFrameAfterTheirCauseNeverInsideIt)
{
    AdWorld w;
    w.Initialise();
    w.network.Settings().loadLatency = 0.0;

    // Between frames.
    const int frameBefore = w.world.Time().frameCount;
    w.network.LoadInterstitial(INTERSTITIAL_UNIT);
    // Nothing has been loaded for this unit, so the show is refused with -2. The refusal too must
    // wait for the next frame, which is why the journal is still empty right after the call.
    w.network.ShowRewardedAd(REWARDED_UNIT, "early");
    EXPECT_TRUE(w.journal.empty());
    w.world.Frame();
    EXPECT_EQ(w.journal,
              (Lines{"I.loaded " + INTERSTITIAL_UNIT, "R.displayFailed " + REWARDED_UNIT + " -2 early"}));
    EXPECT_EQ(w.journalFrames, (std::vector<int>{frameBefore + 1, frameBefore + 1}));
    // Take has to clear the recorded frames along with the lines, as the last comparison expects
    // just the two entries made by the second half.
    w.Take();

    // From a behaviour's Update: not later in the same frame, but on the next one.
    Requester& requester = w.world.ActiveScene()
                               .CreateObject("Requester")
                               .AddComponent<Requester>(
                                   [&w]
                                   {
                                       w.network.LoadRewardedAd(REWARDED_UNIT);
                                       // The interstitial loaded in the first half is still
                                       // unused, so this show is accepted. Its displayed line
                                       // follows the rewarded loaded line, in the order of the
                                       // requests.
                                       w.network.ShowInterstitial(INTERSTITIAL_UNIT, "from_update");
                                   });
    // Three frames leave room for the first Update, for the callbacks one frame later, and for a
    // spare frame in which a repeated callback would show.
    w.world.RunFrames(3);
    // Without this guard an Update that never ran would leave 0 and make the frame comparison
    // below misleading.
    ASSERT_GT(requester.requestFrame, 0);
    EXPECT_EQ(w.journal,
              (Lines{"R.loaded " + REWARDED_UNIT, "I.displayed " + INTERSTITIAL_UNIT + " from_update"}));
    EXPECT_EQ(w.journalFrames, (std::vector<int>{requester.requestFrame + 1, requester.requestFrame + 1}));
}

TEST(LocalAdNetworkRequests, PlayerActionsWithNoAdOnScreenAreRefused)
{
    AdWorld w;
    w.InitialiseAndLoad();
    w.network.ShowRewardedAd(REWARDED_UNIT, "reward_get_bonus");  // accepted, on screen next frame
    engine::ScopedLogCapture capture;
    // No frame has run since the show was accepted, so the ad is pending but not yet up. The
    // refused actions must leave it untouched: the next frame still displays it.
    EXPECT_FALSE(w.network.CompleteVideo());
    EXPECT_FALSE(w.network.CloseEarly());
    EXPECT_FALSE(w.network.ClickAd());
    EXPECT_TRUE(capture->Contains("LocalAdNetwork.CompleteVideo: no ad on screen"));
    EXPECT_TRUE(capture->Contains("LocalAdNetwork.ClickAd: no ad on screen"));
    w.world.Frame();
    EXPECT_EQ(w.Take(), Lines{"R.displayed " + REWARDED_UNIT + " reward_get_bonus"});
    EXPECT_TRUE(w.network.IsAdOnScreen());
}

}  // namespace
