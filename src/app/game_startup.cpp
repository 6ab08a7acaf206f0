#include "game_startup.h"

#include <chrono>
#include <exception>
#include <utility>

#include "content/demo_scene.h"
#include "content/logo_scene.h"
#include "content/main_scene.h"
#include "engine/core/world.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/desktop_url_opener.h"
#include "engine/platform/recording_url_opener.h"
#include "engine/platform/resource_loader.h"
#include "engine/platform/preference_store_error.h"
#include "engine/platform/settings_error.h"
#include "engine/platform/sqlite_preference_store.h"
#include "game/foundation/string_define.h"
#include "game/progress/save_data_manager.h"
#include "game/services/analytics_plugin_manager.h"
#include "sdk/ads/local_ad_network.h"
#include "sdk/analytics/local_analytics.h"

namespace app
{
namespace
{

// Settings admit only these three names.
sdk::ConsentDialogState ConsentStateFromName(const std::string& _name)
{
    if (_name == "NOT_REQUIRED")
    {
        return sdk::ConsentDialogState::DOES_NOT_APPLY;
    }
    return _name == "REQUIRED" ? sdk::ConsentDialogState::APPLIES : sdk::ConsentDialogState::UNKNOWN;
}

void ConfigureAdNetwork(sdk::LocalAdNetwork& _network, const engine::Settings::Ads& _ads)
{
    sdk::LocalAdSettings& settings = _network.Settings();
    settings.initializeDelay = _ads.initDelaySeconds;
    settings.loadLatency = _ads.loadLatencySeconds;
    settings.fillRate = _ads.fillRate;
    settings.videoLength = _ads.videoSeconds;
    settings.interstitialCloseDelay = _ads.interstitialCloseAfterSeconds;
    settings.consentDialogState = ConsentStateFromName(_ads.consentState);
    settings.failEveryDisplay = _ads.failDisplay;
}

}  // namespace

bool GameStartup::Load(const AppOptions& _options, const std::filesystem::path& _dataDir, std::string& _error)
{
    m_Options = _options;
    m_DataDir = _dataDir;
    m_AssetsDir = _options.assetsDir.empty() ? std::filesystem::path(MACARON_ASSETS_DIR)
                                             : std::filesystem::path(_options.assetsDir);
    try
    {
        m_Settings =
            engine::Settings::Load(m_AssetsDir / "settings.json", m_DataDir, _options.settingOverrides);
        m_AuthoredData = game::AuthoredData::Load(m_AssetsDir);
    }
    catch (const std::exception& error)
    {
        _error = error.what();
        return false;
    }
    return true;
}

bool GameStartup::OpenStore(std::string& _error)
{
    try
    {
        engine::DataDirectory::Ensure(m_DataDir);
        m_Store = engine::SqlitePreferenceStore::Open(m_DataDir);
    }
    catch (const std::exception& error)
    {
        _error = error.what();
        return false;
    }
    return true;
}

void GameStartup::Install(engine::World& _world)
{
    // Platform services: sprites by path come from the assets folder; web pages open in the desktop's
    // browser, except headless, where they are only recorded.
    engine::ResourceLoader::For(_world).SetAssetRoot(m_AssetsDir);
    if (m_Options.headless)
    {
        engine::UrlOpener::SetCurrent(std::make_shared<engine::RecordingUrlOpener>());
    }
    else
    {
        engine::UrlOpener::SetCurrent(std::make_shared<engine::DesktopUrlOpener>());
    }

    if (m_Options.seed)
    {
        _world.GetRandom().Seed(*m_Options.seed);
    }
    game::SaveDataManager::Install(m_Store);
    game::StringDefine::SetPrivacyPolicyUrl(m_Settings.privacyPolicyUrl);

    ConfigureAdNetwork(sdk::LocalAdNetwork::For(_world), m_Settings.ads);
    if (m_Settings.analytics.enabled)
    {
        auto analytics = std::make_shared<sdk::LocalAnalytics>(m_DataDir, _world);
        // Until the tracker's dependency check sets the game's own timeout.
        analytics->SetSessionTimeoutDuration(
            std::chrono::seconds(static_cast<long long>(m_Settings.analytics.sessionTimeoutMinutes * 60.0)));
        if (m_Settings.analytics.dependencyCheckFails)
        {
            analytics->ForceDependencyStatus(sdk::DependencyStatus::UNAVAILABLE_OTHER);
        }
        game::AnalyticsPluginManager::InstallSdk(std::move(analytics));
    }

    content::LogoScene::Register(_world, m_Settings);
    content::MainScene::Register(_world, m_AuthoredData);
    content::DemoScene::Register(_world);
}

void GameStartup::Uninstall()
{
    engine::UrlOpener::SetCurrent(nullptr);
    game::AnalyticsPluginManager::InstallSdk(nullptr);
    game::SaveDataManager::DestroyInstance();
}

std::string GameStartup::StartScene() const
{
    return m_Options.scene.empty() ? std::string(game::StringDefine::SCENE_NAME_LOGO) : m_Options.scene;
}

}  // namespace app
