// The logo scene's conductor: the main scene follows the later of the ad SDK's report and the logo
// animation's end, the camera takes the screen's size, and an SDK that never reports in is waited for
// only until the start-up timeout.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log_sinks.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/flow/logo_manager.h"
#include "game/foundation/string_define.h"
#include "game/progress/save_data_manager.h"
#include "game/services/ad_plugin_manager.h"
#include "game/services/analytics_plugin_manager.h"
#include "engine/platform/memory_preference_store.h"
#include "sdk/ads/local_ad_network.h"
#include "sdk/analytics/analytics_sdk.h"

namespace
{

using game::LogoManager;

// Records the user id and event names; the dependency check succeeds at once.
class RecordingAnalytics : public sdk::AnalyticsSdk
{
public:
    std::string userId;
    std::vector<std::string> events;

    void CheckAndFixDependencies(DependencyContinuation _continuation) override
    {
        _continuation(sdk::DependencyStatus::AVAILABLE);
    }
    void SetAnalyticsCollectionEnabled(bool) override {}
    void SetSessionTimeoutDuration(std::chrono::seconds) override {}
    void SetUserId(std::string _userId) override { userId = std::move(_userId); }
    void LogEvent(std::string_view _name) override { events.emplace_back(_name); }
    void LogEvent(std::string_view _name, std::string_view, sdk::AnalyticsValue) override
    {
        events.emplace_back(_name);
    }
    void LogEvent(std::string_view _name, const std::vector<sdk::AnalyticsParameter>&) override
    {
        events.emplace_back(_name);
    }
};

struct LogoWorld
{
    engine::ScopedLogCapture capture;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    engine::World world;
    sdk::LocalAdNetwork& network = sdk::LocalAdNetwork::For(world);
    int mainSceneLoads = 0;
    engine::Camera* camera = nullptr;
    LogoManager* logo = nullptr;

    explicit LogoWorld(double _adInitDelay, float _timeout = LogoManager::DEFAULT_STARTUP_TIMEOUT_SECONDS)
    {
        game::SaveDataManager::Install(std::make_shared<engine::MemoryPreferenceStore>());
        game::AnalyticsPluginManager::InstallSdk(analytics);
        network.Settings().initializeDelay = _adInitDelay;
        network.Settings().loadLatency = 0.0;
        world.RegisterScene(game::StringDefine::SCENE_NAME_MAIN, [this](engine::Scene&) { ++mainSceneLoads; });
        world.RegisterScene(game::StringDefine::SCENE_NAME_LOGO,
                            [this, _timeout](engine::Scene& _scene)
                            {
                                _scene.CreateObject("ADPluginManager")
                                    .AddComponent<game::ADPluginManager>("", "0000000000000001",
                                                                         "0000000000000002");
                                camera = &_scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
                                logo = &_scene.CreateObject("Logo").AddComponent<LogoManager>(
                                    engine::Ref<engine::Camera>(*camera), _timeout);
                            });
        world.LoadSceneImmediately(game::StringDefine::SCENE_NAME_LOGO);
    }

    ~LogoWorld()
    {
        game::AnalyticsPluginManager::InstallSdk(nullptr);
        game::SaveDataManager::DestroyInstance();
    }

    // Frames until the main scene was built, at most _limit; -1 when it never was.
    int FramesUntilMainScene(int _limit)
    {
        for (int frame = 1; frame <= _limit; ++frame)
        {
            world.Frame();
            if (mainSceneLoads > 0)
            {
                return frame;
            }
        }
        return -1;
    }

