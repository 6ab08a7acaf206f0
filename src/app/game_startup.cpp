/*
 * Carries the program from parsed options to a world with its services and scenes in place, and
 * takes the process-wide services down again. Load comes first, because it stores the options,
 * folders, settings and authored data that the other steps read. OpenStore then opens the
 * preference store in the data folder, and must run before Install, which hands that store to the
 * save data. Load and OpenStore catch standard exceptions and report them through _error.
 */
#include "game_startup.h"

#include <exception>
#include <utility>

#include "content/demo_scene.h"
#include "content/logo_scene.h"
#include "content/main_scene.h"
#include "engine/core/world.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/desktop_url_opener.h"
#include "engine/platform/preference_store_error.h"
#include "engine/platform/recording_url_opener.h"
#include "engine/platform/resource_loader.h"
#include "engine/platform/settings_error.h"
#include "engine/platform/sqlite_preference_store.h"
#include "game/foundation/string_define.h"
#include "game/progress/save_data_manager.h"
#include "game/services/analytics_plugin_manager.h"
#include "sdk/ads/local_ad_network.h"
#include "sdk/analytics/local_analytics.h"

namespace app
{

int GameStartup::Load(const AppOptions& _options, const std::filesystem::path& _dataDir, std::string& _error)
{
    m_Options = _options;
    m_DataDir = _dataDir;
    m_AssetsDir = _options.assetsDir.empty() ? std::filesystem::path(MACARON_ASSETS_DIR)
                                             : std::filesystem::path(_options.assetsDir);
    try
    {
        m_Settings = GameSettings::Load(m_AssetsDir / "settings.json", m_DataDir, _options.settingOverrides);
        m_AuthoredData = game::AuthoredData::Load(m_AssetsDir);
    }
    catch (const engine::SettingsError& error)
    {
        _error = error.what();
        // A bad --set value counts as a usage error and exits with 2, like a bad flag; a fault in
        // a settings file exits with 1.
        return error.Source() == engine::Settings::COMMAND_LINE ? EXIT_USAGE : 1;
    }
    catch (const std::exception& error)
    {
        _error = error.what();
        return 1;
    }
    return 0;
}

bool GameStartup::OpenStore(std::string& _error)
{
    try
    {
        // The folder is ensured first because the store is opened inside it.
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

    // Tests whether a seed was given, not its value, so --seed 0 still seeds. Without the flag the
    // world's generator is left as it is.
    if (m_Options.seed)
    {
        _world.GetRandom().Seed(*m_Options.seed);
    }
    game::SaveDataManager::Install(m_Store);
    game::StringDefine::SetPrivacyPolicyUrl(m_Settings.PrivacyPolicyUrl());

    m_Settings.ConfigureAdNetwork(sdk::LocalAdNetwork::For(_world).Settings());
    const sdk::LocalAnalyticsSettings analyticsSettings = m_Settings.Analytics();
    // When analytics is disabled, no SDK object is created or installed.
    if (analyticsSettings.enabled)
    {
        auto analytics = std::make_shared<sdk::LocalAnalytics>(m_DataDir, _world);
        // Must come before the move below, which leaves this pointer empty.
        analyticsSettings.ApplyTo(*analytics);
        game::AnalyticsPluginManager::InstallSdk(std::move(analytics));
    }
}

void GameStartup::RegisterScenes(engine::World& _world) const
{
    content::LogoScene::Register(_world, m_Settings.LogoScene());
    content::MainScene::Register(_world, m_AuthoredData, m_Options.developer);
    content::DemoScene::Register(_world);
}

void GameStartup::Uninstall()
{
    // Clears the process-wide services that Install set. What Install changed in the world itself,
    // such as the asset root and the random seed, is not undone.
    engine::UrlOpener::SetCurrent(nullptr);
    game::AnalyticsPluginManager::InstallSdk(nullptr);
    game::SaveDataManager::DestroyInstance();
}

std::string GameStartup::StartScene() const
{
    // A name from --scene is passed on unchanged, with no check here that such a scene is
    // registered.
    return m_Options.scene.empty() ? std::string(game::StringDefine::SCENE_NAME_LOGO) : m_Options.scene;
}

}  // namespace app
