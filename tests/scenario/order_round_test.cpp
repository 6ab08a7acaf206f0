// Whole orders through the real scenes, headless, played only through the input driver: the logo
// scene hands over to the shop, the order screen takes the order, and a made order (the making record
// as the cooking stations leave it) is baked, boxed, delivered, scored, paid, and followed by the next
// customer. The cooking stations themselves come later, so the test stands in for them by filling in
// the making record and calling the stage's transitions, exactly as each station does at its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/logo_scene.h"
#include "content/main_scene.h"
#include "content/shop_screens.h"
#include "engine/core/log_sinks.h"
#include "engine/core/world.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/ui/text.h"
#include "game/cooking/order_ui.h"
#include "game/cooking/order_unit.h"
#include "game/customers/human.h"
#include "game/customers/human_manager.h"
#include "game/flow/stage_manager.h"
#include "game/foundation/string_define.h"
#include "game/input/world_input_driver.h"
#include "game/progress/acquired_data_manager.h"
#include "game/progress/authored_data.h"
#include "game/progress/save_data_manager.h"
#include "game/screens/bonus_ui.h"
#include "game/screens/result_ui.h"
#include "sdk/ads/local_ad_network.h"
#include "shop_world.h"

namespace
{

using game::STAGE_STATE;

struct RoundWorld : scenario_test::ShopWorld
{
    RoundWorld() { Open(); }

    game::AcquiredDataManager& Progress() const { return *game::AcquiredDataManager::Instance; }

    bool OrderScreenShown() const
    {
        return game::OrderUI::Instance != nullptr && game::OrderUI::Instance->IsShown() &&
               Stage().State == STAGE_STATE::TAKE_ORDER;
    }
    bool ResultShown() const
    {
        return game::ResultUI::Instance != nullptr && game::ResultUI::Instance->IsShow();
    }

    void Click(const char* _name)
    {
        const game::ScreenPoint point = driver.ClickUI(_name);
        ASSERT_TRUE(point.Found()) << point.Message;
    }

