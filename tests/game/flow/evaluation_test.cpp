// Order evaluation: size penalties, the four criteria with their log lines, and the total rank.
#include <gtest/gtest.h>

#include "engine/core/log_sinks.h"
#include "engine/core/world.h"
#include "game/flow/stage_manager.h"

namespace
{

using game::StageManager;

// GetSizeScore judges the made size as a proportion of the ordered one, not by the difference. A
// size of 1.8 against 1.5 is 0.3 too big but only 1.2 times the order, so it costs nothing, while
// 1.21 against 1.0 already costs 100.
TEST(Evaluation, SizePenaltyBoundaries)
{
    struct Case
    {
        float order, made;
        int penalty;
    };
    // The bands are lopsided: up to 1.2 times the order is free, but 0.99 already costs 100. Edges
    // also differ by side. Going down, 0.7 and 0.4 still belong to the milder band; going up, 1.5
    // and 1.7 already belong to the harsher one.
    const Case cases[] = {
        {1.0f, 1.0f, 0},   {1.0f, 1.2f, 0},   {1.0f, 0.7f, 100}, {1.0f, 0.99f, 100}, {1.0f, 1.21f, 100},
        {1.0f, 1.5f, 200}, {1.0f, 1.7f, 300}, {1.0f, 0.4f, 200}, {1.0f, 0.39f, 300}, {1.0f, 0.69f, 200},
        {1.5f, 1.8f, 0},   {1.5f, 1.05f, 100}, {0.5f, 0.6f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.order << " made " << c.made);
        EXPECT_EQ(StageManager::GetSizeScore(c.order, c.made), c.penalty);
    }
}

// The two scales run in opposite directions: GetStar takes a penalty, where less is better, and
// GetTotalEvaluation takes a sum of stars, where more is better. Each pair of neighbouring entries
// straddles a threshold, so a comparison that is off by one fails here.
TEST(Evaluation, StarsAndRankThresholds)
{
    const std::pair<int, int> stars[] = {{0, 3}, {50, 3}, {51, 2}, {150, 2}, {151, 1}, {250, 1}, {251, 0}, {600, 0}};
    for (const auto& [penalty, expected] : stars)
    {
        EXPECT_EQ(StageManager::GetStar(penalty), expected) << penalty;
    }
    // Four criteria of at most three stars give 12, and only that full total earns rank 3; a
    // single lost star drops it to 2.
    const std::pair<int, int> ranks[] = {{12, 3}, {11, 2}, {9, 2}, {8, 1}, {5, 1}, {4, 0}, {0, 0}};
    for (const auto& [total, expected] : ranks)
    {
        EXPECT_EQ(StageManager::GetTotalEvaluation(total), expected) << total;
    }
}

// Members are built in the order they are declared, so world must stay above stage, which is
// created inside it. The capture comes last and sees only what is logged after the stage exists.
struct EvaluationFixture : ::testing::Test
{
    engine::World world;
    StageManager& stage = world.ActiveScene().CreateObject("StageManager").AddComponent<StageManager>();
    std::shared_ptr<game::MacaronData> order = std::make_shared<game::MacaronData>();
    engine::ScopedLogCapture capture;

