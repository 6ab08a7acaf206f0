// The logo scene as the game ships it: its clip asks for the ads and ends about 1.5 s in, the scene
// moves on to the main scene once the ads have reported, and the ad and analytics managers carry on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/logo_scene.h"
#include "engine/core/log_sinks.h"
#include "engine/core/world.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/ui/panel_group.h"
#include "game/flow/logo_manager.h"
#include "game/foundation/string_define.h"
#include "game/progress/save_data_manager.h"
#include "game/services/ad_plugin_manager.h"
#include "game/services/analytics_plugin_manager.h"
#include "sdk/ads/local_ad_network.h"

namespace
{

struct LogoSceneWorld
{
    engine::ScopedLogCapture capture;
    engine::World world;
    int mainSceneLoads = 0;

    explicit LogoSceneWorld(double _adInitDelay)
    {
        game::SaveDataManager::Install(std::make_shared<engine::MemoryPreferenceStore>());
        sdk::LocalAdNetwork::For(world).Settings().initializeDelay = _adInitDelay;
        content::LogoScene::Register(world, content::LogoScene::Config{});
        world.RegisterScene(game::StringDefine::SCENE_NAME_MAIN, [this](engine::Scene&) { ++mainSceneLoads; });
        world.LoadSceneImmediately(game::StringDefine::SCENE_NAME_LOGO);
    }
    ~LogoSceneWorld() { game::SaveDataManager::DestroyInstance(); }

    // Seconds of game time until the main scene was built; negative when it was not within _limit.
    double SecondsUntilMainScene(double _limit)
    {
        while (mainSceneLoads == 0 && world.Time().time < _limit)
        {
            world.Frame();
        }
        return mainSceneLoads > 0 ? world.Time().time : -1.0;
    }
};

TEST(LogoScene, MovesOnAfterTheLaterOfTheClipAndTheAdReport)
{
    struct Case
    {
        double adInitDelay;
        double earliest;
        double latest;
    };
    // The clip ends at 1.5 s; the ad network reports after its delay (plus a frame or two).
    const Case cases[] = {{0.2, 1.5, 1.56}, {2.5, 2.5, 2.6}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.adInitDelay);
        LogoSceneWorld logo(c.adInitDelay);
        const double seconds = logo.SecondsUntilMainScene(10.0);
        EXPECT_GE(seconds, c.earliest);
        EXPECT_LE(seconds, c.latest);
        EXPECT_EQ(logo.mainSceneLoads, 1);
        // Both managers live on in the persistent scene.
        ASSERT_NE(game::ADPluginManager::Instance, nullptr);
        EXPECT_TRUE(game::ADPluginManager::Instance->IsInited());
        EXPECT_NE(game::AnalyticsPluginManager::Existing(), nullptr);
        logo.world.Frame();
        EXPECT_NE(logo.world.PersistentScene().Find("ADPluginManager"), nullptr);
        EXPECT_NE(logo.world.PersistentScene().Find("AnalyticsPluginManager"), nullptr);
    }
}

TEST(LogoScene, ShowsTheGameNameOnceTheClipHasPlayed)
{
    LogoSceneWorld logo(100.0);
    logo.world.RunFrames(60);
    engine::SceneObject* title = logo.world.ActiveScene().Find("Title");
    ASSERT_NE(title, nullptr);
    engine::SceneObject* group = logo.world.ActiveScene().Find("Title Group");
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->GetComponent<engine::PanelGroup>(), nullptr);
    EXPECT_FLOAT_EQ(group->GetComponent<engine::PanelGroup>()->Alpha(), 1.0f);
}

}  // namespace