    // The making record of a perfectly made order, as the stations hand it over.
    void MakeAsOrdered(STAGE_STATE _upTo)
    {
        game::StageManager& stage = Stage();
        const game::MacaronData& order = *stage.OrderData();
        if (_upTo == STAGE_STATE::OVEN_IN)
        {
            auto lower = std::make_shared<game::ColorParam>(*order.ColorParam);
            auto upper = std::make_shared<game::ColorParam>(*order.UpperColorParam);
            stage.SetMakingColor(order.IsDifferentColor, lower, upper);
            stage.SetMakingSqueezeDoughSize(std::make_shared<std::vector<float>>(*order.DoughSizeList));
            stage.NextOvenIn();
        }
        else
        {
            stage.SetMakingMaterialList(
                std::make_shared<std::vector<game::FillingMaterial>>(*order.FillingMaterialList));
            stage.SetMakingSetMakingSqueezeFillingSize(
                std::make_shared<std::vector<float>>(*order.FillingSizeList));
            stage.NextMacaronInBox();
        }
    }
};

TEST(OrderRound, TheOrderScreenShowsTheMenuAndOkTakesThePlayToTheColourStation)
{
    RoundWorld shop;
    ASSERT_TRUE(shop.RunUntil([&] { return shop.OrderScreenShown(); })) << "no order screen";
    EXPECT_EQ(shop.Stage().State, STAGE_STATE::TAKE_ORDER);
    engine::SceneObject* name = game::ScreenLocator::FindByName(shop.world, "MenuName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetComponent<engine::Text>()->GetText(), shop.Stage().OrderName());

    // Two clicks landing in one frame still start the colour station once.
    const game::ScreenPoint ok = shop.driver.FindUI(content::ShopScreens::ORDER_OK_BUTTON);
    ASSERT_TRUE(ok.Found()) << ok.Message;
    shop.driver.Press(game::InputDriver::Mouse(), ok.Position);
    shop.driver.Press(game::InputDriver::Finger(7), ok.Position);
    shop.driver.Step();
    shop.driver.Release(game::InputDriver::Mouse(), ok.Position);
    shop.driver.Release(game::InputDriver::Finger(7), ok.Position);
    shop.driver.Step();
    EXPECT_EQ(shop.Stage().State, STAGE_STATE::MAKE_COLOR);
    EXPECT_FALSE(shop.OrderScreenShown());
}

TEST(OrderRound, AMadeOrderIsBakedBoxedDeliveredScoredPaidAndTheNextCustomerComes)
{
    RoundWorld shop;
    ASSERT_TRUE(shop.RunUntil([&] { return shop.OrderScreenShown(); }));
    const std::string firstOrder = shop.Stage().OrderName();
    const engine::Ref<game::Human> firstCustomer(game::HumanManager::Instance->CurrentOrderHuman());
    shop.Click(content::ShopScreens::ORDER_OK_BUTTON);
    ASSERT_EQ(shop.Stage().State, STAGE_STATE::MAKE_COLOR);

    // Colour and dough done: the oven bakes and hands over to the fruit step.
    shop.MakeAsOrdered(STAGE_STATE::OVEN_IN);
    ASSERT_TRUE(shop.RunUntil([&] { return shop.Stage().State == STAGE_STATE::CHOOSE_FRUIT; }))
        << "the oven never handed over";
    // Fruit and cream done: the box is packed, the stage returns to the counter, the delivery shows the
    // result.
    shop.MakeAsOrdered(STAGE_STATE::BOX_MACARON);
    ASSERT_TRUE(shop.RunUntil([&] { return shop.ResultShown(); })) << "no result screen";
    EXPECT_EQ(shop.Stage().State, STAGE_STATE::RESULT);
    EXPECT_EQ(shop.Progress().PlayCount(), 1);
    const int paid = shop.Progress().SaleAmount();
    EXPECT_GT(paid, 0);
    engine::SceneObject* money = game::ScreenLocator::FindByName(shop.world, "Money");
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->GetComponent<engine::Text>()->GetText(), std::to_string(paid));
    // The order was made exactly as asked: every criterion has three stars.
    EXPECT_EQ(shop.Stage().GetColorResult() + shop.Stage().GetDoughSizeResult() +
                  shop.Stage().GetCreamTasteResult() + shop.Stage().GetCreamAmountResult(),
              12);

    // A delivery clip that fired its event again would show the result twice: the counter takes it once.
    ASSERT_NE(game::OrderUnit::Instance, nullptr);
    EXPECT_TRUE(game::OrderUnit::Instance->CallOperation("ShowResult"));
    EXPECT_EQ(shop.Progress().PlayCount(), 1);
    EXPECT_EQ(shop.Progress().SaleAmount(), paid);

    // A double click on next ends the order once: nothing is counted or paid twice.
    const game::ScreenPoint next = shop.driver.FindUI(content::ShopScreens::RESULT_NEXT_BUTTON);
    ASSERT_TRUE(next.Found()) << next.Message;
    shop.driver.Press(game::InputDriver::Mouse(), next.Position);
    shop.driver.Press(game::InputDriver::Finger(3), next.Position);
    shop.driver.Step();
    shop.driver.Release(game::InputDriver::Mouse(), next.Position);
    shop.driver.Release(game::InputDriver::Finger(3), next.Position);
    shop.driver.Step();
    EXPECT_FALSE(shop.ResultShown());
    EXPECT_EQ(shop.Stage().State, STAGE_STATE::NEXT_WAIT);
    EXPECT_EQ(shop.Progress().PlayCount(), 1);
    EXPECT_EQ(shop.Progress().SaleAmount(), paid);

    // The customer leaves, the next one walks in and the next order opens.
    ASSERT_TRUE(shop.RunUntil([&] { return shop.OrderScreenShown(); })) << "the next order never opened";
    EXPECT_FALSE(firstCustomer) << "the first customer is still in the shop";
    EXPECT_EQ(shop.Stage().State, STAGE_STATE::TAKE_ORDER);
    EXPECT_NE(shop.Stage().OrderName(), firstOrder);
    EXPECT_EQ(shop.Progress().PlayCount(), 1);
}

}  // namespace
