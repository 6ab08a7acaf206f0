// The stand-in ad network's videos: the overlay over the whole UI, the countdown, the reward that comes
// before hidden only when watched to the end, clicks, the interstitial's delayed close button, and a
// video that plays on across a scene load.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ad_test_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/image.h"

namespace
{

using adtest::AdWorld;
using adtest::INTERSTITIAL_UNIT;
using adtest::REWARDED_UNIT;
using Lines = std::vector<std::string>;

// Bounds the loops that wait on the ad. 1000 frames are about 16.7 s, far beyond a 5 s video of
// 300 frames, so a video that never ends fails a check instead of hanging the run.
constexpr int MAX_FRAMES = 1000;

TEST(LocalAdNetworkVideo, ARewardedVideoWatchedToTheEndCountsDownThenRewardsBeforeHiding)
{
    AdWorld w;
    w.InitialiseAndLoad();
    w.network.ShowRewardedAd(REWARDED_UNIT, "reward_get_bonus");
    // An accepted show takes effect in two stages: the network counts as showing and the ad is
    // spent at once, while the overlay opens on the next frame.
    EXPECT_TRUE(w.network.IsShowing());
    EXPECT_FALSE(w.network.Overlay().IsOpen());
    EXPECT_FALSE(w.network.IsRewardedAdReady(REWARDED_UNIT));

    w.world.Frame();
    EXPECT_EQ(w.Take(), Lines{"R.displayed " + REWARDED_UNIT + " reward_get_bonus"});
    ASSERT_TRUE(w.network.Overlay().IsOpen());
    EXPECT_EQ(w.network.Overlay().TitleText()->GetText(), "Ad");
    // Taken after the frame that displays the ad, so the measured time covers the playing video
    // only and not the wait for the overlay.
    const double start = w.Now();

    Lines countdown{w.CountdownText()};
    int frames = 0;
    while (w.network.IsShowing() && frames < MAX_FRAMES)
    {
        w.world.Frame();
        ++frames;
        // No callback may come while the video plays, nor on the frame it ends. The failure
        // message reads the journal's first entry, which is fine because gtest evaluates the
        // streamed text only when the check fails, and then the journal is not empty.
        EXPECT_TRUE(w.journal.empty()) << "at " << w.Now() - start << " s: " << w.journal.front();
        // Whether the overlay is open is tested first, because the last frame of the loop closes
        // it and there is no countdown left to read. Only changes of text are kept, so 300 frames
        // shrink to five entries.
        if (w.network.Overlay().IsOpen() && w.CountdownText() != countdown.back())
        {
            countdown.push_back(w.CountdownText());
        }
    }
    // The remaining seconds are rounded up: 5.0 s left reads 5, 4.2 s also reads 5, and 0.5 s
    // reads 1. Hence there is no "Ad 0" before the overlay closes.
    EXPECT_EQ(countdown, (Lines{"Ad 5", "Ad 4", "Ad 3", "Ad 2", "Ad 1"}));
    // The tolerance absorbs the rounding that builds up when 300 steps of 1/60 s are added
    // together.
    EXPECT_NEAR(w.Now() - start, 5.0, 1e-6);
    EXPECT_FALSE(w.network.Overlay().IsOpen());

    w.world.Frame();
    EXPECT_EQ(w.Take(), (Lines{"R.reward " + REWARDED_UNIT + " Coins 100",
                               "R.hidden " + REWARDED_UNIT + " reward_get_bonus"}));
    EXPECT_FALSE(w.network.IsRewardedAdReady(REWARDED_UNIT));
}

TEST(LocalAdNetworkVideo, ARewardedVideoClosedEarlyHidesWithoutReward)
{
    struct Case
    {
        const char* name;
        std::function<void(AdWorld&)> close;
    };
    const Case cases[] = {
        {"close button", [](AdWorld& _w) { _w.Tap(_w.CloseButtonCentre()); }},
        {"test driver", [](AdWorld& _w) { EXPECT_TRUE(_w.network.CloseEarly()); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AdWorld w;
        w.InitialiseAndLoad();
        w.network.ShowRewardedAd(REWARDED_UNIT, "reward_undo");
        // The first frame brings the ad up and the other 120 play it, which leaves 3 of the 5
        // seconds unwatched.
        w.world.RunFrames(121);  // two seconds in
        w.Take();
        // The tap case depends on this, as a tap on the spot of a hidden close button counts as a
        // click on the ad.
        ASSERT_TRUE(w.CloseButtonShown());
        c.close(w);
        // Ten seconds of frames pass after closing, so a reward still tied to the video's original
        // end would appear in the journal.
        w.world.RunFrames(600);  // well past the video's end
        EXPECT_EQ(w.Take(), Lines{"R.hidden " + REWARDED_UNIT + " reward_undo"});
        EXPECT_FALSE(w.network.IsShowing());
        EXPECT_FALSE(w.network.Overlay().IsOpen());
    }
}

TEST(LocalAdNetworkVideo, CompletingTheVideoGrantsTheConfiguredReward)
{
    AdWorld w;
    w.network.Settings().rewardLabel = "Gems";
    w.network.Settings().rewardAmount = 3;
    w.InitialiseAndLoad();
    w.network.ShowRewardedAd(REWARDED_UNIT, "reward_back_unit");
    w.world.Frame();
    w.Take();
    // Completing closes the overlay inside the call, but reward and hidden are held back until the
    // next frame like other callbacks.
    EXPECT_TRUE(w.network.CompleteVideo());
    EXPECT_FALSE(w.network.Overlay().IsOpen());
    EXPECT_TRUE(w.journal.empty());
    w.world.Frame();
    EXPECT_EQ(w.Take(), (Lines{"R.reward " + REWARDED_UNIT + " Gems 3",
                               "R.hidden " + REWARDED_UNIT + " reward_back_unit"}));
}

TEST(LocalAdNetworkVideo, PressingTheAdBodyClicksItAndNothingUnderTheOverlayHearsIt)
{
    AdWorld w;
    // A game screen with a full-screen button on a high canvas.
    engine::Canvas& game = w.world.ActiveScene().CreateObject("GameCanvas").AddComponent<engine::Canvas>();
    game.SetSortOrder(1000);
    engine::SceneObject& buttonObject = w.world.ActiveScene().CreateObject("Play", &game.GetSceneObject());
    buttonObject.AddComponent<engine::Image>();
    engine::RectTransform& rect = *buttonObject.GetComponent<engine::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the button over its whole canvas, so
    // a press that got past the overlay would land on it wherever it was made.
    rect.SetAnchorMin(engine::Vector2(0.0f, 0.0f));
    rect.SetAnchorMax(engine::Vector2(1.0f, 1.0f));
    rect.SetSizeDelta(engine::Vector2(0.0f, 0.0f));
    int gameClicks = 0;
    buttonObject.AddComponent<engine::Button>().OnClick().AddListener([&gameClicks] { ++gameClicks; });

    w.InitialiseAndLoad();
    w.network.ShowRewardedAd(REWARDED_UNIT, "reward_get_bonus");
    w.world.Frame();
    w.Take();

    const engine::Vector2 body(540.0f, 700.0f);
    w.Tap(body);
    EXPECT_TRUE(w.journal.empty());  // the press was handled this frame; its callback comes next frame
    w.world.Frame();
    // The second click goes through the test driver's call instead of a tap. Both must report the
    // same line, and neither closes the ad.
    EXPECT_TRUE(w.network.ClickAd());
    w.world.Frame();
    EXPECT_EQ(w.Take(), (Lines{"R.clicked " + REWARDED_UNIT + " reward_get_bonus",
                               "R.clicked " + REWARDED_UNIT + " reward_get_bonus"}));
    EXPECT_EQ(gameClicks, 0);
    EXPECT_TRUE(w.network.IsAdOnScreen());

    // Once the ad is gone, the game's button hears presses again.
    w.network.CloseEarly();
    w.world.Frame();
    w.Tap(body);
    // This also proves that the button was set up to receive presses, so the zero counted earlier
    // was the overlay's doing.
    EXPECT_EQ(gameClicks, 1);
}

TEST(LocalAdNetworkVideo, TheInterstitialCloseButtonAppearsOnlyAfterItsDelay)
{
    AdWorld w;
    w.network.Settings().interstitialCloseDelay = 3.0;
    w.InitialiseAndLoad();
    w.network.ShowInterstitial(INTERSTITIAL_UNIT, "interstitial_stage_clear");
    w.world.Frame();
    EXPECT_EQ(w.Take(), Lines{"I.displayed " + INTERSTITIAL_UNIT + " interstitial_stage_clear"});
    const double start = w.Now();
    // The position is read while the button is still hidden, and the same spot is tapped twice:
    // first it clicks the ad, later it closes it.
    const engine::Vector2 closeSpot = w.CloseButtonCentre();

    // Before the delay, the close button's spot is just more of the ad.
    EXPECT_FALSE(w.CloseButtonShown());
    w.Tap(closeSpot);
    w.world.Frame();
    EXPECT_EQ(w.Take(), Lines{"I.clicked " + INTERSTITIAL_UNIT + " interstitial_stage_clear"});

    int frames = 0;
    // The small allowance ends the loop when the summed frame times land a hair below 3.0, such as
    // 2.9999999. Without it one more frame would run and the button would be checked a frame late.
    while (w.Now() - start + 1e-6 < 3.0 && frames++ < MAX_FRAMES)
    {
        EXPECT_FALSE(w.CloseButtonShown()) << "at " << w.Now() - start << " s";
        w.world.Frame();
    }
    EXPECT_TRUE(w.CloseButtonShown()) << "at " << w.Now() - start << " s";

    w.Tap(closeSpot);
    w.world.Frame();
    EXPECT_EQ(w.Take(), Lines{"I.hidden " + INTERSTITIAL_UNIT + " interstitial_stage_clear"});
    EXPECT_FALSE(w.network.Overlay().IsOpen());
    EXPECT_FALSE(w.network.IsInterstitialReady(INTERSTITIAL_UNIT));
}

TEST(LocalAdNetworkVideo, TheOverlayDrawsAboveEveryCanvasAndIsReusedForTheNextShow)
{
    AdWorld w;
    w.world.ActiveScene().CreateObject("Top").AddComponent<engine::Canvas>().SetSortOrder(30000);
    w.InitialiseAndLoad();
    w.network.ShowInterstitial(INTERSTITIAL_UNIT, "first");
    w.world.Frame();
    const engine::Canvas* overlay = w.network.Overlay().GetCanvas();
    ASSERT_NE(overlay, nullptr);
    // The last canvas in draw order is painted on top, so the overlay has to come after the one
    // with sort order 30000.
    EXPECT_EQ(engine::CanvasRegistry::For(w.world).CanvasesInDrawOrder().back(), overlay);
    w.network.CompleteVideo();

    w.network.LoadInterstitial(INTERSTITIAL_UNIT);
    // This one frame delivers both the hidden callback of the first show and the new load, after
    // which the second show can be accepted.
    w.world.Frame();
    w.network.ShowInterstitial(INTERSTITIAL_UNIT, "second");
    w.world.Frame();
    // The same pointer means the canvas was kept between shows. The checks after it make sure the
    // reused overlay starts over with a full countdown and no close button.
    EXPECT_EQ(w.network.Overlay().GetCanvas(), overlay);
    EXPECT_TRUE(w.network.Overlay().IsOpen());
    EXPECT_EQ(w.CountdownText(), "Ad 5");
    EXPECT_FALSE(w.CloseButtonShown());
}

TEST(LocalAdNetworkVideo, AVideoPlaysOnAcrossASceneLoad)
{
    AdWorld w;
    w.world.RegisterScene("Kitchen", [](engine::Scene& _scene) { _scene.CreateObject("Oven"); });
    w.InitialiseAndLoad();
    w.network.ShowRewardedAd(REWARDED_UNIT, "reward_get_bonus");
    w.world.Frame();
    w.Take();
    ASSERT_TRUE(w.world.LoadScene("Kitchen"));
    w.world.RunFrames(2);
    // Finding the new scene's object shows that the load has really happened, so an open overlay
    // here has outlived the scene it was opened in.
    ASSERT_NE(w.world.ActiveScene().Find("Oven"), nullptr);
    EXPECT_TRUE(w.network.Overlay().IsOpen());

    w.world.RunFrames(600);
    EXPECT_EQ(w.Take(), (Lines{"R.reward " + REWARDED_UNIT + " Coins 100",
                               "R.hidden " + REWARDED_UNIT + " reward_get_bonus"}));
}

}  // namespace
