// GameSettings: the shop's start-up settings, read through the engine's layered loader. The fields and
// their names in assets/settings.json and --set: "privacyPolicyUrl", "adSdkKey" (a secret),
// "adInterstitialUnitId", "adRewardedUnitId", "startupTimeoutSeconds" (0 waits for ever), then the
// stand-in SDKs' own groups "ads.*" and "analytics.*".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/logo_scene.h"
#include "engine/platform/settings.h"
#include "sdk/analytics/local_analytics_settings.h"

namespace sdk
{
struct LocalAdSettings;
}

namespace app
{

class GameSettings
{
public:
    static constexpr double LONGEST_STARTUP_TIMEOUT_SECONDS = 60.0;

    // Every field at its built-in default.
    GameSettings();

    // Applies every layer over the defaults; throws engine::SettingsError naming the file (or
    // "command line") and the field.
    static GameSettings Load(const std::filesystem::path& _assetsFile, const std::filesystem::path& _dataDir,
                             const std::vector<std::string>& _overrides);
    // The defaults with one settings file's text over them, as Load applies a file; _source names
    // the file in errors. Throws engine::SettingsError.
    static GameSettings FromJson(std::string_view _text, std::string_view _source);

    const std::string& PrivacyPolicyUrl() const;
    // The ad manager's key and unit ids and the start-up timeout.
    content::LogoScene::Config LogoScene() const;
    sdk::LocalAnalyticsSettings Analytics() const;
    // Sets the stand-in ad network's delays, fill rate, consent answer and failures.
    void ConfigureAdNetwork(sdk::LocalAdSettings& _network) const;

    // Every field and value; the loader's own dump (the SDK key masked) comes from here.
    const engine::Settings& Fields() const { return m_Fields; }

private:
    engine::Settings m_Fields;
};

}  // namespace app
