// The cream piping station on the real main scene, headless, played through the input driver: presses
// held for a number of frames on the press area pipe the cream of the three macarons, each release
// writes the macaron's line, the top shells go on one after the other, and the tray goes on to the box
// and the order on to its result. The undo and back offers earned at any moment start the piping again.
// The fruit station is not built yet, so the tests stand in for it the way it hands over at its end:
// they fill in the making record (colour, shell sizes, fruit) and call NextSqueezeFilling.
//
// A press held for N frames ends with the size of the last frame before the release, (N - 1) / 60.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "autoplay_bot.h"
#include "autoplay_stations.h"
#include "content/filling_station.h"
#include "content/logo_scene.h"
#include "content/main_scene.h"
#include "content/shop_screens.h"
#include "engine/core/log_sinks.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/cooking/box_macaron_unit.h"
#include "game/cooking/macaron.h"
#include "game/cooking/order_ui.h"
#include "game/cooking/squeeze_filling_ui.h"
#include "game/cooking/squeeze_flling_unit.h"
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
using game::FRUIT_TYPE;
using game::SQUEEZE_STATE;
using game::STAGE_STATE;
using game::UNIT_STATE;
using Lines = std::vector<std::string>;
using Pointer = game::InputDriver::Pointer;
using scenario_test::MOMENT;
using scenario_test::OfferCase;

// Every cream ordered at 1.0.
constexpr const char* RECIPE = "Vanilla Apricot Puff";
// The shells as the dough station made them: every one of its own size, so the top shells show which
// disc they come from.
const std::vector<float> MADE_DOUGH{0.8f, 0.9f, 1.0f, 1.1f, 1.2f, 1.3f};

struct FillingWorld : scenario_test::PipingStationWorld<game::SqueezeFllingUnit, game::SqueezeFillingUI>
{
    FillingWorld()
        : PipingStationWorld(content::FillingStation::PRESS_AREA, "PIPING_CREAM",
                             STAGE_STATE::SQUEEZE_FILLING, STAGE_STATE::CHOOSE_FRUIT)
    {
    }

    game::Macaron& At(int _index) const { return *Unit().MacaronList()[static_cast<std::size_t>(_index)]; }

    Lines CreamLines() const { return PipedLines(); }

    // Takes the order as RECIPE, hands it over as the fruit station does and waits for the first press.
    void StartPiping()
    {
        ASSERT_TRUE(RunUntil(
            [&] { return game::OrderUI::Instance != nullptr && game::OrderUI::Instance->IsShown(); }));
        const game::ScreenPoint ok = driver.ClickUI(content::ShopScreens::ORDER_OK_BUTTON);
        ASSERT_TRUE(ok.Found()) << ok.Message;
        for (const std::shared_ptr<game::MacaronData>& recipe :
             game::TableDataManager::Instance->RecipeList())
        {
            if (recipe->Name == RECIPE)
            {
                Stage().SetOrderData(recipe);
            }
        }
        ASSERT_EQ(Stage().OrderName(), RECIPE);
        const game::MacaronData& order = *Stage().OrderData();
        Stage().SetMakingColor(order.IsDifferentColor, std::make_shared<game::ColorParam>(*order.ColorParam),
                               std::make_shared<game::ColorParam>(*order.UpperColorParam));
        Stage().SetMakingSqueezeDoughSize(std::make_shared<std::vector<float>>(MADE_DOUGH));
        FinishFruit({{FRUIT_TYPE::APRICOT, 1}});
        ASSERT_TRUE(RunUntil([&] { return WaitingForPress(); })) << "the piping never began";
    }
    // What the fruit station does at its end.
    void FinishFruit(std::vector<game::FillingMaterial> _fruit)
    {
        Stage().SetMakingMaterialList(
            std::make_shared<std::vector<game::FillingMaterial>>(std::move(_fruit)));
        Stage().NextSqueezeFilling();
    }

