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
#include "game/progress/repayment_ui.h"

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
