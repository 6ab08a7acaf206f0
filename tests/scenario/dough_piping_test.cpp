// The dough piping station on the real main scene, headless, played through the input driver: presses
// held for a number of frames on the press area pipe the six shells, each release writes the disc's
// "Dough" line, two-colour orders pause after the lower shells, the undo and back offers earned at any
// moment start the piping again from an empty tray, and the tray goes on to the oven. The colour
// station is not built yet, so the tests stand in for it the way it hands over at its end: they set the
// making colour and call NextSqueezeDough.
//
// A press held for N frames ends with the size of the last frame before the release, (N - 1) / 60.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "autoplay_bot.h"
#include "autoplay_stations.h"
#include "content/dough_station.h"
#include "content/logo_scene.h"
#include "content/main_scene.h"
#include "content/shop_screens.h"
#include "engine/core/log_sinks.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/math_test_helpers.h"
#include "engine/platform/memory_preference_store.h"
#include "game/cooking/dough.h"
#include "game/cooking/order_ui.h"
#include "game/cooking/oven_in_unit.h"
#include "game/cooking/squeeze_doug_unit.h"
#include "game/cooking/squeeze_dough_ui.h"
#include "game/flow/stage_manager.h"
#include "game/foundation/string_define.h"
#include "game/input/world_input_driver.h"
#include "game/progress/authored_data.h"
#include "game/progress/save_data_manager.h"
#include "game/progress/table_data_manager.h"
#include "game/screens/reward_ui.h"
#include "piping_station_world.h"
#include "sdk/ads/local_ad_network.h"

namespace
{

using engine::Vector3;
using game::SQUEEZE_STATE;
using game::STAGE_STATE;
using game::UNIT_STATE;
using Lines = std::vector<std::string>;
using Pointer = game::InputDriver::Pointer;
using scenario_test::MOMENT;
using scenario_test::OfferCase;

// One colour, every shell ordered at 1.0.
constexpr const char* ONE_COLOUR_RECIPE = "Strawberry Blush";
// Two colours, every shell ordered at 1.2.
constexpr const char* TWO_COLOUR_RECIPE = "Lemon Sky Twins";

struct PipingWorld : scenario_test::PipingStationWorld<game::SqueezeDougUnit, game::SqueezeDoughUI>
{
    PipingWorld()
        : PipingStationWorld(content::DoughStation::PRESS_AREA, "PIPING_MACARON_BATTER",
                             STAGE_STATE::SQUEEZE_DOUGH, STAGE_STATE::MAKE_COLOR)
    {
    }

    game::Dough& Disc(int _index) const { return *Unit().DoughList()[static_cast<std::size_t>(_index)]; }

    Lines DoughLines() const { return PipedLines(); }

    // Takes the order as _recipe, hands it over as the colour station does and waits for the first press.
    void StartPiping(const char* _recipe)
    {
        ASSERT_TRUE(RunUntil(
            [&] { return game::OrderUI::Instance != nullptr && game::OrderUI::Instance->IsShown(); }));
        const game::ScreenPoint ok = driver.ClickUI(content::ShopScreens::ORDER_OK_BUTTON);
        ASSERT_TRUE(ok.Found()) << ok.Message;
        ASSERT_EQ(Stage().State, STAGE_STATE::MAKE_COLOR);
        for (const std::shared_ptr<game::MacaronData>& recipe :
             game::TableDataManager::Instance->RecipeList())
        {
            if (recipe->Name == _recipe)
            {
                Stage().SetOrderData(recipe);
            }
        }
        ASSERT_EQ(Stage().OrderName(), _recipe);
        FinishColour();
        ASSERT_TRUE(RunUntil([&] { return WaitingForPress(); })) << "the piping never began";
    }
    // What the colour station does at its end.
    void FinishColour()
    {
        const game::MacaronData& order = *Stage().OrderData();
        Stage().SetMakingColor(order.IsDifferentColor, std::make_shared<game::ColorParam>(*order.ColorParam),
                               std::make_shared<game::ColorParam>(*order.UpperColorParam));
        Stage().NextSqueezeDough();
    }

