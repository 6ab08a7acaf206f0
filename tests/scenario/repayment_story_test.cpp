// The repayment story on the real shop, headless, played through the input driver: each script at the
// play count its progress record makes it due, with the partner at the counter in the customer's place;
// the chats, the stages of the first event's animation, the payments and the two ends (the partner
// leaves, or orders and the result moves the debt on); taps that come too early or too late; and the
// bot reading the chats.
//
// The shop is the real main scene plus what the shipped content adds later: a small stand-in for the
// first event's animation object (three half-second stages, each ending with "AnimationEnd") and a
// picture for every chat side, so the test can tell which chat the window shows.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "autoplay_bot.h"
#include "autoplay_stations.h"
#include "content/logo_scene.h"
#include "content/main_scene.h"
#include "content/repayment_screen.h"
#include "content/shop_screens.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/prefab.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/platform/resource_loader.h"
#include "engine/render/pixel_image.h"
#include "engine/ui/image.h"
#include "game/cooking/order_ui.h"
#include "game/customers/human.h"
#include "game/customers/human_manager.h"
#include "game/flow/stage_manager.h"
#include "game/progress/acquired_data.h"
#include "game/progress/acquired_data_manager.h"
#include "game/progress/event_animation.h"
#include "game/progress/repayment_ui.h"
#include "game/progress/save_data_manager.h"
#include "game/progress/table_data_manager.h"
#include "game/screens/sales_amount_ui.h"
#include "shop_world.h"

namespace
{

using scenario_test::Progress;

using EVENT = game::RepaymentUI::EVENT_TYPE;
using game::STAGE_STATE;

constexpr const char* STAGE_PARAM = "Stage";
// The chat window's states: opened after a stage (or first), swapped out and in after a chat.
constexpr const char* OPEN = content::RepaymentScreen::OPEN_STATE;
constexpr const char* SWAP = content::RepaymentScreen::SWAP_STATE;
constexpr float STAGE_LENGTH = 0.5f;
constexpr const char* CHAT_NUMBERS[] = {"01", "02", "03", "04", "11", "12", "13",
                                        "21", "22", "23", "31", "32", "33"};

engine::PixelImage Dot()
{
    return engine::PixelImage(2, 2);
}

// The first event's animation object: one clip per stage, the integer "Stage" moving it on.
engine::SceneObject& BuildStoryStage(engine::Scene& _scene,
                                     const std::shared_ptr<const engine::AnimatorController>& _controller)
{
    engine::SceneObject& root = _scene.CreateObject("StoryStage");
    root.AddComponent<engine::Animator>().SetController(_controller);
    root.AddComponent<game::EventAnimation>().SetStepParamName(STAGE_PARAM);
    return root;
}

std::shared_ptr<const engine::AnimatorController> MakeStageController()
{
    auto controller = std::make_shared<engine::AnimatorController>("StoryStage");
    controller->AddInteger(STAGE_PARAM, 0);
    for (int stage = 0; stage < 3; ++stage)
    {
        auto clip = std::make_shared<engine::AnimationClip>("Stage" + std::to_string(stage), STAGE_LENGTH);
        clip->AddTrack("", engine::AnimatedProperty::LOCAL_SCALE)
            .Key(0.0f, engine::Vector3(0.5f, 0.5f, 0.5f))
            .Key(STAGE_LENGTH, engine::Vector3::One());
        clip->AddEvent(STAGE_LENGTH, std::string(game::EventAnimation::ANIMATION_END_OPERATION));
        controller->AddState("Stage" + std::to_string(stage), clip);
    }
    controller->AddTransition("Stage0", "Stage1").IfEquals(STAGE_PARAM, 1);
    controller->AddTransition("Stage1", "Stage2").IfEquals(STAGE_PARAM, 2);
    return controller;
}

// The real shop, with the event's template set on the story screen and the chat pictures registered.
void BuildShop(engine::Scene& _scene)
{
    content::MainScene::Build(_scene, scenario_test::ShopWorld::Shipped());
    engine::World& world = _scene.GetWorld();
    const auto controller = MakeStageController();
    const auto prefab = world.RegisterPrefab("StoryStage",
                                             [controller](engine::Scene& _target) -> engine::SceneObject&
                                             { return BuildStoryStage(_target, controller); });
    engine::SceneObject& base = _scene.Instantiate(prefab);
    base.SetActive(false);
    _scene.FindObjectOfType<game::RepaymentUI>()->SetRepayment100EventBase(
        engine::Ref<engine::SceneObject>(base));
    engine::ResourceLoader& loader = engine::ResourceLoader::For(world);
    for (const char* number : CHAT_NUMBERS)
    {
        loader.RegisterPicture(std::string(game::RepaymentUI::CHAT_IMG_ME_FILENAME_BASE) + number, Dot);
        loader.RegisterPicture(std::string(game::RepaymentUI::CHAT_IMG_PARTNER_FILENAME_BASE) + number, Dot);
    }
}

// What the player sees when a chat comes up, with the progress record at that moment.
struct ChatSeen
{
    std::string chat;
    // The event animation's stage, -1 without one.
    int stage = -1;
    // Taken from the sales since the partner came.
    int paid = 0;
    int step100 = 0;
    int step1000 = 0;
    // The chat window's animation state.
    std::string window;

