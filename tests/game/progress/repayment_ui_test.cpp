// The story screen on its own: chat pictures by path, a side whose picture is missing, and a Show of
// no event.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log_sinks.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/platform/resource_loader.h"
#include "engine/render/pixel_image.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_group.h"
#include "game/progress/acquired_data_manager.h"
#include "game/progress/repayment_ui.h"
#include "game/progress/save_data_manager.h"
#include "game/progress/write_log_store.h"

namespace
{

using EVENT = game::RepaymentUI::EVENT_TYPE;

engine::PixelImage Dot()
{
    engine::PixelImage image;
    image.width = 2;
    image.height = 2;
    image.rgba.assign(16, 255);
    return image;
}

// The screen with its two chat pictures and nothing else: no animator, no order screen, no stage.
struct StoryScreen
{
    engine::ScopedLogCapture capture;
    engine::World world{std::make_unique<engine::ManualClock>()};
    engine::Image* me = nullptr;
    engine::Image* partner = nullptr;
    game::RepaymentUI* ui = nullptr;

    StoryScreen()
    {
        engine::SceneObject& screen = world.ActiveScene().CreateObject("Story");
        screen.AddComponent<engine::PanelGroup>();
        ui = &screen.AddComponent<game::RepaymentUI>();
        me = &world.ActiveScene().CreateObject("Me", &screen).AddComponent<engine::Image>();
        partner = &world.ActiveScene().CreateObject("Partner", &screen).AddComponent<engine::Image>();
        ui->SetChatWindows(engine::Ref<engine::Image>(me), engine::Ref<engine::Image>(partner));
        world.Frame();
    }

    engine::ResourceLoader& Loader() { return engine::ResourceLoader::For(world); }
    const engine::PanelGroup& Panel() const { return *ui->GetPanelGroup(); }
};

TEST(RepaymentUI, EachChatShowsItsTwoPicturesAndAMissingOneLeavesItsSideEmpty)
{
    StoryScreen story;
    // Chat 01 has only the partner's picture; chat 02 has both.
    story.Loader().RegisterPicture("Chat/img_chat_partner_01", Dot);
    story.Loader().RegisterPicture("Chat/img_chat_me_02", Dot);
    story.Loader().RegisterPicture("Chat/img_chat_partner_02", Dot);

    story.ui->Show(EVENT::SATART_1000);
    EXPECT_FALSE(story.me->Enabled()) << "a missing picture must not show as a blank box";
    EXPECT_EQ(story.me->GetSprite(), nullptr);
    EXPECT_TRUE(story.partner->Enabled());
    EXPECT_EQ(story.partner->GetSprite(), story.Loader().LoadSprite("Chat/img_chat_partner_01"));

    story.ui->PushNext();
    EXPECT_TRUE(story.me->Enabled());
    EXPECT_EQ(story.me->GetSprite(), story.Loader().LoadSprite("Chat/img_chat_me_02"));
    EXPECT_EQ(story.partner->GetSprite(), story.Loader().LoadSprite("Chat/img_chat_partner_02"));

    // Chat 03 has no pictures at all: both sides empty, and the script goes on.
    story.ui->PushNext();
    EXPECT_FALSE(story.me->Enabled());
    EXPECT_FALSE(story.partner->Enabled());
    EXPECT_EQ(story.ui->ChatIndex(), 2);
    EXPECT_TRUE(story.ui->IsWaitingForNext());
}

TEST(RepaymentUI, ShowOfNoEventChangesNothing)
{
    StoryScreen story;
    // Hidden before its first frame.
    EXPECT_EQ(story.Panel().Alpha(), 0.0f);
    EXPECT_FALSE(story.Panel().BlocksInput());

    story.ui->Show(EVENT::NONE);
    EXPECT_EQ(story.Panel().Alpha(), 0.0f);
    EXPECT_FALSE(story.Panel().BlocksInput());
    EXPECT_FALSE(story.ui->IsProcessing());
    EXPECT_EQ(story.ui->ChatIndex(), -1);
    EXPECT_TRUE(story.ui->ChatNumberList().empty());
    EXPECT_FALSE(story.ui->IsWaitingForNext());

    // Nor does it end a story that runs.
    story.ui->Show(EVENT::CLEARED_100);
    story.ui->Show(EVENT::NONE);
    EXPECT_TRUE(story.ui->IsProcessing());
    EXPECT_EQ(story.Panel().Alpha(), 1.0f);
    EXPECT_EQ(story.ui->ChatIndex(), 0);
    EXPECT_EQ(story.ui->ChatNumberList(), game::RepaymentUI::CHAT_EVENT_ID_LIST[1]);
}

}  // namespace

namespace
{

// The payment entry takes the debt from the sales and marks it repaid; a process killed between two
// writes would leave the money gone with the debt still open, so both reach the store as one write.
TEST(RepaymentUI, APaymentAndItsRepaidStepReachTheStoreInOneWrite)
{
    struct Case
    {
        const char* name;
        EVENT event;
        game::AcquiredData before;
        int salesAfter;
        int step100After;
        int step1000After;
    };
    auto record = [](int _play, int _sales, int _step100, int _step1000)
    {
        game::AcquiredData data;
        data.PlayCount = _play;
        data.SalesAmount = _sales;
        data.Repayment100.EventStep = _step100;
        data.Repayment1000.EventStep = _step1000;
        return data;
    };
    const Case cases[] = {
        {"debt of 100", EVENT::CLEARED_100, record(3, 150, 1, 0), 50, 2, 0},
        {"debt of 1000", EVENT::CLEARED_1000, record(12, 1234, 3, 1), 234, 3, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string key = game::SaveDataManager::KEY_ACQUIRED_DATA;
        auto log = std::make_shared<game_test::WriteLogStore>(key);
        log->SetString(key, c.before.ToJson());
        game::SaveDataManager::Install(log);
        StoryScreen story;
        game::AcquiredDataManager& progress =
            story.world.ActiveScene().CreateObject("Progress").AddComponent<game::AcquiredDataManager>();
        story.world.Frame();
        log->ClearWrites();

        story.ui->Show(c.event);
        story.ui->PushNext();  // past the first chat: the payment runs, then the next chat shows

        EXPECT_EQ(progress.SaleAmount(), c.salesAfter);
        EXPECT_EQ(progress.Repayment100EventStep(), c.step100After);
        EXPECT_EQ(progress.Repayment1000EventStep(), c.step1000After);
        EXPECT_EQ(log->Writes(), std::vector<std::string>{progress.GetAcquiredData().ToJson()});
        game::SaveDataManager::DestroyInstance();
    }
}

}  // namespace
