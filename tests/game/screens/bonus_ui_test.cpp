// The bonus window and the upgrade window: what each play that unlocks an upgrade opens, what the bonus
// pays for closing or for a watched video, and that the order ends exactly once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens_test_world.h"

namespace
{

using game::ACQUIRED_ITEM;
using game::STAGE_STATE;
using screens_test::Lines;
using screens_test::ScreensWorld;

// Width and height differ on purpose: the first test compares the window image's size with 64 by
// 48, so a swapped or unset size would show.
const screens_test::SpritePtr OVEN_PICTURE = screens_test::MakeSprite("Oven", 64, 48);

// A finished order at play count 4, which unlocks the oven with the bonus window; the result screen is
// up and its next button pressed, so the bonus window is open.
struct BonusWorld : ScreensWorld
{
    // Baseline read at the end of the constructor, so sales added on the way to the open window
    // stay out of Paid().
    int salesBefore = 0;

    // The steps depend on their order: stars and stage state are set before Show(), and next is
    // pressed only once the screen is up. Clearing the sink last drops the log lines made on the
    // way, so tests see only what their own actions report.
    BonusWorld()
    {
        BuildResultFamily(Record(3, 20), Table({Upgrade(4, ACQUIRED_ITEM::OVEN, true, OVEN_PICTURE)}));
        SetStars(3, 3, 3, 3);
        stage->State = STAGE_STATE::RESULT;
        result->Show();
        Press(*nextButton);
        // The sales display's count started by next has run out.
        world.RunFrames(100);
        // The display has to be idle here, because a later test takes a running count as the sign
        // that a bonus was paid. A fatal ASSERT_ cannot be used in a constructor, so this check
        // does not stop the test.
        EXPECT_FALSE(sales->IsAddCount());
        salesBefore = acquired->SaleAmount();
        capture.Sink().Clear();
    }
    int Paid() const { return acquired->SaleAmount() - salesBefore; }
};

TEST(BonusUI, OpensOnNextWithTheUpgradeAndItsVideoButton)
{
    BonusWorld w;
    EXPECT_TRUE(w.bonus->IsOpen());
    EXPECT_TRUE(w.IsWindowShown(*w.bonus));
    EXPECT_EQ(w.bonusImage->GetSprite(), OVEN_PICTURE);
    EXPECT_EQ(engine::RectTransform::Find(w.bonusImage->GetSceneObject())->SizeDelta(),
              engine::Vector2(64.0f, 48.0f));
    EXPECT_TRUE(w.bonusReward->ActiveSelf());
    // The order is left to the window.
    EXPECT_EQ(w.stage->State, STAGE_STATE::RESULT);
    // The table entry has its bonus flag set, which selects the bonus window in place of the
    // upgrade window.
    EXPECT_FALSE(w.IsWindowShown(*w.getWindow));
}

TEST(BonusUI, ClosingPaysTheBonusAWatchedVideoMoreAndEitherEndsTheOrder)
{
    enum class Act
    {
        CLOSE,
        WATCH,
        ABORT,
    };
    struct Case
    {
        const char* name;
        Act act;
        int paid;
        bool stillOpen;
        Lines reported;
    };
    // The amounts are totals for the whole window: closing pays 80, while a watched video pays
    // 110, which is 30 more and not 80 plus 110. An aborted video pays nothing and leaves the
    // order at RESULT.
    const Case cases[] = {
        {"closed", Act::CLOSE, 80, false, {}},
        {"video watched",
         Act::WATCH,
         110,
         false,
         {"AnalyticsPluginManager.TrackEventGetReward( MenuID:" + screens_test::ORDER_NAME +
          ", Step:NONE RewardType:reward_get_bonus )"}},
        {"video aborted", Act::ABORT, 0, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BonusWorld w;
        if (c.act == Act::CLOSE)
        {
            w.Press(*w.bonusClose);
        }
        else
        {
            // Pressing the button only starts the video; the outcome arrives through FinishVideo,
            // where true means watched and false means aborted.
            w.Press(*w.bonusReward);
            w.FinishVideo(c.act == Act::WATCH);
        }
        EXPECT_EQ(w.Paid(), c.paid);
        EXPECT_EQ(w.bonus->IsOpen(), c.stillOpen);
        EXPECT_EQ(w.IsWindowShown(*w.bonus), c.stillOpen);
        EXPECT_EQ(w.stage->State, c.stillOpen ? STAGE_STATE::RESULT : STAGE_STATE::NEXT_WAIT);
        // A bonus paid starts the display counting again.
        EXPECT_EQ(w.sales->IsAddCount(), !c.stillOpen);
        // The whole list is compared, so a second report of the same reward would fail as well as
        // a missing one.
        EXPECT_EQ(w.DebugStarting("AnalyticsPluginManager.TrackEventGetReward"), c.reported);
        // No interstitial after the bonus window.
        EXPECT_FALSE(w.capture->ContainsPrefix("[AdPluginManager] Show Video!"));
    }
}

TEST(BonusUI, AfterAnAbortedVideoTheWindowCanStillBeClosed)
{
    BonusWorld w;
    w.Press(*w.bonusReward);
    // The abort must leave the window usable, and closing afterwards pays the plain 80, not the
    // 110 of a watched video.
    w.FinishVideo(false);
    w.Press(*w.bonusClose);
    EXPECT_EQ(w.Paid(), 80);
    EXPECT_EQ(w.stage->State, STAGE_STATE::NEXT_WAIT);
}

TEST(BonusUI, ADoubleTapPaysOnceAndEndsTheOrderOnce)
{
    struct Case
    {
        const char* name;
        bool sameFrame;
    };
    // With both taps queued before one frame, the second is handled before another frame can hide
    // the window. With two frames, the second lands after the order has already ended.
    for (const Case& c : {Case{"in one frame", true}, Case{"in two frames", false}})
    {
        SCOPED_TRACE(c.name);
        BonusWorld w;
        w.QueueTap(*w.bonusClose);
        if (c.sameFrame)
        {
            w.QueueTap(*w.bonusClose);
            w.world.Frame();
        }
        else
        {
            w.world.Frame();
            // Fatal, because the state is overwritten next and the rest would prove nothing if the
            // first tap had not ended the order.
            ASSERT_EQ(w.stage->State, STAGE_STATE::NEXT_WAIT);
            // The next order is under way when the second tap lands on the closing window.
            w.stage->State = STAGE_STATE::TAKE_ORDER;
            w.Press(*w.bonusClose);
            EXPECT_EQ(w.stage->State, STAGE_STATE::TAKE_ORDER);
        }
        EXPECT_EQ(w.Paid(), 80);
        // The video button must be dead after closing too; the extra frames give a wrongly started
        // video time to appear on the network.
        w.Press(*w.bonusReward);
        w.world.RunFrames(3);
        EXPECT_FALSE(w.network->IsShowing());
    }
}

TEST(BonusUI, AVideoFinishingAfterTheWindowWasClosedPaysNothingMore)
{
    BonusWorld w;
    w.Press(*w.bonusReward);
    w.Press(*w.bonusClose);
    // Set by hand to stand for the next order, so a late video result that ended the order again
    // would show as a change away from TAKE_ORDER.
    w.stage->State = STAGE_STATE::TAKE_ORDER;
    w.FinishVideo(true);
    EXPECT_EQ(w.Paid(), 80);
    EXPECT_EQ(w.stage->State, STAGE_STATE::TAKE_ORDER);
}

TEST(BonusUI, EveryUnlockedUpgradeIsReportedAndOpensItsOwnWindow)
{
    struct Case
    {
        const char* name;
        std::vector<game::UpgradeData> table;
        Lines reported;
        bool upgradeWindow;
        bool bonusWindow;
    };
    const char* oven = "AnalyticsPluginManager.TrackEventUpgrade( UpgradeType:OVEN )";
    // The world's record is built with 3 and the finished play makes it 4, so just the entries for
    // 4 match; those for 3 and 5 must neither report nor open a window. The bonus flag changes
    // which window opens, not what is reported.
    const Case cases[] = {
        {"upgrade with bonus",
         {ScreensWorld::Upgrade(4, ACQUIRED_ITEM::OVEN, true, OVEN_PICTURE)},
         {oven},
         false,
         true},
        {"upgrade without bonus",
         {ScreensWorld::Upgrade(4, ACQUIRED_ITEM::OVEN, false, OVEN_PICTURE)},
         {oven},
         true,
         false},
        {"another play count's upgrade",
         {ScreensWorld::Upgrade(3, ACQUIRED_ITEM::OVEN, false, OVEN_PICTURE),
          ScreensWorld::Upgrade(5, ACQUIRED_ITEM::TROPHY, true, OVEN_PICTURE)},
         {},
         false,
         false},
        {"no upgrades", {}, {}, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScreensWorld w;
        w.BuildResultFamily(ScreensWorld::Record(3), ScreensWorld::Table(c.table));
        w.SetStars(3, 3, 3, 3);
        w.result->Show();
        EXPECT_EQ(w.DebugStarting("AnalyticsPluginManager.TrackEventUpgrade"), c.reported);
        EXPECT_EQ(w.IsWindowShown(*w.getWindow), c.upgradeWindow);
        // The image keeps a null sprite unless the upgrade window was really filled, so a bonus
        // upgrade must not touch it.
        EXPECT_EQ(w.getWindowImage->GetSprite(), c.upgradeWindow ? OVEN_PICTURE : nullptr);

        w.Press(*w.nextButton);
        // The upgrade window closes with the result screen.
        EXPECT_FALSE(w.IsWindowShown(*w.getWindow));
        EXPECT_EQ(w.IsWindowShown(*w.bonus), c.bonusWindow);
        EXPECT_EQ(w.bonus->IsOpen(), c.bonusWindow);
        // The sink is not cleared after Show(), so an equal list here proves that pressing next
        // reported nothing further.
        EXPECT_EQ(w.DebugStarting("AnalyticsPluginManager.TrackEventUpgrade"), c.reported);
    }
}

TEST(BonusUI, TheVideoButtonFollowsReadinessEvenWhenTheWindowStaysClosed)
{
    for (bool ready : {true, false})
    {
        SCOPED_TRACE(ready ? "ready" : "nothing loaded");
        ScreensWorld w;
        w.BuildResultFamily(ScreensWorld::Record(3));
        if (!ready)
        {
            // Done before the result screen is shown, so the lack of a video already holds when
            // the button is switched on or off.
            w.ads->NotUseAD();
        }
        w.SetStars(3, 3, 3, 3);
        w.result->Show();
        w.Press(*w.nextButton);
        // The table has no upgrade, so the window stays closed, yet its button's state is still
        // updated.
        EXPECT_FALSE(w.bonus->IsOpen());
        EXPECT_EQ(w.bonusReward->ActiveSelf(), ready);
    }
}

}  // namespace