    long CountDebugLines(const std::string& _line) const
    {
        const std::vector<std::string> lines = capture->Lines(engine::LogLevel::DEBUG);
        return std::count(lines.begin(), lines.end(), _line);
    }
};

TEST(LogoManager, MainSceneFollowsTheLaterOfTheAdReportAndTheAnimationEnd)
{
    struct Case
    {
        const char* name;
        double adInitDelay;
        // The frame in which the animation calls EndLogoAnima.
        int animationEndFrame;
    };
    const Case cases[] = {
        {"animation ends first", 1.0, 30},
        {"ads report first", 0.1, 90},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogoWorld logo(c.adInitDelay);
        logo.logo->StartInitAd();
        int reportFrame = -1;
        int loadFrame = -1;
        for (int frame = 1; frame <= 200 && loadFrame < 0; ++frame)
        {
            if (frame == c.animationEndFrame)
            {
                logo.logo->EndLogoAnima();
            }
            logo.world.Frame();
            if (reportFrame < 0 && logo.logo != nullptr && logo.mainSceneLoads == 0 && logo.logo->IsStartInitedAd)
            {
                reportFrame = frame;
            }
            if (logo.mainSceneLoads > 0)
            {
                loadFrame = frame;
            }
        }
        ASSERT_GT(loadFrame, 0);
        EXPECT_EQ(logo.mainSceneLoads, 1);
        // The check runs every frame: the scene changes at the end of the frame after the later event.
        if (c.animationEndFrame < 60)
        {
            ASSERT_GT(reportFrame, c.animationEndFrame);
            EXPECT_LE(loadFrame, reportFrame + 1);
        }
        else
        {
            ASSERT_GT(reportFrame, 0);
            ASSERT_LT(reportFrame, c.animationEndFrame);
            EXPECT_EQ(loadFrame, c.animationEndFrame);
        }
        // Analytics started once, with the saved install id, and sent the start-up events.
        EXPECT_EQ(logo.CountDebugLines("AnalyticsPluginManager.InitAnalytics"), 1);
        EXPECT_EQ(logo.analytics->userId, game::SaveDataManager::Instance().UUID());
    }
}

TEST(LogoManager, WithoutTheAdReportNothingMovesUntilTheTimeout)
{
    // No StartInitAd: as with an SDK that never reports. No timeout: the logo stays.
    LogoWorld waiting(1.0, 0.0f);
    waiting.logo->EndLogoAnima();
    EXPECT_EQ(waiting.FramesUntilMainScene(600), -1);
    EXPECT_FALSE(waiting.logo->HasMovedScene());
}

TEST(LogoManager, AnSdkThatNeverReportsIsLeftBehindAfterTheTimeoutAndWiredWhenItReportsLate)
{
    // The SDK reports after 8 s; the scene gives up waiting at 5 s.
    LogoWorld late(8.0);
    late.logo->StartInitAd();
    late.logo->EndLogoAnima();
    const int frames = late.FramesUntilMainScene(600);
    // 5 s of 1/60 s frames: the frame whose time since load first reaches 5 s.
    EXPECT_GE(frames, 299);
    EXPECT_LE(frames, 302);
    const std::vector<std::string> errors = late.capture->Lines(engine::LogLevel::ERROR);
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        "LogoManager: the ad SDK did not report initialisation within 5 s; going on without it"),
              errors.end());
    // Analytics did not wait for the ads.
    EXPECT_EQ(late.CountDebugLines("AnalyticsPluginManager.InitAnalytics"), 1);
    late.world.RunFrames(2);
    EXPECT_NE(std::find(late.analytics->events.begin(), late.analytics->events.end(), "af_login"),
              late.analytics->events.end());

    // The late report reaches a destroyed logo scene: only the ad events are wired, analytics is not
    // started again.
    late.world.RunFrames(4 * 60);
    ASSERT_NE(game::ADPluginManager::Instance, nullptr);
    EXPECT_TRUE(game::ADPluginManager::Instance->IsInited());
    EXPECT_EQ(late.CountDebugLines("AnalyticsPluginManager.InitAnalytics"), 1);
    late.analytics->events.clear();
    game::ADPluginManager::Instance->onAdsShowEvent.Invoke(game::AD_TYPE::INTERSTITIAL, "interstitial_stage_clear");
    EXPECT_EQ(late.analytics->events, (std::vector<std::string>{"af_ad_view", "af_interstitial"}));
    EXPECT_EQ(late.mainSceneLoads, 1);
}

TEST(LogoManager, CameraTakesTheOrthographicSizeOfTheScreen)
{
    struct Case
    {
        int width;
        int height;
        float size;
    };
    const Case cases[] = {{1080, 2160, 41.0f}, {1080, 1600, 34.0f}, {720, 1280, 36.285f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        LogoWorld logo(1.0);
        logo.world.GetScreen().SetSize(c.width, c.height);
        logo.world.Frame();
        EXPECT_NEAR(logo.camera->OrthographicSize(), c.size, 1e-3f);
    }
}

}  // namespace