    // Every disc empty with its ring at the ordered size, the bag over disc 0.
    void ExpectEmptyTray()
    {
        for (int i = 0; i < static_cast<int>(Unit().DoughList().size()); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(Disc(i).DoughScale(), 0.0f);
            const float ordered = (*Stage().OrderDoughSizeList())[static_cast<std::size_t>(i)];
            EXPECT_EQ(Disc(i).GuideRing()->GetTransform().LocalScale(), Vector3(ordered, ordered, ordered));
        }
        EXPECT_EQ(Unit().CurrentIndex(), 0);
        EXPECT_EQ(Bag().Position(), Disc(0).GetTransform().Position());
    }
    void ExpectFreshStation() override { ExpectEmptyTray(); }
};

TEST(DoughPiping, SixPressesPipeTheShellsIntoTheMakingRecordAndTheOvenBakesThem)
{
    PipingWorld w;
    w.StartPiping(ONE_COLOUR_RECIPE);
    EXPECT_EQ(w.PipingStarts(), 1);
    // Around the penalty bands of an order of 1.0, with the sizes and differences rounded down in 32-bit
    // floats (1 - 0.683 comes out a hair under 0.317, so it prints 0.316).
    struct Case
    {
        int frames;
        const char* line;
    };
    const Case cases[] = {
        {73, "Dough 0 OrderSize:1 MakingSize:1.200 Diff:0.200 Score:300"},
        {74, "Dough 1 OrderSize:1 MakingSize:1.216 Diff:0.215 Score:200"},
        {43, "Dough 2 OrderSize:1 MakingSize:0.700 Diff:0.300 Score:200"},
        {42, "Dough 3 OrderSize:1 MakingSize:0.683 Diff:0.316 Score:100"},
        {103, "Dough 4 OrderSize:1 MakingSize:1.700 Diff:0.700 Score:0"},
        {25, "Dough 5 OrderSize:1 MakingSize:0.400 Diff:0.600 Score:100"},
    };
    Lines expected;
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        // The hint shows on the right for the lower shells, on the left for the upper ones.
        EXPECT_EQ(w.Active(content::DoughStation::FINGER_RIGHT), i < 3);
        EXPECT_EQ(w.Active(content::DoughStation::FINGER_LEFT), i >= 3);
        EXPECT_EQ(w.Unit().CurrentIndex(), i);
        EXPECT_EQ(w.Bag().Position(), w.Disc(i).GetTransform().Position());
        w.Press();
        w.driver.Step(2);
        EXPECT_FALSE(w.Active(content::DoughStation::FINGER_RIGHT) ||
                     w.Active(content::DoughStation::FINGER_LEFT));
        w.driver.Step(cases[i].frames - 2);
        w.Release();
        w.driver.Step();
        expected.push_back(cases[i].line);
        EXPECT_EQ(w.DoughLines(), expected);
        ASSERT_TRUE(
            w.RunUntil([&] { return w.WaitingForPress() || w.Unit().UnitState != UNIT_STATE::PLAY; }));
    }

    // After the sixth disc the screen and the offers go, the face shows the stars, and the sizes go to the
    // making record unrounded, in disc order.
    EXPECT_FALSE(w.ScreenShown());
    EXPECT_FALSE(game::RewardUI::Instance->IsShow());
    EXPECT_EQ(w.Unit().UnitState, UNIT_STATE::END_EFFECT);
    EXPECT_EQ(*w.Stage().MakeDoughSizeList(),
              (std::vector<float>{72.0f / 60.0f, 73.0f / 60.0f, 42.0f / 60.0f, 41.0f / 60.0f, 102.0f / 60.0f,
                                  24.0f / 60.0f}));
    EXPECT_EQ(w.DebugStarting("Cookies Size"), Lines{"Cookies Size ev1:0 ev2:100 ev3:100 Score:100 Star:1"});

    // The tray slides on, the oven takes it with the piped sizes and hands on to the fruit station.
    ASSERT_TRUE(w.RunUntil([&] { return w.Stage().State == STAGE_STATE::OVEN_IN; }));
    EXPECT_EQ(w.Unit().UnitState, UNIT_STATE::END);
    EXPECT_FALSE(w.Unit().Tray()->GetSceneObject().ActiveSelf());
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(game::OvenInUnit::Instance->DoughList()[static_cast<std::size_t>(i)]->DoughScale(),
                  w.Disc(i).DoughScale());
    }
    ASSERT_TRUE(w.RunUntil([&] { return w.Stage().State == STAGE_STATE::CHOOSE_FRUIT; }))
        << "the oven never baked";
    EXPECT_EQ(w.PipingStarts(), 1);
    EXPECT_EQ(w.DoughLines().size(), 6u);
}

