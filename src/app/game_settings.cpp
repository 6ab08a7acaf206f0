// The shop's settings fields: names, defaults, checks and ranges.
#include "game_settings.h"

#include <string_view>

#include "sdk/ads/local_ad_settings.h"

namespace app
{
namespace
{

// The messages in the constructor spell out both lengths as plain numbers, so a change here needs
// the same change there.
constexpr std::size_t AD_SDK_KEY_LENGTH = 86;
constexpr std::size_t AD_UNIT_ID_LENGTH = 16;
constexpr std::string_view HTTPS = "https://";

// The same constants declare a field and read it back, which keeps the two in step. Renaming one
// changes the name that settings.json and --set must use.
constexpr const char* PRIVACY_POLICY_URL = "privacyPolicyUrl";
constexpr const char* AD_SDK_KEY = "adSdkKey";
constexpr const char* AD_INTERSTITIAL_UNIT_ID = "adInterstitialUnitId";
constexpr const char* AD_REWARDED_UNIT_ID = "adRewardedUnitId";
constexpr const char* STARTUP_TIMEOUT_SECONDS = "startupTimeoutSeconds";

bool IsHttpsUrl(std::string_view _text)
{
    return _text.size() > HTTPS.size() && _text.starts_with(HTTPS);
}

bool IsAdSdkKey(std::string_view _text)
{
    // No key at all is a valid setting; a key that is given must have the full length.
    if (_text.empty())
    {
        return true;
    }
    if (_text.size() != AD_SDK_KEY_LENGTH)
    {
        return false;
    }
    for (const char c : _text)
    {
        const bool allowed =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!allowed)
        {
            return false;
        }
    }
    return true;
}

// Unlike the SDK key, an empty id is refused, because its length is not 16. Upper-case A to F is
// refused as well.
bool IsAdUnitId(std::string_view _text)
{
    if (_text.size() != AD_UNIT_ID_LENGTH)
    {
        return false;
    }
    for (const char c : _text)
    {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
        {
            return false;
        }
    }
    return true;
}

}  // namespace

// Declares the fields with their defaults and checks. Load and FromJson both begin with such an
// object, so each field exists before a file or an override is applied to it.
GameSettings::GameSettings()
{
    // The defaults for the ad and timeout fields come from the scene's own Config, so they are not
    // written down twice.
    const content::LogoScene::Config logo;
    m_Fields.DeclareText(PRIVACY_POLICY_URL, "https://macaron-shop.example/privacy-policy",
                         "must be a text starting with https://", IsHttpsUrl);
    m_Fields.DeclareText(AD_SDK_KEY, logo.adSdkKey,
                         "must be empty or 86 characters from A-Z, a-z, 0-9 and '_'", IsAdSdkKey, true);
    m_Fields.DeclareText(AD_INTERSTITIAL_UNIT_ID, logo.adInterstitialUnitId,
                         "must be 16 lower-case hex digits", IsAdUnitId);
    m_Fields.DeclareText(AD_REWARDED_UNIT_ID, logo.adRewardedUnitId, "must be 16 lower-case hex digits",
                         IsAdUnitId);
    // 0 is allowed: the logo then waits for the ad SDK for ever.
    m_Fields.DeclareNumber(STARTUP_TIMEOUT_SECONDS, logo.startupTimeoutSeconds,
                           {0.0, LONGEST_STARTUP_TIMEOUT_SECONDS});
    // These groups join the same store, which is where Analytics and ConfigureAdNetwork later read
    // them from.
    sdk::LocalAdSettings::DeclareSettings(m_Fields);
    sdk::LocalAnalyticsSettings::DeclareSettings(m_Fields);
}

GameSettings GameSettings::Load(const std::filesystem::path& _assetsFile,
                                const std::filesystem::path& _dataDir,
                                const std::vector<std::string>& _overrides)
{
    // Built as a local, so when a layer throws, the caller gets no half-applied settings.
    GameSettings settings;
    settings.m_Fields.Load(_assetsFile, _dataDir, _overrides);
    return settings;
}

GameSettings GameSettings::FromJson(std::string_view _text, std::string_view _source)
{
    GameSettings settings;
    settings.m_Fields.ApplyJson(_text, _source);
    return settings;
}

const std::string& GameSettings::PrivacyPolicyUrl() const
{
    return m_Fields.Text(PRIVACY_POLICY_URL);
}

content::LogoScene::Config GameSettings::LogoScene() const
{
    // Starts from the scene's defaults and replaces four values; a field added to Config keeps its
    // default until it is also copied here.
    content::LogoScene::Config config;
    config.adSdkKey = m_Fields.Text(AD_SDK_KEY);
    config.adInterstitialUnitId = m_Fields.Text(AD_INTERSTITIAL_UNIT_ID);
    config.adRewardedUnitId = m_Fields.Text(AD_REWARDED_UNIT_ID);
    // In range, so the narrowing cannot overflow.
    config.startupTimeoutSeconds = static_cast<float>(m_Fields.Number(STARTUP_TIMEOUT_SECONDS));
    return config;
}

sdk::LocalAnalyticsSettings GameSettings::Analytics() const
{
    return sdk::LocalAnalyticsSettings::FromSettings(m_Fields);
}

// Writes into the caller's object instead of returning a new one, so the network's existing
// settings are changed in place.
void GameSettings::ConfigureAdNetwork(sdk::LocalAdSettings& _network) const
{
    _network.ApplySettings(m_Fields);
}

}  // namespace app
