// The order counter in the real main scene: which story a repayment partner starts, the privacy
// button, and that every button of the shop gives the vibration tick.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "content/main_scene.h"
#include "content/shop_screens.h"
#include "engine/core/log_sinks.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/recording_url_opener.h"
#include "engine/ui/button.h"
#include "game/cooking/order_ui.h"
#include "game/customers/human.h"
#include "game/customers/human_manager.h"
#include "game/flow/stage_manager.h"
#include "game/foundation/string_define.h"
#include "game/input/drag_input_manager.h"
#include "game/input/world_input_driver.h"
#include "game/progress/acquired_data.h"
#include "game/progress/authored_data.h"
#include "game/progress/repayment_ui.h"
#include "game/progress/save_data_manager.h"
#include "game/services/pointer_down_vibration.h"
#include "shop_world.h"

namespace
{

using scenario_test::Progress;

using EVENT = game::RepaymentUI::EVENT_TYPE;

struct CounterWorld
{
    engine::ScopedLogCapture capture;
    engine::World world{std::make_unique<engine::ManualClock>()};
    std::shared_ptr<engine::MemoryPreferenceStore> store = std::make_shared<engine::MemoryPreferenceStore>();
    game::WorldInputDriver driver{world};

    explicit CounterWorld(const game::AcquiredData& _progress)
    {
        world.GetScreen().SetSize(720, 1280);
        game::SaveDataManager::Install(store);
        game::SaveDataManager::Instance().SetAcquiredData(_progress.ToJson());
        content::MainScene::Register(world, game::AuthoredData::Load(MACARON_TEST_ASSETS_DIR));
        world.LoadSceneImmediately(game::StringDefine::SCENE_NAME_MAIN);
    }
    ~CounterWorld() { game::SaveDataManager::DestroyInstance(); }

    // Frames until the order counter has been started for this customer: the order screen or a story.
    bool RunToTakeOrder()
    {
        for (int frame = 0; frame < 600; ++frame)
        {
            driver.Step();
            const game::StageManager* stage = game::StageManager::Instance;
            if (stage != nullptr && stage->State == game::STAGE_STATE::TAKE_ORDER &&
                (game::OrderUI::Instance->IsShown() || game::RepaymentUI::Instance->IsShown()))
            {
                return true;
            }
        }
        return false;
    }
};

TEST(OrderCounter, APartnerAtTheCounterStartsTheStoryTheProgressRecordCalls)
{
    struct Case
    {
        const char* name;
        game::AcquiredData progress;
        EVENT event;
    };
    const Case cases[] = {
        {"the first debt opens", Progress(2, 0, 0, 0, 0), EVENT::START_100},
        {"the first debt can be paid", Progress(5, 150, 1, 0, 0), EVENT::CLEARED_100},
        {"the second debt opens", Progress(12, 0, 3, 4, 0), EVENT::SATART_1000},
        {"the second debt can be paid", Progress(20, 1200, 3, 4, 1), EVENT::CLEARED_1000},
        // The first partner comes back once repaid, but no story is due: an ordinary order.
        {"repaid and not yet ended", Progress(5, 0, 2, 0, 0), EVENT::NONE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CounterWorld shop(c.progress);
        ASSERT_TRUE(shop.RunToTakeOrder());
        const game::Human* human = game::HumanManager::Instance->CurrentOrderHuman();
        ASSERT_NE(human, nullptr);
        EXPECT_TRUE(human->IsRepaymentEventHuman());
        const game::RepaymentUI& story = *game::RepaymentUI::Instance;
        EXPECT_EQ(story.IsProcessing(), c.event != EVENT::NONE);
        EXPECT_EQ(story.IsShown(), c.event != EVENT::NONE);
        // Without a story the partner orders at once; with one the order screen waits for its end.
        EXPECT_EQ(game::OrderUI::Instance->IsShown(), c.event == EVENT::NONE);
        if (c.event != EVENT::NONE)
        {
            EXPECT_EQ(story.ChatNumberList(),
                      game::RepaymentUI::CHAT_EVENT_ID_LIST[static_cast<std::size_t>(c.event) - 1]);
        }
    }
}

TEST(OrderCounter, ThePrivacyButtonOpensThePolicyPageThroughThePlatform)
{
    CounterWorld shop(Progress(0, 0, 0, 0, 0));
    auto opener = std::make_shared<engine::RecordingUrlOpener>();
    engine::UrlOpener::SetCurrent(opener);
    ASSERT_TRUE(shop.RunToTakeOrder());
    const game::ScreenPoint point = shop.driver.ClickUI(content::ShopScreens::ORDER_PRIVACY_BUTTON);
    engine::UrlOpener::SetCurrent(nullptr);
    ASSERT_TRUE(point.Found()) << point.Message;
    ASSERT_EQ(opener->Opened().size(), 1u);
    EXPECT_EQ(opener->Opened()[0], game::StringDefine::PRIVACYPOLICY_URL());
    // The order screen stays up: the player still has to take the order.
    EXPECT_TRUE(game::OrderUI::Instance->IsShown());
}

TEST(OrderCounter, ATouchOnlyDragOnThePlayAreaReachesTheFirstPointerRecord)
{
    CounterWorld shop(Progress(0, 0, 0, 0, 0));
    ASSERT_TRUE(shop.RunToTakeOrder());
    // A finger (no mouse at all) drags across the shop above the order card.
    ASSERT_TRUE(shop.driver.Drag(engine::Vector2(200.0f, 900.0f), engine::Vector2(500.0f, 950.0f), 5,
                                 game::InputDriver::Finger(3)));
    ASSERT_NE(game::DragInputManager::Instance, nullptr);
    const game::PointerInfo* info = game::DragInputManager::Instance->GetPointerInfo();
    ASSERT_NE(info, nullptr) << "the first finger is pointer 0, the record the fruit step polls";
    EXPECT_EQ(info->Id, 0);
    EXPECT_EQ(info->Position, engine::Vector2(500.0f, 950.0f));
    EXPECT_EQ(info->State, game::POINTER_STATE::NONE);
    // The order screen still waits for OK.
    EXPECT_TRUE(game::OrderUI::Instance->IsShown());
}

TEST(OrderCounter, EveryButtonOfTheShopGivesTheVibrationTick)
{
    CounterWorld shop(Progress(0, 0, 0, 0, 0));
    shop.driver.Step();
    std::vector<std::string> buttons;
    std::vector<std::string> silent;
    for (const std::unique_ptr<engine::SceneObject>& object : shop.world.ActiveScene().Objects())
    {
        if (object->GetComponent<engine::Button>() == nullptr)
        {
            continue;
        }
        buttons.push_back(object->Name());
        if (object->GetComponent<game::PointerDownVibration>() == nullptr)
        {
            silent.push_back(object->Name());
        }
    }
    // The order, result, bonus and reward buttons at least.
    EXPECT_GE(buttons.size(), 7u);
    EXPECT_TRUE(silent.empty()) << "buttons without the tick: " << testing::PrintToString(silent);
}

}  // namespace
