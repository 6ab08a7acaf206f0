// The fruit station on the real main scene, played through the input driver: fruit dragged from the
// box to the pot and let go in and out of it, the timer, a rewarded video during the step, the largest
// order dropped on one spot, fruit dropped as fast as the input goes, and the hand-over to the cream
// station. The earlier stations are stood in for by filling in the making record and calling
// NextChooseMaterial, as the oven does at its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/fruit_station.h"
#include "content/logo_scene.h"
#include "content/main_scene.h"
#include "content/shop_screens.h"
#include "engine/core/log_sinks.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/ui/text.h"
#include "game/cooking/choose_fruit_ui.h"
#include "game/cooking/choose_fruit_unit.h"
#include "game/cooking/fruit.h"
#include "game/cooking/order_ui.h"
#include "game/flow/stage_manager.h"
#include "game/foundation/layer_define.h"
#include "game/foundation/string_define.h"
#include "game/input/world_input_driver.h"
#include "game/progress/authored_data.h"
#include "game/progress/save_data_manager.h"
#include "game/screens/reward_ui.h"
#include "game/services/ad_plugin_manager.h"
#include "sdk/ads/local_ad_network.h"
#include "shop_world.h"

namespace
{

using engine::Vector2;
using game::FRUIT_STATE;
using game::FRUIT_TYPE;
using game::InputDriver;
using game::STAGE_STATE;
using game::UNIT_STATE;

constexpr int BERRY_LEMON_TWIST = 21;  // 2 strawberries, 1 lemon

struct FruitWorld : scenario_test::ShopWorld
{
    game::AuthoredData data = game::AuthoredData::Load(MACARON_TEST_ASSETS_DIR);

    FruitWorld() { Open(data); }

    sdk::LocalAdNetwork& Network() { return sdk::LocalAdNetwork::For(world); }
    game::ChooseFruitUnit& Unit() const { return *game::ChooseFruitUnit::Instance; }
    game::ChooseFruitUI& Screen() const { return *game::ChooseFruitUI::Instance; }

    // Takes the order, stands in for colour, dough and baking, and waits until the fruit step plays.
    void StartFruitStep(int _recipe)
    {
        ASSERT_TRUE(RunUntil(
            [&] { return game::OrderUI::Instance != nullptr && game::OrderUI::Instance->IsShown(); }));
        ASSERT_TRUE(driver.ClickUI(content::ShopScreens::ORDER_OK_BUTTON).Found());
        game::StageManager& stage = Stage();
        stage.SetOrderData(data.Recipes[static_cast<std::size_t>(_recipe)]);
        const game::MacaronData& order = *stage.OrderData();
        stage.SetMakingColor(!order.IsDifferentColor, std::make_shared<game::ColorParam>(*order.ColorParam),
                             std::make_shared<game::ColorParam>(*order.UpperColorParam));
        stage.SetMakingSqueezeDoughSize(std::make_shared<std::vector<float>>(*order.DoughSizeList));
        stage.NextChooseMaterial();
        ASSERT_TRUE(RunUntil([&] { return Unit().UnitState == UNIT_STATE::PLAY; }))
            << "the fruit step never began";
    }

    Vector2 ObjectPoint(const std::string& _name) const
    {
        const game::ScreenPoint point = driver.FindObject(_name);
        EXPECT_TRUE(point.Found()) << point.Message;
        return point.Position;
    }
    Vector2 BoxPoint(FRUIT_TYPE _type) const
    {
        return ObjectPoint(std::string(content::FruitStation::BOX) + "/" +
                           content::FruitStation::FruitName(static_cast<int>(_type)));
    }
    // Over the middle of the pot, where a carried fruit counts as in it.
    Vector2 PotPoint() const
    {
        return ObjectPoint(std::string(content::FruitStation::POT) + "/" +
                           content::FruitStation::POT_TRIGGER);
    }
    // On the bench in front of the pot, well clear of it.
    Vector2 OutsidePoint() const { return PotPoint() + Vector2(-60.0f, -300.0f); }