TEST(DoughPiping, APressHeldPastTwoSecondsEndsItselfAtExactlyTwoAndTheNextDiscNeedsANewPress)
{
    PipingWorld w;
    w.StartPiping(ONE_COLOUR_RECIPE);
    w.Press();
    // The last frame before the cap shows 1.95; a slow frame then takes the press past 2.0 seconds.
    w.driver.Step(118);
    ASSERT_EQ(w.Disc(0).DoughScale(), 117.0f / 60.0f);
    w.clock->SetNextDelta(0.1);
    w.driver.Step();
    // The line shows the size of the frame before; the disc ends at exactly 2.0 with the bag 0.5 above it.
    EXPECT_EQ(w.DoughLines(), Lines{"Dough 0 OrderSize:1 MakingSize:1.950 Diff:0.950 Score:0"});
    EXPECT_EQ(w.Disc(0).DoughScale(), 2.0f);
    EXPECT_EQ(w.Bag().Position(), w.Disc(0).GetTransform().Position() + Vector3(0.0f, 0.5f, 0.0f));
    EXPECT_EQ(w.Unit().SqueezeState, SQUEEZE_STATE::NEXT_MOVE);

    // The bag moves on to disc 1 with the finger still down; letting go then does nothing.
    ASSERT_TRUE(w.RunUntil([&] { return w.WaitingForPress(); }));
    EXPECT_EQ(w.Unit().CurrentIndex(), 1);
    w.Release();
    w.driver.Step(30);
    EXPECT_EQ(w.DoughLines().size(), 1u);
    EXPECT_EQ(w.Disc(1).DoughScale(), 0.0f);
    EXPECT_EQ(w.Unit().SqueezeState, SQUEEZE_STATE::WAIT);

    // A press of its own pipes disc 1.
    w.Pipe(61);
    EXPECT_EQ(w.DoughLines().back(), "Dough 1 OrderSize:1 MakingSize:1.000 Diff:0.000 Score:300");
    EXPECT_EQ(w.Unit().CurrentIndex(), 2);
}

TEST(DoughPiping, TwoColourOrdersPauseAfterTheLowerShellsWhileTheBagGoesRound)
{
    PipingWorld w;
    w.StartPiping(TWO_COLOUR_RECIPE);
    w.Pipe(70);
    EXPECT_EQ(w.DoughLines(), Lines{"Dough 0 OrderSize:1.2 MakingSize:1.150 Diff:0.050 Score:200"});
    w.Pipe(73);
    ASSERT_TRUE(w.driver.Hold(w.PressArea(), 73));
    // The last lower shell: the screen and the offers go while the bag goes back to rest and over to disc 3.
    EXPECT_EQ(w.DoughLines().size(), 3u);
    EXPECT_EQ(w.Unit().UnitState, UNIT_STATE::EVENT_EFFECT);
    EXPECT_FALSE(w.ScreenShown());
    EXPECT_FALSE(game::RewardUI::Instance->IsShow());
    ASSERT_TRUE(w.RunUntil([&] { return w.Bag().LocalPosition() == w.Unit().CreamBagStartPosition(); }, 200))
        << "the bag never went back to rest";
    EXPECT_EQ(w.Unit().UnitState, UNIT_STATE::EVENT_EFFECT);
    ASSERT_TRUE(w.RunUntil([&] { return w.WaitingForPress(); }, 200));
    EXPECT_EQ(w.Unit().CurrentIndex(), 3);
    EXPECT_EQ(w.Bag().Position(), w.Disc(3).GetTransform().Position());
    EXPECT_TRUE(game::RewardUI::Instance->IsShow());
    EXPECT_TRUE(w.Active(content::DoughStation::FINGER_LEFT));
    EXPECT_FALSE(w.Active(content::DoughStation::FINGER_RIGHT));

    for (int i = 3; i < 6; ++i)
    {
        w.Pipe(73);
    }
    EXPECT_EQ(w.DoughLines().size(), 6u);
    EXPECT_EQ(w.DoughLines().back(), "Dough 5 OrderSize:1.2 MakingSize:1.200 Diff:0.000 Score:300");
    // The return from the colour change is no new start of the step.
    EXPECT_EQ(w.PipingStarts(), 1);
    ASSERT_TRUE(w.RunUntil([&] { return w.Stage().State == STAGE_STATE::OVEN_IN; }));
    EXPECT_EQ(w.Stage().MakeDoughSizeList()->size(), 6u);
}

