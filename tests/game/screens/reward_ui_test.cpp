// The reward offers: which buttons a step screen gets, the one-time help of a video loaded later, and
// the close callbacks that grant a step's action only for a video watched to its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cooking/squeeze_doug_unit.h"
#include "screens_test_world.h"

namespace
{

using screens_test::Lines;
using screens_test::ScreensWorld;

// The reward offers over the ad manager, with the stage at dough piping; _loaded: a rewarded video is
// ready by the end of construction.
struct RewardWorld : ScreensWorld
{
    Lines granted;

    explicit RewardWorld(bool _loaded = true)
    {
        AddStage();
        game::SqueezeDougUnit& unit =
            scene.CreateObject("SqueezeDougUnit").AddComponent<game::SqueezeDougUnit>();
        stage->SetUnitList({nullptr, nullptr, &unit});
        SetStars(3, 3, 3, 3);
        stage->State = game::STAGE_STATE::SQUEEZE_DOUGH;
        AddAds();
        if (!_loaded)
        {
            network->Settings().loadLatency = 1.0;
        }
        AddRewardOffers();
        world.RunFrames(2);
        capture.Sink().Clear();
    }

    game::RewardUI::RewardEvent Action(const std::string& _name)
    {
        return [this, _name](const std::string& _tag) { granted.push_back(_name + " " + _tag); };
    }
    bool UndoShown() const { return undoButton->ActiveSelf(); }
    bool BackShown() const { return backButton->ActiveSelf(); }
};

TEST(RewardUI, ButtonsAppearForTheOfferedActionsWhenAVideoIsReady)
{
    struct Case
    {
        const char* name;
        bool undo;
        bool back;
        bool ready;
    };
    const Case cases[] = {
        {"both, ready", true, true, true},
        {"undo only, ready", true, false, true},
        {"fruit style: back only", false, true, true},
        {"neither", false, false, true},
        {"both, nothing loaded", true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RewardWorld w(c.ready);
        ASSERT_EQ(w.ads->IsRewardVideoReady(), c.ready);
        // Hidden with no buttons before anything shows it.
        EXPECT_FALSE(w.reward->IsShow());
        EXPECT_EQ(w.reward->GetPanelGroup()->Alpha(), 0.0f);
        EXPECT_FALSE(w.UndoShown() || w.BackShown());

        w.reward->Show(c.undo ? w.Action("undo") : nullptr, c.back ? w.Action("back") : nullptr);
        EXPECT_EQ(w.UndoShown(), c.undo && c.ready);
        EXPECT_EQ(w.BackShown(), c.back && c.ready);
        EXPECT_EQ(w.reward->GetPanelGroup()->Alpha(), 1.0f);
        EXPECT_TRUE(w.reward->GetPanelGroup()->BlocksInput());

        w.reward->Hide();
        EXPECT_FALSE(w.UndoShown() || w.BackShown());
        EXPECT_EQ(w.reward->GetPanelGroup()->Alpha(), 0.0f);
        EXPECT_FALSE(w.reward->GetPanelGroup()->BlocksInput());
    }
}

TEST(RewardUI, AVideoLoadedLaterBringsTheOfferedButtonsOnlyOnce)
{
    RewardWorld w(false);
    w.reward->Show(nullptr, w.Action("back"));
    ASSERT_FALSE(w.BackShown());
    w.world.RunFrames(61);
    ASSERT_TRUE(w.ads->IsRewardVideoReady());
    // No undo was offered, so only back comes.
    EXPECT_FALSE(w.UndoShown());
    EXPECT_TRUE(w.BackShown());

    // The video is watched; its reload finds no listener any more.
    w.Press(*w.backButton);
    w.FinishVideo(true);
    EXPECT_EQ(w.granted, (Lines{"back reward_back_unit"}));
    EXPECT_FALSE(w.BackShown());
    w.world.RunFrames(61);
    ASSERT_TRUE(w.ads->IsRewardVideoReady());
    EXPECT_FALSE(w.BackShown());
}

TEST(RewardUI, AVideoLoadedWhileHiddenBringsNoButton)
{
    RewardWorld w(false);
    w.reward->Show(w.Action("undo"), w.Action("back"));
    w.reward->Hide();
    w.world.RunFrames(61);
    ASSERT_TRUE(w.ads->IsRewardVideoReady());
    EXPECT_FALSE(w.UndoShown() || w.BackShown());
}

TEST(RewardUI, OnlyAVideoWatchedToItsEndRunsTheActionButEitherEndTakesBothButtons)
{
    struct Case
    {
        const char* name;
        bool pressUndo;
        bool watched;
        Lines granted;
        Lines reported;
    };
    const std::string report =
        "AnalyticsPluginManager.TrackEventGetReward( MenuID:" + screens_test::ORDER_NAME +
        ", Step:PIPING_MACARON_BATTER RewardType:";
    const Case cases[] = {
        {"undo watched", true, true, {"undo reward_reset_color"}, {report + "reward_reset_color )"}},
        {"undo closed early", true, false, {}, {}},
        {"back watched", false, true, {"back reward_back_unit"}, {report + "reward_back_unit )"}},
        {"back closed early", false, false, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RewardWorld w;
        w.reward->Show(w.Action("undo"), w.Action("back"));
        ASSERT_TRUE(w.UndoShown() && w.BackShown());

        w.Press(c.pressUndo ? *w.undoButton : *w.backButton);
        w.FinishVideo(c.watched);
        EXPECT_EQ(w.granted, c.granted);
        EXPECT_EQ(w.DebugStarting("AnalyticsPluginManager.TrackEventGetReward"), c.reported);
        EXPECT_FALSE(w.UndoShown() || w.BackShown());
        // The step's screen is still up, and so is the panel.
        EXPECT_TRUE(w.reward->IsShow());
    }
}

TEST(RewardUI, AnActionThatReopensThePanelStillLosesItsButtons)
{
    RewardWorld w;
    int undone = 0;
    game::RewardUI::RewardEvent undo;
    undo = [&](const std::string&)
    {
        ++undone;
        // The step starts over and offers the same actions again.
        w.reward->Show(undo, nullptr);
    };
    w.reward->Show(undo, nullptr);
    w.Press(*w.undoButton);
    w.FinishVideo(true);
    EXPECT_EQ(undone, 1);
    EXPECT_TRUE(w.reward->IsShow());
    EXPECT_FALSE(w.UndoShown());
}

TEST(RewardUI, AVideoThatCannotShowTakesTheButtonsAndGrantsNothing)
{
    RewardWorld w;
    w.reward->Show(w.Action("undo"), w.Action("back"));
    w.ads->NotUseAD();
    w.Press(*w.undoButton);
    EXPECT_TRUE(w.granted.empty());
    EXPECT_FALSE(w.UndoShown() || w.BackShown());
    EXPECT_TRUE(w.reward->IsShow());
}

}  // namespace