    bool DragFruit(FRUIT_TYPE _type, Vector2 _to, int _frames = 20,
                   InputDriver::Pointer _pointer = InputDriver::Mouse())
    {
        return driver.Drag(BoxPoint(_type), _to, _frames, _pointer);
    }

    // Fruit objects other than the box's own.
    std::vector<game::Fruit*> Copies()
    {
        std::vector<game::Fruit*> copies;
        for (const auto& object : world.ActiveScene().Objects())
        {
            game::Fruit* fruit = object->GetComponent<game::Fruit>();
            if (fruit != nullptr && !object->IsDestroyPending() && fruit->State() != FRUIT_STATE::IN_BOX)
            {
                copies.push_back(fruit);
            }
        }
        return copies;
    }

    std::string ChooseCount(int _row) const
    {
        return Screen().MaterialCountList()[static_cast<std::size_t>(_row)]->ChooseCountText()->GetText();
    }
    float BarScale() const { return Screen().TimerBarRt()->GetTransform().LocalScale().x; }

    std::vector<std::pair<FRUIT_TYPE, int>> MadeFruit() const
    {
        std::vector<std::pair<FRUIT_TYPE, int>> made;
        for (const game::FillingMaterial& entry : *Stage().MakingData()->FillingMaterialList)
        {
            made.emplace_back(entry.Type, entry.Count);
        }
        return made;
    }

