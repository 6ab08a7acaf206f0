// LocalAdSettings: how the desktop stand-in ad network behaves. All times are seconds of game time.
#pragma once

#include <string>

#include "sdk/ads/sdk_configuration.h"

namespace engine
{
class Settings;
}

namespace sdk
{

struct LocalAdSettings
{
    // From InitializeSdk to the initialised callback.
    double initializeDelay = 1.0;
    // From a load request to its loaded or load-failed callback.
    double loadLatency = 1.0;
    // Chance (0..1) that a load is filled; the rest fail with AdError::NO_FILL.
    double fillRate = 1.0;
    // How long a video plays; the countdown shows the whole seconds left.
    double videoLength = 5.0;
    // When the close button appears after the video starts.
    double interstitialCloseDelay = 3.0;
    double rewardedCloseDelay = 0.0;
    // Granted when a rewarded video plays to the end.
    std::string rewardLabel = "Coins";
    int rewardAmount = 100;
    std::string networkName = "LocalAdNetwork";
    ConsentDialogState consentDialogState = ConsentDialogState::DOES_NOT_APPLY;
    // Every show of a loaded ad fails to display (for trying the game's failure paths by hand).
    bool failEveryDisplay = false;

    // The start-up settings group that holds the fields below, as "ads.fillRate".
    static constexpr const char* SETTINGS_GROUP = "ads";
    // Declares the group's fields: "initDelaySeconds", "loadLatencySeconds", "fillRate",
    // "consentState" (NOT_REQUIRED, REQUIRED or UNKNOWN), "interstitialCloseAfterSeconds",
    // "videoSeconds" and "failDisplay", each with its default and range.
    static void DeclareSettings(engine::Settings& _settings);
    // Takes those fields' values; the rest of this record stays as it is.
    void ApplySettings(const engine::Settings& _settings);
};

}  // namespace sdk
