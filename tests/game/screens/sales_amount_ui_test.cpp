// The sales display: which debt it shows and when, and the count of the shown money towards the saved
// money, up and down, in truncated steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens_test_world.h"

namespace
{

using screens_test::ScreensWorld;

// Each row stores a record, lets it load in one frame and then calls Show. A hidden display must
// also leave its texts and its shown money alone, which the rows with money but no debt check.
TEST(SalesAmountUI, VisibleOnlyWhileADebtIsDueOrOwedShowingItsAmount)
{
    struct Case
    {
        const char* name;
        game::AcquiredData record;
        bool visible;
        // "untouched" is what AddSalesDisplay writes into both texts, so finding it again means
        // Show wrote nothing.
        const char* owed;
        const char* money;
    };
    game::AcquiredData firstDebtEnded = ScreensWorld::Record(12, 70, 3, 0);
    // The first debt ended at play 7. The second is due at play 12, five plays later, but not at
    // play 11, so these two records sit on either side of the limit.
    firstDebtEnded.Repayment100.EndPlayCount = 7;
    game::AcquiredData secondDebtTooEarly = firstDebtEnded;
    // Copied after EndPlayCount was set, so the two records differ in nothing but the play count.
    secondDebtTooEarly.PlayCount = 11;
    const Case cases[] = {
        {"no debt yet", ScreensWorld::Record(1, 30), false, "untouched", "untouched"},
        {"first debt due to open", ScreensWorld::Record(2, 30), true, "/100", "30"},
        {"first debt owed", ScreensWorld::Record(4, 45, 1), true, "/100", "45"},
        {"first debt repaid", ScreensWorld::Record(5, 45, 2), false, "untouched", "untouched"},
        {"second debt due to open", firstDebtEnded, true, "/1000", "70"},
        {"second debt not due yet", secondDebtTooEarly, false, "untouched", "untouched"},
        {"second debt owed", ScreensWorld::Record(20, 640, 3, 1), true, "/1000", "640"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScreensWorld w;
        w.AddProgress(c.record);
        game::SalesAmountUI& sales = w.AddSalesDisplay();
        w.world.Frame();
        // Hidden before its first frame.
        EXPECT_EQ(sales.GetPanelGroup()->Alpha(), 0.0f);
        EXPECT_FALSE(sales.GetPanelGroup()->BlocksInput());

        sales.Show();
        EXPECT_EQ(sales.GetPanelGroup()->Alpha(), c.visible ? 1.0f : 0.0f);
        EXPECT_EQ(sales.GetPanelGroup()->BlocksInput(), c.visible);
        EXPECT_EQ(w.salesMax->GetText(), c.owed);
        EXPECT_EQ(w.salesNow->GetText(), c.money);
        // A hidden display keeps its initial 0 even where the record holds money, as in the repaid
        // case with 45.
        EXPECT_EQ(sales.NowViewMoney(), c.visible ? c.record.SalesAmount : 0);
    }
}

TEST(SalesAmountUI, CountsToTheSavedMoneyInTruncatedStepsBothWays)
{
    struct Case
    {
        const char* name;
        int shown;
        int saved;
        // In these rows the delta is a hundredth of the distance but at least 1: 250 gives 2.5,
        // while 40 gives 1 and not 0.4.
        float delta;
        // Whole steps of the count; the last step lands on the saved money.
        int step;
    };
    const Case cases[] = {
        {"up by 250", 0, 250, 2.5f, 2},
        {"up by 40", 10, 50, 1.0f, 1},
        {"down by 100", 150, 50, 1.0f, -1},
        // 2.5 down truncates toward zero: 297.5 shows 297.
        {"down by 250", 300, 50, 2.5f, -3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScreensWorld w;
        // Step 1 of the first debt means it is owed, so Show is visible and takes over the stored
        // money as the starting value.
        game::AcquiredDataManager& acquired = w.AddProgress(ScreensWorld::Record(4, c.shown, 1));
        game::SalesAmountUI& sales = w.AddSalesDisplay();
        w.world.Frame();
        sales.Show();
        ASSERT_EQ(sales.NowViewMoney(), c.shown);
        // AddSales takes a difference, which is negative in the rows that count down.
        acquired.AddSales(c.saved - c.shown);

        sales.StartAdd();
        EXPECT_TRUE(sales.IsAddCount());
        EXPECT_EQ(sales.Delta(), c.delta);
        std::vector<int> expected;
        // Collects only values short of the saved money. From 300 in steps of -3 the last one is
        // 51; the next would be 48, past the goal, so the count has to land on 50.
        for (int value = c.shown + c.step; c.step > 0 ? value < c.saved : value > c.saved; value += c.step)
        {
            expected.push_back(value);
        }
        expected.push_back(c.saved);
        std::vector<int> shown;
        std::vector<std::string> texts;
        // The limit keeps a count that never finishes from hanging the test; the longest row needs
        // 250 / 2 = 125 frames.
        for (int frame = 0; frame < 500 && sales.IsAddCount(); ++frame)
        {
            w.world.Frame();
            shown.push_back(sales.NowViewMoney());
            texts.push_back(w.salesNow->GetText());
        }
        EXPECT_EQ(shown, expected);
        EXPECT_FALSE(sales.IsAddCount());
        EXPECT_EQ(texts.back(), std::to_string(c.saved));
        EXPECT_EQ(texts.front(), std::to_string(expected.front()));
        // Extra frames after the end must not move the value any further.
        w.world.RunFrames(3);
        EXPECT_EQ(sales.NowViewMoney(), c.saved);
    }
}

TEST(SalesAmountUI, ShowDuringACountChangesOnlyVisibilityAndTheCountRunsHidden)
{
    ScreensWorld w;
    game::AcquiredDataManager& acquired = w.AddProgress(ScreensWorld::Record(4, 0, 1));
    game::SalesAmountUI& sales = w.AddSalesDisplay();
    w.world.Frame();
    sales.Show();
    acquired.AddSales(250);
    sales.StartAdd();
    w.world.RunFrames(10);
    // A distance of 250 gives a delta of 2.5, truncated to 2 a frame, so ten frames show 20.
    ASSERT_EQ(w.salesNow->GetText(), "20");

    // Still owed: visible, and neither text nor count disturbed.
    sales.Show();
    EXPECT_EQ(sales.GetPanelGroup()->Alpha(), 1.0f);
    EXPECT_EQ(w.salesNow->GetText(), "20");
    EXPECT_EQ(sales.NowViewMoney(), 20);
    EXPECT_TRUE(sales.IsAddCount());

    // Repaid: hidden at once, while the count carries on to the saved money.
    acquired.NextStepRepayment100Event();
    sales.Show();
    EXPECT_EQ(sales.GetPanelGroup()->Alpha(), 0.0f);
    EXPECT_FALSE(sales.GetPanelGroup()->BlocksInput());
    // Show itself does not advance or rewrite the text; the next step comes with the next frame.
    EXPECT_EQ(w.salesNow->GetText(), "20");
    w.world.Frame();
    EXPECT_EQ(w.salesNow->GetText(), "22");
    // From 22 the count needs (250 - 22) / 2 = 114 more frames, so 200 are plenty.
    w.world.RunFrames(200);
    EXPECT_EQ(w.salesNow->GetText(), "250");
    EXPECT_FALSE(sales.IsAddCount());
}

}  // namespace