    // Every macaron without cream, its ring at the ordered size, its shells at the made sizes with the top
    // one beside it; the bag over macaron 0.
    void ExpectBareShells()
    {
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            const game::Macaron& macaron = At(i);
            EXPECT_EQ(macaron.FillingScale(), 0.0f);
            EXPECT_EQ(macaron.Filling()->LocalScale(), Vector3::Zero());
            EXPECT_EQ(macaron.TopGetOnState, 0);
            EXPECT_TRUE(macaron.GuideRing()->GetSceneObject().ActiveSelf());
            EXPECT_EQ(macaron.GuideRing()->LocalScale(), Vector3(1.0f, 1.0f, 1.0f));
            EXPECT_EQ(macaron.DoughTop()->LocalPosition(), game::Macaron::TOP_WAIT_POSITION);
            EXPECT_EQ(macaron.DoughTop()->LocalScale().x, MADE_DOUGH[static_cast<std::size_t>(i) + 3]);
            EXPECT_EQ(macaron.DoughBottom()->LocalScale().x, MADE_DOUGH[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(Unit().CurrentIndex(), 0);
        EXPECT_EQ(Bag().Position(), Unit().PointAbove(0));
    }
    void ExpectFreshStation() override { ExpectBareShells(); }
};

// The bag's origin over macaron _i: its floor plan, at the station's piping height.
void ExpectBagOver(FillingWorld& _w, int _i, float _y)
{
    const Vector3 macaron = _w.At(_i).GetTransform().Position();
    EXPECT_EQ(_w.Bag().Position().x, macaron.x);
    EXPECT_EQ(_w.Bag().Position().z, macaron.z);
    EXPECT_NEAR(_w.Bag().Position().y, _y, 1e-5f);
}

TEST(FillingPiping, ThreePressesPipeTheCreamIntoTheMakingRecordAroundThePenaltyBands)
{
    FillingWorld w;
    w.StartPiping();
    EXPECT_EQ(w.PipingStarts(), 1);
    w.ExpectBareShells();
    ExpectBagOver(w, 0, -4.4f);
    // Around the bands of an order of 1.0: up to a fifth too big is perfect, just over costs 100, and
    // 0.7 is the last size of the 100 band below.
    struct Case
    {
        int frames;
        const char* line;
    };
    const Case cases[] = {
        {73, "Dough 0 OrderSize:1 MakingSize:1.200 Diff:0.200 Score:300"},
        {74, "Dough 1 OrderSize:1 MakingSize:1.216 Diff:0.215 Score:200"},
        {42, "Dough 2 OrderSize:1 MakingSize:0.683 Diff:0.316 Score:100"},
    };
    Lines expected;
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(w.Active(content::FillingStation::FINGER_RIGHT));
        EXPECT_EQ(w.Unit().CurrentIndex(), i);
        ExpectBagOver(w, i, -4.4f);
        w.Press();
        w.driver.Step(2);
        EXPECT_FALSE(w.Active(content::FillingStation::FINGER_RIGHT));
        w.driver.Step(cases[i].frames - 2);
        w.Release();
        w.driver.Step();
        expected.push_back(cases[i].line);
        EXPECT_EQ(w.CreamLines(), expected);
        ASSERT_TRUE(
            w.RunUntil([&] { return w.WaitingForPress() || w.Unit().UnitState != UNIT_STATE::PLAY; }));
    }

    // After the last macaron the screen and the offers go, the rings vanish, the face shows the stars,
    // and the sizes go to the making record unrounded.
    EXPECT_FALSE(w.ScreenShown());
    EXPECT_FALSE(game::RewardUI::Instance->IsShow());
    EXPECT_EQ(w.Unit().UnitState, UNIT_STATE::END_EFFECT);
    EXPECT_EQ(*w.Stage().MakeFillingSizeList(),
              (std::vector<float>{72.0f / 60.0f, 73.0f / 60.0f, 41.0f / 60.0f}));
    EXPECT_EQ(w.DebugStarting("Cream Amount"), Lines{"Cream Amount ev1:0 ev2:100 ev3:200 Score:0 Star:0"});
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(w.At(i).GuideRing()->GetSceneObject().ActiveSelf());
    }
    EXPECT_EQ(w.PipingStarts(), 1);
}