    // Tests go on editing order after this call, which relies on the stage reading the same shared
    // record when it scores.
    void SetUp() override { stage.SetOrderData(order); }
    game::MacaronData& Made() { return *stage.MakingData(); }
    // The arguments run red, blue, yellow, the same order as R, B and Y in the log line.
    static std::shared_ptr<game::ColorParam> Colour(int _red, int _blue, int _yellow)
    {
        auto colour = std::make_shared<game::ColorParam>();
        colour->Red = _red;
        colour->Blue = _blue;
        colour->Yellow = _yellow;
        return colour;
    }
    static std::shared_ptr<std::vector<float>> Sizes(std::vector<float> _sizes)
    {
        return std::make_shared<std::vector<float>>(std::move(_sizes));
    }
    // Keeps the entries in the order given and does not merge repeated types.
    static std::shared_ptr<std::vector<game::FillingMaterial>> Fruit(
        std::vector<std::pair<game::FRUIT_TYPE, int>> _entries)
    {
        auto list = std::make_shared<std::vector<game::FillingMaterial>>();
        for (const auto& [type, count] : _entries)
        {
            game::FillingMaterial material;
            material.Type = type;
            material.Count = count;
            list->push_back(material);
        }
        return list;
    }
};

TEST_F(EvaluationFixture, FreshMakingRecordAgainstItselfScoresFullMarks)
{
    stage.SetOrderData(std::make_shared<game::MacaronData>());
    EXPECT_EQ(stage.GetColorResult(), 3);
    EXPECT_EQ(stage.GetDoughSizeResult(), 3);
    EXPECT_EQ(stage.GetCreamTasteResult(), 3);
    EXPECT_EQ(stage.GetCreamAmountResult(), 3);
    // Compares the complete list of debug lines, so an extra line or a different order fails too.
    // The lines follow the order of the four calls above, and the spelling "Misstake" has to match
    // the logged text.
    EXPECT_EQ(capture->Lines(engine::LogLevel::DEBUG),
              (std::vector<std::string>{"Cookies Color R:0 B:0 Y:0 Score:300 Star:3",
                                        "Cookies Size ev1:0 ev2:0 ev3:0 Score:300 Star:3",
                                        "Cream Taste Order:1 Correct:1 Misstake:0 Score:300 Star:3",
                                        "Cream Amount ev1:0 ev2:0 ev3:0 Score:300 Star:3"}));
}

// With one colour, each unit of difference in a channel costs 100 and the upper colours are
// ignored. With two, each shell is compared with its own order at 50 a unit. The score is 300
// minus the sum and may go negative: three channels off by 2 cost 600, giving -300.
TEST_F(EvaluationFixture, ColourOfOneAndTwoColourOrders)
{
    struct Case
    {
        bool twoColours;
        std::shared_ptr<game::ColorParam> order, orderUpper, made, madeUpper;
        int stars;
        const char* line;
    };
    const Case cases[] = {
        {false, Colour(1, 0, 1), Colour(0, 0, 0), Colour(1, 0, 2), Colour(2, 2, 2), 2,
         "Cookies Color R:0 B:0 Y:100 Score:200 Star:2"},
        {false, Colour(1, 0, 1), Colour(0, 0, 0), Colour(0, 1, 1), Colour(0, 0, 0), 1,
         "Cookies Color R:100 B:100 Y:0 Score:100 Star:1"},
        {false, Colour(0, 0, 0), Colour(0, 0, 0), Colour(2, 2, 2), Colour(0, 0, 0), 0,
         "Cookies Color R:200 B:200 Y:200 Score:-300 Star:0"},
        {true, Colour(1, 0, 0), Colour(0, 1, 0), Colour(1, 0, 0), Colour(0, 0, 0), 3,
         "Cookies Color R:0 B:50 Y:0 Score:250 Star:3"},
        {true, Colour(1, 0, 0), Colour(0, 1, 0), Colour(0, 0, 0), Colour(0, 0, 0), 2,
         "Cookies Color R:50 B:50 Y:0 Score:200 Star:2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        // Emptied for each case so that the line found below was logged by this case.
        capture.Sink().Clear();
        order->IsDifferentColor = c.twoColours;
        order->ColorParam = c.order;
        order->UpperColorParam = c.orderUpper;
        stage.SetMakingColor(c.twoColours, c.made, c.madeUpper);
        EXPECT_EQ(stage.GetColorResult(), c.stars);
        EXPECT_TRUE(capture->Contains(c.line));
    }
}

TEST_F(EvaluationFixture, ShellSizeCountsOnlyTheThreeSmallestPenalties)
{
    order->DoughSizeList = Sizes({1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f});
    // The penalties are 0, 0, 100, 100, 200 and 300. The three smallest add up to 100, which
    // leaves a score of 200 and two stars.
    stage.SetMakingSqueezeDoughSize(Sizes({1.0f, 1.1f, 0.8f, 1.3f, 0.5f, 2.0f}));
    EXPECT_EQ(stage.GetDoughSizeResult(), 2);
    EXPECT_TRUE(capture->Contains("Cookies Size ev1:0 ev2:0 ev3:100 Score:200 Star:2"));

    // Sizes are rounded down to 3 decimals first.
    stage.SetMakingSqueezeDoughSize(Sizes({1.2009f, 1.2011f, 1.2011f, 1.2011f, 0.1f, 0.1f}));
    // The two pieces of 0.1 cost 300 each and drop out, leaving 0, 100 and 100. Without the
    // rounding 1.2009 would lie above the 1.2 edge and lose its zero.
    capture.Sink().Clear();
    EXPECT_EQ(stage.GetDoughSizeResult(), 1);
    EXPECT_TRUE(capture->Contains("Cookies Size ev1:0 ev2:100 ev3:100 Score:100 Star:1"))
        << "1.2009 rounds to 1.2 (no penalty), 1.2011 to 1.201 (100)";
}

// The made sizes go through the 32-bit rounding before they are scored. 0.7f lies just below 0.7, so
// rounding it in double gives 0.699 (200 points) instead of 0.7 (100); 1.5 and 1.7 sit on the other
// two band edges. Three equal pieces make each penalty show three times in the line.
TEST_F(EvaluationFixture, SizesOnTheBandEdgesAreRoundedInThirtyTwoBitFloatsBeforeScoring)
{
    struct Case
    {
        float made;
        // Penalty of a single piece; the sum for a case is three times this.
        int penalty;
    };
    const Case cases[] = {{0.7f, 100}, {1.5f, 200}, {1.7f, 300}, {1.2f, 0}, {0.4f, 200}};
    order->DoughSizeList = Sizes({1.0f, 1.0f, 1.0f});
    order->FillingSizeList = Sizes({1.0f, 1.0f, 1.0f});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "made " << c.made);
        const std::string p = std::to_string(c.penalty);
        // The score is not held at zero: three pieces of 1.7 give 300 - 900 = -600, while the
        // stars stop at 0.
        const int score = 300 - 3 * c.penalty;
        const std::string tail = "ev1:" + p + " ev2:" + p + " ev3:" + p + " Score:" + std::to_string(score) +
                                 " Star:" + std::to_string(StageManager::GetStar(3 * c.penalty));
        capture.Sink().Clear();
        stage.SetMakingSqueezeDoughSize(Sizes({c.made, c.made, c.made}));
        stage.SetMakingSetMakingSqueezeFillingSize(Sizes({c.made, c.made, c.made}));
        // The return values are not needed, because each logged line carries the star count as
        // well.
        stage.GetDoughSizeResult();
        stage.GetCreamAmountResult();
        EXPECT_EQ(capture->Lines(engine::LogLevel::DEBUG),
                  (std::vector<std::string>{"Cookies Size " + tail, "Cream Amount " + tail}));
    }
}