    bool operator==(const ChatSeen&) const = default;
};

std::ostream& operator<<(std::ostream& _out, const ChatSeen& _seen)
{
    return _out << "{chat " << _seen.chat << ", stage " << _seen.stage << ", paid " << _seen.paid
                << ", steps " << _seen.step100 << "/" << _seen.step1000 << ", window " << _seen.window << "}";
}

struct StoryWorld : scenario_test::ShopWorld
{
    app::AutoplayBot bot{world, driver, app::BOT_SKILL::PERFECT, 5};
    // The sales when the partner came to the counter.
    int arrivalSales = 0;

    explicit StoryWorld(const game::AcquiredData& _progress)
    {
        game::SaveDataManager::Instance().SetAcquiredData(_progress.ToJson());
        content::LogoScene::Register(world, content::LogoScene::Config{});
        world.RegisterScene(game::StringDefine::SCENE_NAME_MAIN, BuildShop);
        world.LoadSceneImmediately(game::StringDefine::SCENE_NAME_LOGO);
        app::AutoplayStations::Register(bot);
    }

    game::RepaymentUI& Story() const { return *game::RepaymentUI::Instance; }
    game::AcquiredDataManager& Record() const { return *game::AcquiredDataManager::Instance; }
    const game::Human* AtCounter() const { return game::HumanManager::Instance->CurrentOrderHuman(); }
    int HumanIndex() const { return game::TableDataManager::Instance->NowHumanIndex(); }

    bool StoryShown() const
    {
        return game::RepaymentUI::Instance != nullptr && Story().IsShown() &&
               Stage().State == STAGE_STATE::TAKE_ORDER;
    }
    bool OrderScreenShown() const
    {
        return game::OrderUI::Instance != nullptr && game::OrderUI::Instance->IsShown() &&
               Stage().State == STAGE_STATE::TAKE_ORDER;
    }
    bool HintShown() const { return driver.FindUI(content::ShopScreens::REPAYMENT_NEXT_HINT).Found(); }
    // The counter has started this customer's visit: a story or the order screen.
    bool RunToCounter()
    {
        return RunUntil([&] { return StoryShown() || OrderScreenShown(); });
    }

    // The chat whose two pictures the open chat window shows; empty when it shows none.
    std::string ShownChat()
    {
        const engine::SceneObject* me =
            game::ScreenLocator::FindByName(world, content::ShopScreens::REPAYMENT_CHAT_ME);
        const engine::SceneObject* partner =
            game::ScreenLocator::FindByName(world, content::ShopScreens::REPAYMENT_CHAT_PARTNER);
        if (me == nullptr || partner == nullptr || !me->ActiveInHierarchy())
        {
            return "";
        }
        engine::ResourceLoader& loader = engine::ResourceLoader::For(world);
        for (const char* number : CHAT_NUMBERS)
        {
            if (me->GetComponent<engine::Image>()->GetSprite() ==
                    loader.LoadSprite(std::string(game::RepaymentUI::CHAT_IMG_ME_FILENAME_BASE) + number) &&
                partner->GetComponent<engine::Image>()->GetSprite() ==
                    loader.LoadSprite(std::string(game::RepaymentUI::CHAT_IMG_PARTNER_FILENAME_BASE) +
                                      number))
            {
                return number;
            }
        }
        return "?";
    }