TEST(FillingPiping, APressHeldPastTwoSecondsEndsItselfAtExactlyTwoWithTheBagRisenAQuarterPerSecond)
{
    FillingWorld w;
    w.StartPiping();
    w.Press();
    // One second held: the cream at about size 1 in all three axes, the bag a quarter up.
    w.driver.Step(61);
    EXPECT_EQ(w.At(0).FillingScale(), 1.0f);
    EXPECT_EQ(w.At(0).Filling()->LocalScale(), Vector3(1.0f, 1.0f, 1.0f));
    ExpectBagOver(w, 0, -4.15f);
    // The last frame before the cap shows 1.95; a slow frame then takes the press past 2.0 seconds.
    w.driver.Step(57);
    ASSERT_EQ(w.At(0).FillingScale(), 117.0f / 60.0f);
    w.clock->SetNextDelta(0.1);
    w.driver.Step();
    // The line shows the size of the frame before; the cream ends at exactly 2.0, the bag at -3.9.
    EXPECT_EQ(w.CreamLines(), Lines{"Dough 0 OrderSize:1 MakingSize:1.950 Diff:0.950 Score:0"});
    EXPECT_EQ(w.At(0).FillingScale(), 2.0f);
    ExpectBagOver(w, 0, -3.9f);
    EXPECT_EQ(w.Unit().SqueezeState, SQUEEZE_STATE::NEXT_MOVE);

    // The bag moves on by itself with the finger still down; letting go then does nothing.
    ASSERT_TRUE(w.RunUntil([&] { return w.WaitingForPress(); }));
    EXPECT_EQ(w.Unit().CurrentIndex(), 1);
    ExpectBagOver(w, 1, -4.4f);
    w.Release();
    w.driver.Step(30);
    EXPECT_EQ(w.CreamLines().size(), 1u);
    EXPECT_EQ(w.At(1).FillingScale(), 0.0f);

    // A press of its own pipes macaron 1.
    w.Pipe(61);
    EXPECT_EQ(w.CreamLines().back(), "Dough 1 OrderSize:1 MakingSize:1.000 Diff:0.000 Score:300");
    EXPECT_EQ(w.Unit().CurrentIndex(), 2);
}

// Frame by frame through the end effect: when each throw starts and lands.
struct Throws
{
    int started[3] = {-1, -1, -1};
    int landed[3] = {-1, -1, -1};
    int bagAwayFrame = -1;
    int trayMovedFrame = -1;
};

Throws WatchTheEnd(FillingWorld& _w)
{
    Throws seen;
    for (int frame = 0; frame < 600 && _w.Stage().State == STAGE_STATE::SQUEEZE_FILLING; ++frame)
    {
        for (int i = 0; i < 3; ++i)
        {
            const int state = _w.At(i).TopGetOnState;
            if (state >= 1 && seen.started[i] < 0)
            {
                seen.started[i] = frame;
            }
            if (state == 2 && seen.landed[i] < 0)
            {
                seen.landed[i] = frame;
            }
        }
        if (seen.bagAwayFrame < 0 && _w.Bag().LocalPosition() == _w.Unit().CreamBagEndPosition())
        {
            seen.bagAwayFrame = frame;
        }
        if (seen.trayMovedFrame < 0 && _w.Unit().Tray()->LocalPosition() != Vector3::Zero())
        {
            seen.trayMovedFrame = frame;
        }
        _w.driver.Step();
    }
    return seen;
}

TEST(FillingPiping, TheTopShellsLandOneAfterTheOtherAndTheTrayGoesOnToTheBoxAndTheResult)
{
    struct Case
    {
        const char* name;
        // A macaron whose top shell is missing, or -1.
        int withoutTop;
    };
    const Case cases[] = {{"every shell", -1}, {"macaron 1 without its top shell", 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FillingWorld w;
        w.StartPiping();
        if (c.withoutTop >= 0)
        {
            w.At(c.withoutTop).DoughTop()->GetSceneObject().Destroy();
            w.driver.Step();
            ASSERT_EQ(w.At(c.withoutTop).DoughTop(), nullptr);
        }
        w.Pipe(61);
        w.Pipe(73);
        w.Pipe(49);
        ASSERT_EQ(w.Unit().UnitState, UNIT_STATE::END_EFFECT);
        const Throws seen = WatchTheEnd(w);

        // The bag withdraws before the first throw; each throw waits for the one before to land.
        ASSERT_GE(seen.bagAwayFrame, 0);
        EXPECT_GE(seen.bagAwayFrame, 14) << "the bag left before a quarter second";
        EXPECT_LE(seen.bagAwayFrame, seen.started[0]);
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            ASSERT_GE(seen.landed[i], 0) << "never landed";
            EXPECT_GT(seen.landed[i], seen.started[i]);
            if (i > 0)
            {
                EXPECT_GE(seen.started[i], seen.landed[i - 1]);
            }
            if (i != c.withoutTop)
            {
                // On top of the cream that was piped.
                const float cream = w.At(i).FillingScale();
                EXPECT_EQ(w.At(i).DoughTop()->LocalPosition(), Vector3(0.0f, cream / 10.0f + 0.5f, 0.0f));
            }
        }
        // A quarter second after the third landing the tray slides on, and the box takes over.
        EXPECT_GE(seen.trayMovedFrame - seen.landed[2], 14);
        EXPECT_LE(seen.trayMovedFrame - seen.landed[2], 18);
        ASSERT_EQ(w.Stage().State, STAGE_STATE::BOX_MACARON);
        EXPECT_EQ(w.Unit().UnitState, UNIT_STATE::END);
        EXPECT_FALSE(w.Unit().Tray()->GetSceneObject().ActiveSelf());
        EXPECT_EQ(w.Unit().Tray()->LocalPosition(), w.Unit().TrayEndTarget());
        EXPECT_EQ(*w.Stage().MakeFillingSizeList(), (std::vector<float>{1.0f, 72.0f / 60.0f, 48.0f / 60.0f}));
        const game::BoxMacaronUnit& box = *game::BoxMacaronUnit::Instance;
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(box.MacaronList()[static_cast<std::size_t>(i)]->Filling()->LocalScale().x,
                      (*w.Stage().MakeFillingSizeList())[static_cast<std::size_t>(i)]);
        }
        ASSERT_TRUE(w.RunUntil([&] { return w.Stage().State == STAGE_STATE::RESULT; })) << "never boxed";
        // The result judges the cream again from the making record.
        ASSERT_TRUE(w.RunUntil([&] { return w.DebugStarting("Cream Amount").size() == 2u; }));
        EXPECT_EQ(w.DebugStarting("Cream Amount").back(),
                  "Cream Amount ev1:0 ev2:0 ev3:100 Score:200 Star:2");
        EXPECT_EQ(w.PipingStarts(), 1);
    }
}

