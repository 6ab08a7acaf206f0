// The result screen: the rows and the rank it shows, what it books once per order, and where its next
// button goes, with the interstitial on every second cleared order that opens no bonus window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/progress/write_log_store.h"
#include "screens_test_world.h"

namespace
{

using game::ACQUIRED_ITEM;
using game::STAGE_STATE;
using screens_test::Lines;
using screens_test::ScreensWorld;

int LitStars(const std::vector<engine::Image*>& _row)
{
    int lit = 0;
    for (const engine::Image* star : _row)
    {
        lit += star->Enabled() ? 1 : 0;
        // The image is switched, never its object.
        EXPECT_TRUE(star->GetSceneObject().ActiveSelf());
    }
    return lit;
}

TEST(ResultUI, HiddenBeforeItsFirstFrame)
{
    ScreensWorld w;
    w.BuildResultFamily(ScreensWorld::Record(0));
    EXPECT_FALSE(w.result->IsShow());
    EXPECT_EQ(w.result->GetPanelGroup()->Alpha(), 0.0f);
    EXPECT_FALSE(w.result->GetPanelGroup()->BlocksInput());
}

TEST(ResultUI, ShowsEachCriterionsStarsAndTheRankTheyAddUpTo)
{
    struct Case
    {
        int color, doughSize, creamTaste, creamAmount;
        int rank;
    };
    const Case cases[] = {
        {3, 3, 3, 3, 3}, {3, 3, 3, 2, 2}, {3, 3, 2, 1, 2}, {2, 2, 2, 2, 1},
        {2, 1, 1, 1, 1}, {1, 1, 1, 1, 0}, {0, 3, 1, 0, 0}, {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.color << c.doughSize << c.creamTaste << c.creamAmount);
        ScreensWorld w;
        w.BuildResultFamily(ScreensWorld::Record(0));
        w.SetStars(c.color, c.doughSize, c.creamTaste, c.creamAmount);

        EXPECT_EQ(w.result->Show(), c.rank);
        EXPECT_EQ(LitStars(w.rows[0]), c.color);
        EXPECT_EQ(LitStars(w.rows[1]), c.doughSize);
        EXPECT_EQ(LitStars(w.rows[2]), c.creamTaste);
        EXPECT_EQ(LitStars(w.rows[3]), c.creamAmount);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(w.rankStars[static_cast<std::size_t>(i)]->ActiveSelf(), i < c.rank)
                << "rank star " << i;
        }
        const screens_test::SpritePtr& caption = w.rankCaptions[static_cast<std::size_t>(c.rank)];
        EXPECT_EQ(w.rankCaption->GetSprite(), caption);
        EXPECT_EQ(engine::RectTransform::Find(w.rankCaption->GetSceneObject())->SizeDelta().x,
                  static_cast<float>(caption->width));
        const std::string menu = "( MenuID:" + screens_test::ORDER_NAME;
        EXPECT_EQ(w.DebugStarting("AnalyticsPluginManager.TrackEventCooking"),
                  (Lines{"AnalyticsPluginManager.TrackEventCookingStep" + menu + ", Step:RESULT )",
                         "AnalyticsPluginManager.TrackEventCookingComplete" + menu +
                             ", Rank:" + std::to_string(c.rank) + " )"}));
        EXPECT_TRUE(w.result->IsShow());
        EXPECT_EQ(w.result->GetPanelGroup()->Alpha(), 1.0f);
    }
}

TEST(ResultUI, CountsThePlayBeforeWorkingOutThePayAndBooksItOnce)
{
    struct Case
    {
        const char* name;
        bool isDifferentColor;
        int fruitKinds;
        int money;
    };
    // Rank 3 pays 9, plus 1 for the oven that this very play unlocks, plus 2 for each difficulty.
    const Case cases[] = {
        {"plain", false, 1, 10},
        {"two colours", true, 1, 12},
        {"two fruits", false, 2, 12},
        {"two colours, three fruits", true, 3, 14},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScreensWorld w;
        w.BuildResultFamily(ScreensWorld::Record(4, 30),
                            ScreensWorld::Table({ScreensWorld::Upgrade(5, ACQUIRED_ITEM::OVEN, false)}));
        w.SetStars(3, 3, 3, 3, c.isDifferentColor, c.fruitKinds);
        auto log = std::make_shared<game_test::WriteLogStore>(game::SaveDataManager::KEY_ACQUIRED_DATA);
        log->SetString(game::SaveDataManager::KEY_ACQUIRED_DATA, w.acquired->GetAcquiredData().ToJson());
        log->ClearWrites();
        game::SaveDataManager::Install(log);
        ASSERT_EQ(w.result->Show(), 3);
        // The debt's opening, the count and the pay in one write: a kill leaves the play either not
        // counted or counted and paid.
        EXPECT_EQ(log->Writes(), Lines{w.acquired->GetAcquiredData().ToJson()});
        EXPECT_EQ(w.acquired->Repayment100EventStep(), 1);
        EXPECT_EQ(w.salesText->GetText(), std::to_string(c.money));
        EXPECT_EQ(w.acquired->PlayCount(), 5);
        EXPECT_EQ(w.acquired->SaleAmount(), 30 + c.money);
        // Saved as well, not only held.
        game::AcquiredDataManager& reloaded = *w.acquired;
        reloaded.Load();
        EXPECT_EQ(reloaded.PlayCount(), 5);
        EXPECT_EQ(reloaded.SaleAmount(), 30 + c.money);
        // The play counter shows the fifth play done.
        EXPECT_EQ(w.icons[4]->Image->GetSprite(), w.iconSprites[4][0]);
        EXPECT_EQ(w.icons[5]->Image->GetSprite(), w.iconSprites[5][1]);
    }
}