    ChatSeen Note()
    {
        const game::EventAnimation* animation = Story().Repayment100Event();
        return {ShownChat(),
                animation != nullptr ? animation->Step() : -1,
                arrivalSales - Record().SaleAmount(),
                Record().Repayment100EventStep(),
                Record().Repayment1000EventStep(),
                Story().GetAnimator()->CurrentStateName()};
    }

    void TapNext()
    {
        const game::ScreenPoint tap = driver.ClickUI(content::ShopScreens::REPAYMENT_NEXT_BUTTON);
        ASSERT_TRUE(tap.Found()) << tap.Message;
    }

    // Plays the story like an impatient player: a tap while a stage plays (which must change nothing),
    // then each chat is noted when it comes up and tapped away, until _stopBefore is up or the screen
    // closes.
    std::vector<ChatSeen> ReadChats(const std::string& _stopBefore = "")
    {
        std::vector<ChatSeen> seen;
        arrivalSales = Record().SaleAmount();
        for (int guard = 0; guard < 12 && Story().IsShown(); ++guard)
        {
            if (!HintShown())
            {
                const int index = Story().ChatIndex();
                const std::string closing = ShownChat();
                // A stage after a chat closes the chat window first.
                if (!closing.empty())
                {
                    EXPECT_EQ(Story().GetAnimator()->CurrentStateName(),
                              content::RepaymentScreen::CLOSE_STATE);
                }
                TapNext();
                // An authored control or clip may call the screen's NextStep too.
                Story().NextStep();
                EXPECT_EQ(Story().ChatIndex(), index) << "a tap during a stage moved the script";
                EXPECT_EQ(ShownChat(), closing) << "a chat came up while the stage plays";
            }
            if (!RunUntil([&] { return HintShown() || !Story().IsShown(); }, 600))
            {
                ADD_FAILURE() << "no chat came up";
                break;
            }
            if (!Story().IsShown())
            {
                break;
            }
            // One frame for the window's clip to take the change.
            driver.Step();
            seen.push_back(Note());
            if (seen.back().chat == _stopBefore)
            {
                break;
            }
            TapNext();
        }
        return seen;
    }