TEST(DoughPiping, ACappedLastLowerShellReleasedDuringTheColourChangeEndsOnce)
{
    PipingWorld w;
    w.StartPiping(TWO_COLOUR_RECIPE);
    w.Pipe(73);
    w.Pipe(73);
    w.Press();
    ASSERT_TRUE(w.RunUntil([&] { return w.Unit().UnitState == UNIT_STATE::EVENT_EFFECT; }, 200));
    EXPECT_EQ(w.DoughLines().size(), 3u);
    EXPECT_EQ(w.Disc(2).DoughScale(), 2.0f);
    // The finger comes up while the bag is on its way round: the disc is already done.
    w.driver.Step(10);
    w.Release();
    w.driver.Step();
    EXPECT_EQ(w.DoughLines().size(), 3u);
    EXPECT_EQ(w.Unit().UnitState, UNIT_STATE::EVENT_EFFECT);
    ASSERT_TRUE(w.RunUntil([&] { return w.WaitingForPress(); }, 200));
    EXPECT_EQ(w.Unit().CurrentIndex(), 3);
    EXPECT_EQ(w.DoughLines().size(), 3u);
}

TEST(DoughPiping, TheUndoOfferStartsTheStepAgainFromAnEmptyTrayWheneverItIsEarned)
{
    for (const OfferCase& c : scenario_test::UNDO_MOMENTS)
    {
        SCOPED_TRACE(c.name);
        PipingWorld w;
        w.StartPiping(ONE_COLOUR_RECIPE);
        ExpectUndoneAt(w, c.moment);
    }
}

TEST(DoughPiping, TheBackOfferReturnsToColourMixingAndTheShellsArePipedAnewWheneverItIsEarned)
{
    const OfferCase cases[] = {
        {"bag waiting", MOMENT::WAITING, false},
        {"bag travelling", MOMENT::TRAVELLING, false},
        {"press held by another finger, lifted at the colour station", MOMENT::PRESSING, false},
        {"press held by another finger, lifted back at the dough station", MOMENT::PRESSING, true},
    };
    for (const OfferCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        PipingWorld w;
        w.StartPiping(ONE_COLOUR_RECIPE);
        const std::size_t lines = LeaveByTheBackOffer(w, c);
        w.FinishColour();
        if (c.releaseAfterReturn)
        {
            w.driver.Step(150);
            w.Release(game::InputDriver::Finger(1));
            w.driver.Step();
        }
        ExpectPipedAnew(w, lines);
    }
}

TEST(DoughPiping, TheBotPipesEveryShellToItsRingByHoldingThePressArea)
{
    PipingWorld w;
    app::AutoplayBot bot(w.world, w.driver, app::BOT_SKILL::PERFECT, 3);
    app::AutoplayStations::Register(bot);
    // Stand-ins for the colour station (its hand-over) and for the fruit and cream stations.
    bot.SetStationPlayer(STAGE_STATE::MAKE_COLOR,
                         [&w](app::AutoplayBot&)
                         {
                             w.FinishColour();
                             return true;
                         });
    bot.SetStationPlayer(
        STAGE_STATE::CHOOSE_FRUIT,
        [&w](app::AutoplayBot&)
        {
            const game::MacaronData& order = *w.Stage().OrderData();
            w.Stage().SetMakingMaterialList(
                std::make_shared<std::vector<game::FillingMaterial>>(*order.FillingMaterialList));
            w.Stage().SetMakingSetMakingSqueezeFillingSize(
                std::make_shared<std::vector<float>>(*order.FillingSizeList));
            w.Stage().NextMacaronInBox();
            return true;
        });
    Lines printed;
    ASSERT_TRUE(bot.Play(1, [&](const std::string& _line) { printed.push_back(_line); })) << bot.Error();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_NE(printed[0].find("\" stars 3 3 3 3 rank 3 pay "), std::string::npos) << printed[0];
    const Lines lines = w.DoughLines();
    ASSERT_EQ(lines.size(), 6u);
    for (const std::string& line : lines)
    {
        EXPECT_NE(line.find(" Score:300"), std::string::npos) << line;
    }
}

}  // namespace