TEST(ResultUI, ADoubleClickOnNextEndsTheOrderOnce)
{
    struct Case
    {
        const char* name;
        // Second tap by another finger, pressed before the first one lifts.
        bool twoFingers;
    };
    for (const Case& c : {Case{"one finger", false}, Case{"two fingers", true}})
    {
        SCOPED_TRACE(c.name);
        ScreensWorld w;
        w.BuildResultFamily(ScreensWorld::Record(6, 50));
        w.SetStars(3, 3, 3, 3);
        w.result->Show();
        const int playCount = w.acquired->PlayCount();
        const int sales = w.acquired->SaleAmount();

        const engine::Vector2 at = ScreensWorld::CentreOf(*w.nextButton);
        if (c.twoFingers)
        {
            w.events.PointerDown(0, at);
            w.events.PointerDown(1, at);
            w.events.PointerUp(0, at);
            w.events.PointerUp(1, at);
        }
        else
        {
            w.QueueTap(*w.nextButton);
            w.QueueTap(*w.nextButton);
        }
        w.world.Frame();
        // The flag was read once, from a fresh install: no interstitial, and true stored.
        EXPECT_EQ(w.StoredInterstitialFlag(), "True");
        EXPECT_EQ(w.stage->State, STAGE_STATE::NEXT_WAIT);
        EXPECT_FALSE(w.result->IsShow());

        // A later click on the hidden screen does nothing either.
        w.stage->State = STAGE_STATE::TAKE_ORDER;
        w.Press(*w.nextButton);
        EXPECT_EQ(w.StoredInterstitialFlag(), "True");
        EXPECT_EQ(w.stage->State, STAGE_STATE::TAKE_ORDER);
        EXPECT_EQ(w.acquired->PlayCount(), playCount);
        EXPECT_EQ(w.acquired->SaleAmount(), sales);
        w.world.RunFrames(3);
        EXPECT_FALSE(w.network->IsShowing());
    }
}

TEST(ResultUI, InterstitialOnEverySecondOrderWithoutBonusOnceFourPlaysAreCounted)
{
    struct Order
    {
        // This play's count unlocks the bonus window.
        bool bonus;
        bool interstitial;
        const char* flagAfter;
    };
    // From a fresh install at play count 1: the flag is read on every order without the bonus window,
    // also while the play count is too low, and never on the bonus path.
    const Order orders[] = {
        {false, false, "True"},   // play 2: reads false
        {false, false, "False"},  // play 3: reads true, too few plays
        {true, false, "False"},   // play 4: bonus window, flag untouched
        {false, false, "True"},   // play 5: reads false
        {false, true, "False"},   // play 6: reads true, interstitial
        {false, false, "True"},   // play 7: reads false
    };
    ScreensWorld w;
    w.BuildResultFamily(ScreensWorld::Record(1),
                        ScreensWorld::Table({ScreensWorld::Upgrade(4, ACQUIRED_ITEM::OVEN, true)}));
    ASSERT_EQ(w.StoredInterstitialFlag(), "<none>");
    int play = 2;
    for (const Order& order : orders)
    {
        SCOPED_TRACE(testing::Message() << "play " << play++);
        w.capture.Sink().Clear();
        w.SetStars(3, 3, 3, 3);
        w.stage->State = STAGE_STATE::RESULT;
        w.result->Show();
        w.Press(*w.nextButton);
        EXPECT_EQ(w.bonus->IsOpen(), order.bonus);
        EXPECT_EQ(w.StoredInterstitialFlag(), order.flagAfter);
        // Without the bonus window the order ends at once, the advertisement playing over the game.
        EXPECT_EQ(w.stage->State, order.bonus ? STAGE_STATE::RESULT : STAGE_STATE::NEXT_WAIT);
        EXPECT_EQ(w.DebugStarting("[AdPluginManager] Show Video!"),
                  order.interstitial ? Lines{"[AdPluginManager] Show Video! Tag:interstitial_stage_clear"}
                                     : Lines{});
        if (order.bonus)
        {
            w.Press(*w.bonusClose);
            EXPECT_EQ(w.stage->State, STAGE_STATE::NEXT_WAIT);
            EXPECT_EQ(w.StoredInterstitialFlag(), order.flagAfter);
        }
        if (order.interstitial)
        {
            w.FinishVideo(true);
        }
        w.world.RunFrames(2);
        EXPECT_FALSE(w.network->IsShowing());
    }
}

}  // namespace