    // Frames until the next customer's order screen; false when it does not come, or when the order
    // screen shows while the stage still waits for the customer.
    bool RunToNextOrder(bool& _sawInit)
    {
        _sawInit = false;
        bool early = false;
        const bool came = RunUntil(
            [&]
            {
                _sawInit = _sawInit || Stage().State == STAGE_STATE::INIT;
                early =
                    early || (Stage().State == STAGE_STATE::NEXT_WAIT && game::OrderUI::Instance->IsShown());
                return OrderScreenShown();
            });
        EXPECT_FALSE(early) << "the order screen showed while the stage waited for the next customer";
        return came && !early;
    }
};

TEST(RepaymentStory, EachScriptPlaysToItsEndWithThePartnerInTheCustomersPlace)
{
    struct Case
    {
        const char* name;
        game::AcquiredData progress;
        // Orders played before the partner comes.
        int playsFirst;
        std::vector<ChatSeen> chats;
        bool partnerOrders;
        // The record once the partner has left, or once its order's result is shown.
        int step100;
        int step1000;
        // What the partner took from the sales; checked when the partner leaves.
        int paid;
    };
    const Case cases[] = {
        {"the first debt opens after the second play",
         Progress(1, 0, 0, 0, 0),
         1,
         {{"21", 0, 0, 0, 0, OPEN}, {"22", 1, 0, 0, 0, OPEN}, {"23", 2, 0, 0, 0, OPEN}},
         false,
         1,
         0,
         0},
        {"the first debt is paid",
         Progress(5, 150, 1, 0, 0),
         0,
         {{"31", -1, 0, 1, 0, OPEN}, {"32", -1, 100, 2, 0, SWAP}, {"33", -1, 100, 2, 0, SWAP}},
         false,
         3,
         0,
         100},
        {"the second debt opens",
         Progress(12, 0, 3, 4, 0),
         0,
         {{"01", -1, 0, 3, 0, OPEN},
          {"02", -1, 0, 3, 0, SWAP},
          {"03", -1, 0, 3, 0, SWAP},
          {"04", -1, 0, 3, 0, SWAP}},
         true,
         3,
         1,
         0},
        {"the second debt is paid",
         Progress(20, 1200, 3, 4, 1),
         0,
         {{"11", -1, 0, 3, 1, OPEN}, {"12", -1, 1000, 3, 2, SWAP}, {"13", -1, 1000, 3, 2, SWAP}},
         true,
         3,
         3,
         0},
        // The payment was made but the closing chat never finished: no script, an ordinary order.
        {"the first debt paid, its chat cut short", Progress(5, 0, 2, 5, 0), 0, {}, true, 3, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StoryWorld shop(c.progress);
        ASSERT_TRUE(shop.RunToCounter());
        const int humanIndex = shop.HumanIndex();
        if (c.playsFirst > 0)
        {
            EXPECT_FALSE(shop.AtCounter()->IsRepaymentEventHuman());
            ASSERT_TRUE(shop.bot.Play(c.playsFirst, {})) << shop.bot.Error();
            ASSERT_TRUE(shop.RunToCounter());
        }
        ASSERT_NE(shop.AtCounter(), nullptr);
        EXPECT_TRUE(shop.AtCounter()->IsRepaymentEventHuman());
        EXPECT_EQ(shop.HumanIndex(), humanIndex) << "the partner moved the customer order on";
        const std::string partnerOrder = shop.Stage().OrderName();

        EXPECT_EQ(shop.ReadChats(), c.chats);
        EXPECT_FALSE(shop.Story().IsShown());
        if (c.partnerOrders)
        {
            // The partner orders like a customer; the result moves the debt on.
            EXPECT_TRUE(shop.OrderScreenShown());
            EXPECT_TRUE(shop.AtCounter()->IsRepaymentEventHuman());
            const int plays = shop.Record().PlayCount();
            ASSERT_TRUE(shop.bot.Play(1, {})) << shop.bot.Error();
            EXPECT_EQ(shop.Record().PlayCount(), plays + 1);
        }
        else
        {
            // The partner leaves at once, nothing is played or counted, and the next customer orders
            // the same recipe.
            EXPECT_EQ(shop.Stage().State, STAGE_STATE::NEXT_WAIT);
            EXPECT_FALSE(game::OrderUI::Instance->IsShown());
            const int plays = shop.Record().PlayCount();
            bool sawInit = false;
            ASSERT_TRUE(shop.RunToNextOrder(sawInit));
            EXPECT_TRUE(sawInit);
            EXPECT_FALSE(shop.AtCounter()->IsRepaymentEventHuman());
            EXPECT_EQ(shop.HumanIndex(), humanIndex + 1);
            EXPECT_EQ(shop.Stage().OrderName(), partnerOrder);
            EXPECT_EQ(shop.Record().PlayCount(), plays);
            EXPECT_EQ(shop.arrivalSales - shop.Record().SaleAmount(), c.paid);
            // The display counts down to what is left.
            ASSERT_TRUE(shop.RunUntil([] { return !game::SalesAmountUI::Instance->IsAddCount(); }));
            EXPECT_EQ(game::SalesAmountUI::Instance->NowViewMoney(), shop.Record().SaleAmount());
        }
        EXPECT_EQ(shop.Record().Repayment100EventStep(), c.step100);
        EXPECT_EQ(shop.Record().Repayment1000EventStep(), c.step1000);
    }
}

TEST(RepaymentStory, ATapOrStageEndAfterTheLastChatChangesNothingAndTheNextCustomerIsSetUp)
{
    struct Case
    {
        const char* name;
        // How the last chat is answered.
        void (*answer)(StoryWorld& _shop);
    };
    const Case cases[] = {
        {"two taps in one frame on the last chat",
         [](StoryWorld& _shop)
         {
             const game::ScreenPoint next = _shop.driver.FindUI(content::ShopScreens::REPAYMENT_NEXT_BUTTON);
             ASSERT_TRUE(next.Found()) << next.Message;
             _shop.driver.Press(game::InputDriver::Mouse(), next.Position);
             _shop.driver.Press(game::InputDriver::Finger(4), next.Position);
             _shop.driver.Step();
             _shop.driver.Release(game::InputDriver::Mouse(), next.Position);
             _shop.driver.Release(game::InputDriver::Finger(4), next.Position);
             _shop.driver.Step();
         }},
        {"the stage's end comes again after the last chat",
         [](StoryWorld& _shop)
         {
             _shop.TapNext();
             game::EventAnimation* animation = _shop.Story().Repayment100Event();
             ASSERT_NE(animation, nullptr) << "the event's object stays after the story";
             EXPECT_TRUE(animation->CallOperation(game::EventAnimation::ANIMATION_END_OPERATION));
             _shop.driver.Step();
         }},
        {"an authored NextStep after the last chat",
         [](StoryWorld& _shop)
         {
             _shop.TapNext();
             _shop.Story().NextStep();
             _shop.driver.Step();
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StoryWorld shop(Progress(2, 0, 0, 0, 0));
        ASSERT_TRUE(shop.RunToCounter());
        const std::vector<ChatSeen> seen = shop.ReadChats("23");
        ASSERT_FALSE(seen.empty());
        ASSERT_EQ(seen.back().chat, "23");
        const engine::Ref<game::Human> partner(game::HumanManager::Instance->CurrentOrderHuman());

        c.answer(shop);
        EXPECT_EQ(shop.Stage().State, STAGE_STATE::NEXT_WAIT);
        EXPECT_FALSE(game::OrderUI::Instance->IsShown());
        EXPECT_FALSE(shop.Story().IsShown());
        EXPECT_EQ(shop.Record().Repayment100EventStep(), 1);
        EXPECT_NE(shop.Story().Repayment100Event(), nullptr);

        bool sawInit = false;
        ASSERT_TRUE(shop.RunToNextOrder(sawInit));
        EXPECT_TRUE(sawInit) << "the next customer's order was not set up";
        EXPECT_NE(shop.AtCounter(), partner.Get());
        EXPECT_FALSE(shop.AtCounter()->IsRepaymentEventHuman());
        // The next order goes on to the colour station as usual.
        ASSERT_TRUE(shop.driver.ClickUI(content::ShopScreens::ORDER_OK_BUTTON).Found());
        EXPECT_EQ(shop.Stage().State, STAGE_STATE::MAKE_COLOR);
    }
}

TEST(RepaymentStory, TheBotReadsTheChatsWaitsForTheStagesAndPlaysOn)
{
    struct Case
    {
        const char* name;
        game::AcquiredData progress;
        // The first counted play's line starts so.
        const char* line;
        int step100;
        int step1000;
    };
    const Case cases[] = {
        {"the partner leaves", Progress(2, 0, 0, 0, 0), "play 3 ", 1, 0},
        {"the partner pays and leaves", Progress(5, 150, 1, 0, 0), "play 6 ", 3, 0},
        {"the partner orders", Progress(12, 0, 3, 4, 0), "play 13 ", 3, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StoryWorld shop(c.progress);
        std::vector<std::string> lines;
        ASSERT_TRUE(shop.bot.Play(1, [&](const std::string& _line) { lines.push_back(_line); }))
            << shop.bot.Error();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind(c.line, 0), 0u) << lines[0];
        EXPECT_EQ(shop.Record().Repayment100EventStep(), c.step100);
        EXPECT_EQ(shop.Record().Repayment1000EventStep(), c.step1000);
    }
}

}  // namespace