TEST_F(EvaluationFixture, CreamAmountCountsTheFirstThreeInListOrder)
{
    order->FillingSizeList = Sizes({1.0f, 1.0f, 1.0f});
    stage.SetMakingSetMakingSqueezeFillingSize(Sizes({1.0f, 1.1f, 1.3f}));
    EXPECT_EQ(stage.GetCreamAmountResult(), 2);
    EXPECT_TRUE(capture->Contains("Cream Amount ev1:0 ev2:0 ev3:100 Score:200 Star:2"));

    // Not sorted: a bad first macaron counts even though better ones follow; a fourth is ignored.
    order->FillingSizeList = Sizes({1.0f, 1.0f, 1.0f, 1.0f});
    // The first piece costs 300, which alone uses up the whole score. Under the shell rule of the
    // three smallest penalties, this list would have earned full marks.
    stage.SetMakingSetMakingSqueezeFillingSize(Sizes({0.3f, 1.0f, 1.0f, 1.0f}));
    capture.Sink().Clear();
    EXPECT_EQ(stage.GetCreamAmountResult(), 0);
    EXPECT_TRUE(capture->Contains("Cream Amount ev1:300 ev2:0 ev3:0 Score:0 Star:0"));
    // The fourth piece would cost 300 if it were counted, so three stars show that it is not.
    stage.SetMakingSetMakingSqueezeFillingSize(Sizes({1.0f, 1.0f, 1.0f, 0.1f}));
    EXPECT_EQ(stage.GetCreamAmountResult(), 3);
}

// Correct adds up the made pieces of every ordered type, and Misstake those of types not ordered.
// Each piece that Correct is off from Order costs 100, and so does each mistake. Types are not
// matched one by one: two strawberries satisfy an order for one strawberry and one lemon.
TEST_F(EvaluationFixture, CreamTasteComparesTotalsOfOrderedFruit)
{
    using game::FRUIT_TYPE;
    struct Case
    {
        std::vector<std::pair<FRUIT_TYPE, int>> ordered, made;
        int stars;
        const char* line;
    };
    const Case cases[] = {
        {{{FRUIT_TYPE::STRAWBERRY, 2}}, {{FRUIT_TYPE::STRAWBERRY, 2}}, 3,
         "Cream Taste Order:2 Correct:2 Misstake:0 Score:300 Star:3"},
        {{{FRUIT_TYPE::STRAWBERRY, 2}}, {{FRUIT_TYPE::STRAWBERRY, 3}}, 2,
         "Cream Taste Order:2 Correct:3 Misstake:0 Score:200 Star:2"},
        {{{FRUIT_TYPE::STRAWBERRY, 2}}, {{FRUIT_TYPE::STRAWBERRY, 1}, {FRUIT_TYPE::LEMON, 1}}, 1,
         "Cream Taste Order:2 Correct:1 Misstake:1 Score:100 Star:1"},
        {{{FRUIT_TYPE::STRAWBERRY, 1}, {FRUIT_TYPE::LEMON, 1}}, {{FRUIT_TYPE::STRAWBERRY, 2}}, 3,
         "Cream Taste Order:2 Correct:2 Misstake:0 Score:300 Star:3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        capture.Sink().Clear();
        order->FillingMaterialList = Fruit(c.ordered);
        stage.SetMakingMaterialList(Fruit(c.made));
        EXPECT_EQ(stage.GetCreamTasteResult(), c.stars);
        EXPECT_TRUE(capture->Contains(c.line));
    }
}

// Pieces absent from the made list cost 300 each instead of being skipped, so 0 + 300 + 300 gives
// 300 - 600 = -300. Skipping them would let a single good piece earn three stars.
TEST_F(EvaluationFixture, ShortMakingListCountsMissingPiecesAsTheWorst)
{
    order->FillingSizeList = Sizes({1.0f, 1.0f, 1.0f});
    stage.SetMakingSetMakingSqueezeFillingSize(Sizes({1.0f}));
    EXPECT_EQ(stage.GetCreamAmountResult(), 0);
    EXPECT_TRUE(capture->Contains("Cream Amount ev1:0 ev2:300 ev3:300 Score:-300 Star:0"));
}

}  // namespace