    // The step ended and handed over to the cream station.
    bool HandedOver(int _limit = 600)
    {
        return RunUntil([&] { return Stage().State == STAGE_STATE::SQUEEZE_FILLING; }, _limit);
    }
};

using Made = std::vector<std::pair<FRUIT_TYPE, int>>;

TEST(FruitStation, TheScreenShowsARowPerOrderedFruitAndTheStepStartIsReported)
{
    FruitWorld shop;
    shop.StartFruitStep(BERRY_LEMON_TWIST);
    EXPECT_TRUE(shop.Screen().IsShow());
    const auto& rows = shop.Screen().MaterialCountList();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(content::FruitStation::COUNTER_ROWS));
    EXPECT_EQ(rows[0]->Type, FRUIT_TYPE::STRAWBERRY);
    EXPECT_EQ(rows[0]->OrderCountText()->GetText(), "/2");
    EXPECT_EQ(rows[1]->Type, FRUIT_TYPE::LEMON);
    EXPECT_EQ(rows[1]->OrderCountText()->GetText(), "/1");
    EXPECT_EQ(shop.ChooseCount(0), "0");
    EXPECT_TRUE(rows[0]->GetSceneObject().ActiveInHierarchy());
    EXPECT_TRUE(rows[1]->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(rows[2]->GetSceneObject().ActiveInHierarchy())
        << "a row beyond the order's fruit types shows";
    EXPECT_TRUE(shop.Screen().Finger()->ActiveInHierarchy());
    EXPECT_TRUE(shop.capture.Sink().Contains(
        "AnalyticsPluginManager.TrackEventCookingStep( MenuID:Berry Lemon Twist, Step:CHOOSE_INFREDIENTS )"));
}

TEST(FruitStation, FruitLetGoOverThePotStaysAndCountsAndFruitLetGoElsewhereFliesBack)
{
    FruitWorld shop;
    shop.StartFruitStep(BERRY_LEMON_TWIST);
    game::ChooseFruitUnit& unit = shop.Unit();

    // Touching empty space and dragging there picks nothing.
    ASSERT_TRUE(shop.driver.Drag(shop.OutsidePoint(), shop.PotPoint(), 10));
    EXPECT_TRUE(shop.Copies().empty());

    // A strawberry into the pot: it stays where it was let go, held by nothing, and is counted.
    ASSERT_TRUE(shop.DragFruit(FRUIT_TYPE::STRAWBERRY, shop.PotPoint()));
    ASSERT_EQ(unit.ChooseList().size(), 1u);
    game::Fruit* first = unit.ChooseList()[0].Get();
    EXPECT_EQ(first->State(), FRUIT_STATE::CATCH);
    EXPECT_TRUE(first->IsInPot);
    EXPECT_EQ(unit.CatchFruit(), nullptr);
    EXPECT_EQ(shop.ChooseCount(0), "1");
    EXPECT_TRUE(shop.Screen().Finger()->ActiveInHierarchy());
    const engine::Vector3 resting = first->GetTransform().Position();
    shop.driver.Step(30);
    EXPECT_EQ(first->GetTransform().Position(), resting) << "a fruit over the pot moved before the end";

    // A lemon let go in front of the pot flies back to the box and disappears.
    ASSERT_TRUE(shop.DragFruit(FRUIT_TYPE::LEMON, shop.OutsidePoint()));
    std::vector<game::Fruit*> copies = shop.Copies();
    ASSERT_EQ(copies.size(), 2u);
    game::Fruit* lemon = copies[0] == first ? copies[1] : copies[0];
    EXPECT_EQ(lemon->State(), FRUIT_STATE::RETURN);
    EXPECT_EQ(shop.ChooseCount(1), "0");
    const engine::Ref<game::Fruit> flying(lemon);
    ASSERT_TRUE(shop.RunUntil([&] { return !flying; }, 120)) << "the lemon never got back to the box";
    EXPECT_EQ(shop.Copies().size(), 1u);
    // The box's own fruit never moves.
    EXPECT_EQ(unit.GetBaseFruit(FRUIT_TYPE::LEMON)->State(), FRUIT_STATE::IN_BOX);

    // Taken out of the pot and let go outside: the count drops on the release.
    ASSERT_TRUE(shop.driver.Drag(game::ScreenLocator::OfObject(shop.world, first->GetSceneObject()).Position,
                                 shop.OutsidePoint(), 20));
    EXPECT_TRUE(unit.ChooseList().empty());
    EXPECT_EQ(shop.ChooseCount(0), "0");
    EXPECT_EQ(first->State(), FRUIT_STATE::RETURN);
    EXPECT_EQ(unit.UnitState, UNIT_STATE::PLAY);
}

TEST(FruitStation, TheReleaseThatCompletesTheOrderEndsTheStepAndExtraFruitStaysInTheTally)
{
    FruitWorld shop;
    shop.StartFruitStep(BERRY_LEMON_TWIST);
    // Three strawberries (one more than ordered) and an unordered cherry keep the step going ...
    for (FRUIT_TYPE type :
         {FRUIT_TYPE::STRAWBERRY, FRUIT_TYPE::CHERRY, FRUIT_TYPE::STRAWBERRY, FRUIT_TYPE::STRAWBERRY})
    {
        ASSERT_TRUE(shop.DragFruit(type, shop.PotPoint()));
        ASSERT_EQ(shop.Unit().UnitState, UNIT_STATE::PLAY);
    }
    EXPECT_EQ(shop.ChooseCount(0), "3");
    // ... and the lemon's release ends it: the tally keeps the order in which the types went in.
    ASSERT_TRUE(shop.DragFruit(FRUIT_TYPE::LEMON, shop.PotPoint()));
    EXPECT_EQ(shop.Unit().UnitState, UNIT_STATE::END_EFFECT);
    EXPECT_EQ(shop.MadeFruit(),
              (Made{{FRUIT_TYPE::STRAWBERRY, 3}, {FRUIT_TYPE::CHERRY, 1}, {FRUIT_TYPE::LEMON, 1}}));
    EXPECT_TRUE(shop.capture.Sink().Contains("Cream Taste Order:3 Correct:4 Misstake:1 Score:100 Star:1"));
    EXPECT_FALSE(game::RewardUI::Instance->IsShow());

    // Every fruit falls onto the bottom, the pot waits a second and slides away with them.
    for (game::Fruit* fruit : shop.Copies())
    {
        EXPECT_EQ(fruit->State(), FRUIT_STATE::FALL);
    }
    engine::Transform* pot = shop.Unit().Pot();
    const float potStart = pot->Position().x;
    const float fruitStart = shop.Copies()[0]->GetTransform().Position().x;
    ASSERT_TRUE(shop.HandedOver());
    EXPECT_GE(shop.Unit().InPotTime(), 0.0f);
    EXPECT_EQ(shop.Unit().UnitState, UNIT_STATE::END);
    EXPECT_FALSE(pot->GetSceneObject().ActiveSelf());
    EXPECT_EQ(pot->LocalPosition(), shop.Unit().PotEndTarget());
    for (game::Fruit* fruit : shop.Copies())
    {
        EXPECT_TRUE(fruit->IsBottomToPot);
    }
    // The fallen fruit went with the pot.
    EXPECT_NEAR(shop.Copies()[0]->GetTransform().Position().x - fruitStart, pot->Position().x - potStart,
                0.3f);
    EXPECT_FALSE(shop.Screen().IsShow());
}

TEST(FruitStation, TheTimeRunningOutWithAFruitHeldRemovesTheCopyAndCountsOnlyThePot)
{
    FruitWorld shop;
    shop.StartFruitStep(BERRY_LEMON_TWIST);
    const float start = shop.Screen().StartTime();
    ASSERT_TRUE(shop.DragFruit(FRUIT_TYPE::STRAWBERRY, shop.PotPoint()));
    // A lemon held over the pot when the time runs out.
    ASSERT_TRUE(shop.driver.Press(InputDriver::Mouse(), shop.BoxPoint(FRUIT_TYPE::LEMON)));
    shop.driver.Step();
    shop.driver.Move(InputDriver::Mouse(), shop.PotPoint());
    shop.driver.Step(10);
    ASSERT_NE(shop.Unit().CatchFruit(), nullptr);
    const engine::Ref<game::Fruit> held(shop.Unit().CatchFruit());

    ASSERT_TRUE(shop.RunUntil([&] { return shop.world.Time().time - start >= 5.0f; }));
    EXPECT_NEAR(shop.BarScale(), 0.5f, 0.02f);
    ASSERT_TRUE(shop.RunUntil([&] { return shop.Unit().UnitState != UNIT_STATE::PLAY; }, 400));
    // It ends when ten seconds have gone, not before.
    EXPECT_GE(shop.world.Time().time - start, game::ChooseFruitUI::TIME_MAX);
    EXPECT_LT(shop.world.Time().time - start, game::ChooseFruitUI::TIME_MAX + 0.05f);
    EXPECT_EQ(shop.BarScale(), 0.0f);
    EXPECT_FALSE(shop.Screen().Finger()->ActiveInHierarchy());
    shop.driver.Step();
    EXPECT_FALSE(held) << "the held copy was left behind";
    EXPECT_EQ(shop.MadeFruit(), (Made{{FRUIT_TYPE::STRAWBERRY, 1}}));
    shop.driver.Release(InputDriver::Mouse(), shop.PotPoint());
    ASSERT_TRUE(shop.HandedOver());
    EXPECT_EQ(shop.MadeFruit(), (Made{{FRUIT_TYPE::STRAWBERRY, 1}}));
}

TEST(FruitStation, WithNothingInThePotTheTimeUpLeavesTheFruitListEmptyAndThePotGoesAfterASecond)
{
    FruitWorld shop;
    shop.StartFruitStep(BERRY_LEMON_TWIST);
    ASSERT_TRUE(shop.RunUntil([&] { return shop.Unit().UnitState == UNIT_STATE::END_EFFECT; }, 700));
    EXPECT_TRUE(shop.MadeFruit().empty());
    const float ended = shop.world.Time().time;
    ASSERT_TRUE(shop.HandedOver());
    // One second of waiting and nine steps of sliding.
    EXPECT_GE(shop.world.Time().time - ended, 1.0f);
    EXPECT_LT(shop.world.Time().time - ended, 1.4f);
}

TEST(FruitStation, ARewardedVideoStopsTheBarButNotTheClock)
{
    FruitWorld shop;
    shop.StartFruitStep(BERRY_LEMON_TWIST);
    const float start = shop.Screen().StartTime();
    ASSERT_TRUE(shop.DragFruit(FRUIT_TYPE::LEMON, shop.PotPoint()));
    ASSERT_TRUE(shop.RunUntil([&] { return shop.world.Time().time - start >= 3.0f; }));
    // Only the back offer: the fruit step has nothing to undo.
    ASSERT_TRUE(
        game::ScreenLocator::FindByName(shop.world, content::ShopScreens::REWARD_BACK_BUTTON)->ActiveSelf());
    EXPECT_FALSE(
        game::ScreenLocator::FindByName(shop.world, content::ShopScreens::REWARD_UNDO_BUTTON)->ActiveSelf());
    shop.Network().Settings().videoLength = 30.0;
    ASSERT_TRUE(shop.driver.ClickUI(content::ShopScreens::REWARD_BACK_BUTTON).Found());
    ASSERT_TRUE(shop.RunUntil([] { return game::ADPluginManager::Instance->IsShowRewardVideo(); }, 10));
    const float frozen = shop.BarScale();
    ASSERT_TRUE(shop.RunUntil([&] { return shop.world.Time().time - start >= 12.0f; }));
    EXPECT_EQ(shop.BarScale(), frozen) << "the bar ran while the video showed";
    EXPECT_EQ(shop.Unit().UnitState, UNIT_STATE::PLAY);

    // Closed early: no reward, and the time that went by during the video is used up.
    ASSERT_TRUE(shop.Network().CloseEarly());
    ASSERT_TRUE(shop.RunUntil([] { return !game::ADPluginManager::Instance->IsShowRewardVideo(); }, 10));
    EXPECT_EQ(shop.Unit().UnitState, UNIT_STATE::PLAY);
    shop.driver.Step();
    EXPECT_EQ(shop.Unit().UnitState, UNIT_STATE::END_EFFECT);
    EXPECT_EQ(shop.BarScale(), 0.0f);
    EXPECT_EQ(shop.MadeFruit(), (Made{{FRUIT_TYPE::LEMON, 1}}));
    EXPECT_EQ(shop.Stage().State, STAGE_STATE::CHOOSE_FRUIT);
}

TEST(FruitStation, AGrantedBackOfferMidDragReturnsToDoughPipingWithNoFruitLeft)
{
    FruitWorld shop;
    shop.StartFruitStep(BERRY_LEMON_TWIST);
    ASSERT_TRUE(shop.DragFruit(FRUIT_TYPE::STRAWBERRY, shop.PotPoint()));
    // The mouse holds a cherry while a finger takes the back offer.
    ASSERT_TRUE(shop.driver.Press(InputDriver::Mouse(), shop.BoxPoint(FRUIT_TYPE::CHERRY)));
    shop.driver.Step();
    shop.driver.Move(InputDriver::Mouse(), shop.OutsidePoint());
    shop.driver.Step(5);
    ASSERT_NE(shop.Unit().CatchFruit(), nullptr);
    ASSERT_TRUE(
        shop.driver.ClickUI(content::ShopScreens::REWARD_BACK_BUTTON, InputDriver::Finger(1)).Found());
    ASSERT_TRUE(shop.RunUntil([&] { return shop.Network().IsAdOnScreen(); }, 10));
    ASSERT_TRUE(shop.Network().CompleteVideo());
    ASSERT_TRUE(shop.RunUntil([&] { return shop.Stage().State == STAGE_STATE::SQUEEZE_DOUGH; }, 30));
    shop.driver.Step();
    EXPECT_EQ(shop.Unit().UnitState, UNIT_STATE::WAIT);
    EXPECT_EQ(shop.Unit().CatchFruit(), nullptr);
    EXPECT_TRUE(shop.Unit().ChooseList().empty());
    EXPECT_TRUE(shop.Copies().empty()) << "a fruit copy was left in the kitchen";
    EXPECT_FALSE(shop.Screen().IsShow());
    EXPECT_TRUE(shop.Unit().Pot()->GetSceneObject().ActiveSelf());
    EXPECT_EQ(shop.Unit().Pot()->LocalPosition(), game::ChooseFruitUnit::POT_START_POSITION);
    shop.driver.Release(InputDriver::Mouse(), shop.OutsidePoint());
    shop.driver.Step(2);
    EXPECT_TRUE(shop.Copies().empty());
}

TEST(FruitStation, TheLargestOrderDroppedOnOneSpotAllLandsAndTheStepEnds)
{
    FruitWorld shop;
    int largest = 0;
    int most = 0;
    for (std::size_t i = 0; i < shop.data.Recipes.size(); ++i)
    {
        int count = 0;
        for (const game::FillingMaterial& entry : *shop.data.Recipes[i]->FillingMaterialList)
        {
            count += entry.Count;
        }
        if (count > most)
        {
            most = count;
            largest = static_cast<int>(i);
        }
    }
    shop.StartFruitStep(largest);
    Made ordered;
    for (const game::FillingMaterial& entry : *shop.Stage().OrderFillingMaterialList())
    {
        ordered.emplace_back(entry.Type, entry.Count);
        for (int piece = 0; piece < entry.Count; ++piece)
        {
            ASSERT_TRUE(shop.DragFruit(entry.Type, shop.PotPoint()));
        }
    }
    // Every fruit was let go at the same place and they all fall at once.
    ASSERT_EQ(shop.Unit().UnitState, UNIT_STATE::END_EFFECT);
    ASSERT_EQ(static_cast<int>(shop.Copies().size()), most);
    EXPECT_TRUE(shop.HandedOver()) << "the fruit never all reached the pot's bottom";
    for (game::Fruit* fruit : shop.Copies())
    {
        EXPECT_TRUE(fruit->IsBottomToPot);
    }
    EXPECT_EQ(shop.MadeFruit(), ordered);
}

TEST(FruitStation, FruitDroppedAsFastAsTheInputGoesAllLandsAndTheStepEnds)
{
    FruitWorld shop;
    shop.StartFruitStep(BERRY_LEMON_TWIST);
    // The carried fruit follows the finger by at most a unit a frame: four frames cover box to pot.
    constexpr int FASTEST = 4;
    int dropped = 0;
    while (shop.Unit().UnitState == UNIT_STATE::PLAY)
    {
        const FRUIT_TYPE type = dropped % 2 == 0 ? FRUIT_TYPE::CHOCO : FRUIT_TYPE::ORANGE;
        ASSERT_TRUE(shop.DragFruit(type, shop.PotPoint(), FASTEST));
        ++dropped;
    }
    ASSERT_GT(dropped, 20);
    const std::size_t inPot = shop.Unit().ChooseList().size();
    EXPECT_GE(inPot, static_cast<std::size_t>(dropped - 1)) << "fast drops missed the pot";
    EXPECT_TRUE(shop.HandedOver()) << "the fruit never all reached the pot's bottom";
    for (const engine::Ref<game::Fruit>& fruit : shop.Unit().ChooseList())
    {
        EXPECT_TRUE(fruit->IsBottomToPot);
    }
}

TEST(FruitStation, ATouchOnlyDragPicksFruitLikeTheMouse)
{
    struct Case
    {
        const char* name;
        InputDriver::Pointer pointer;
    };
    const Case cases[] = {{"mouse", InputDriver::Mouse()}, {"a finger", InputDriver::Finger(42)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FruitWorld shop;
        shop.StartFruitStep(BERRY_LEMON_TWIST);
        ASSERT_TRUE(shop.DragFruit(FRUIT_TYPE::STRAWBERRY, shop.PotPoint(), 20, c.pointer));
        ASSERT_EQ(shop.Unit().ChooseList().size(), 1u);
        EXPECT_EQ(shop.Unit().ChooseList()[0]->Type(), FRUIT_TYPE::STRAWBERRY);
        EXPECT_EQ(shop.ChooseCount(0), "1");
    }
}

}  // namespace