TEST(FillingPiping, TheUndoOfferPipesTheCreamAgainOntoBareShellsWheneverItIsEarned)
{
    for (const OfferCase& c : scenario_test::UNDO_MOMENTS)
    {
        SCOPED_TRACE(c.name);
        FillingWorld w;
        w.StartPiping();
        ExpectUndoneAt(w, c.moment);
    }
}

TEST(FillingPiping, TheBackOfferReturnsToFruitChoosingAndTheCreamComesBackInTheNewFruitsColour)
{
    const OfferCase cases[] = {
        {"bag waiting", MOMENT::WAITING, false},
        {"bag travelling", MOMENT::TRAVELLING, false},
        {"press held by another finger, lifted at the fruit station", MOMENT::PRESSING, false},
        {"press held by another finger, lifted back at the cream station", MOMENT::PRESSING, true},
    };
    for (const OfferCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        FillingWorld w;
        w.StartPiping();
        const std::size_t lines = LeaveByTheBackOffer(w, c);
        // Two strawberries and a lemon this time.
        w.FinishFruit({{FRUIT_TYPE::STRAWBERRY, 2}, {FRUIT_TYPE::LEMON, 1}});
        const engine::Color cream(245.0f / 255.0f, 189.0f / 255.0f, 159.0f / 255.0f, 1.0f);
        const engine::SceneObject* blob = w.At(0).Filling()->GetSceneObject().Find("Mesh");
        ASSERT_NE(blob, nullptr);
        EXPECT_EQ(blob->GetComponent<engine::MeshRenderer>()->SharedMaterial()->GetColor(), cream);
        if (c.releaseAfterReturn)
        {
            // The old press does not carry over into the new step: macaron 0 waits for a press of its own.
            w.driver.Step(150);
            EXPECT_EQ(w.At(0).FillingScale(), 0.0f);
            w.Release(game::InputDriver::Finger(1));
            w.driver.Step();
        }
        ExpectPipedAnew(w, lines);
    }
}

TEST(FillingPiping, TheBotPipesEveryCreamToItsRingByHoldingThePressArea)
{
    FillingWorld w;
    app::AutoplayBot bot(w.world, w.driver, app::BOT_SKILL::PERFECT, 3);
    app::AutoplayStations::Register(bot);
    // Stand-in for the stations up to the fruit: what they hand over when played perfectly.
    bot.SetStationPlayer(
        STAGE_STATE::MAKE_COLOR,
        [&w](app::AutoplayBot&)
        {
            const game::MacaronData& order = *w.Stage().OrderData();
            w.Stage().SetMakingColor(order.IsDifferentColor,
                                     std::make_shared<game::ColorParam>(*order.ColorParam),
                                     std::make_shared<game::ColorParam>(*order.UpperColorParam));
            w.Stage().SetMakingSqueezeDoughSize(std::make_shared<std::vector<float>>(*order.DoughSizeList));
            w.FinishFruit(*order.FillingMaterialList);
            return true;
        });
    Lines printed;
    ASSERT_TRUE(bot.Play(1, [&](const std::string& _line) { printed.push_back(_line); })) << bot.Error();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_NE(printed[0].find("\" stars 3 3 3 3 rank 3 pay "), std::string::npos) << printed[0];
    const Lines lines = w.CreamLines();
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& line : lines)
    {
        EXPECT_NE(line.find(" Score:300"), std::string::npos) << line;
    }
}

}  // namespace
