// The game's start-up settings. Layers, each overriding the one before: built-in defaults,
// assets/settings.json, settings.json in the data directory, then field=value pairs from the command
// line. Every field is optional in every layer.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/settings_error.h"

namespace engine
{

struct Settings
{
    // The stand-in ad network used on desktop builds.
    struct Ads
    {
        double initDelaySeconds = 1.0;
        double loadLatencySeconds = 0.5;
        double fillRate = 1.0;
        // NOT_REQUIRED, REQUIRED or UNKNOWN, as the consent dialog state the network reports.
        std::string consentState = "NOT_REQUIRED";
        double interstitialCloseAfterSeconds = 3.0;
        double videoSeconds = 5.0;
        bool failDisplay = false;

        bool operator==(const Ads&) const = default;
    };

    struct Analytics
    {
        bool enabled = true;
        bool dependencyCheckFails = false;
        double sessionTimeoutMinutes = 30.0;

        bool operator==(const Analytics&) const = default;
    };

    static constexpr std::string_view DATA_DIR_FILE_NAME = "settings.json";
    // How the command-line layer is named in errors.
    static constexpr std::string_view COMMAND_LINE = "command line";

    std::string privacyPolicyUrl = "https://macaron-shop.example/privacy-policy";
    // A secret: never logged, dumped or quoted in errors. Empty runs the ads in test mode.
    std::string adSdkKey;
    std::string adInterstitialUnitId = "0000000000000001";
    std::string adRewardedUnitId = "0000000000000002";
    double startupTimeoutSeconds = 5.0;
    Ads ads;
    Analytics analytics;

    // Applies every layer in order. _assetsFile must exist; _dataDir/settings.json is skipped when
    // missing (or when _dataDir is empty). _overrides are "field.path=value" texts.
    // Throws SettingsError naming the file (or "command line") and the field.
    static Settings Load(const std::filesystem::path& _assetsFile, const std::filesystem::path& _dataDir,
                         const std::vector<std::string>& _overrides);

    // One layer as JSON text; _source names it in errors. Applies all of it or, on error, none.
    void ApplyJson(std::string_view _text, std::string_view _source);
    // One command-line pair such as "ads.fillRate=0.5"; the value is read as the field's type.
    void ApplyOverride(std::string_view _pair);

    // Indented JSON of every field for debug output, the SDK key shown as "***" when set.
    std::string ToString() const;

    bool operator==(const Settings&) const = default;
};

}  // namespace engine
