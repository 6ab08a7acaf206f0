// The stand-in ad network's start-up settings: names, defaults and ranges.
#include "sdk/ads/local_ad_settings.h"

#include <string>
#include <string_view>

#include "engine/platform/settings.h"

namespace sdk
{
namespace
{

// Longer waits than this are typing mistakes, not tests of a slow network.
constexpr double LONGEST_DELAY_SECONDS = 600.0;

constexpr std::string_view CONSENT_NOT_REQUIRED = "NOT_REQUIRED";
constexpr std::string_view CONSENT_REQUIRED = "REQUIRED";
constexpr std::string_view CONSENT_UNKNOWN = "UNKNOWN";

bool IsConsentState(std::string_view _text)
{
    // The match is exact and case-sensitive: "required" is refused.
    return _text == CONSENT_NOT_REQUIRED || _text == CONSENT_REQUIRED || _text == CONSENT_UNKNOWN;
}

ConsentDialogState ConsentStateFromName(std::string_view _name)
{
    if (_name == CONSENT_NOT_REQUIRED)
    {
        return ConsentDialogState::DOES_NOT_APPLY;
    }
    // Any name but the first two ends as UNKNOWN, so a new state needs a branch here as well as in
    // IsConsentState.
    return _name == CONSENT_REQUIRED ? ConsentDialogState::APPLIES : ConsentDialogState::UNKNOWN;
}

std::string Path(std::string_view _field)
{
    // "fillRate" becomes "ads.fillRate". DeclareSettings and ApplySettings both build their keys
    // here, so a field must be spelled the same in both.
    return std::string(LocalAdSettings::SETTINGS_GROUP) + "." + std::string(_field);
}

}  // namespace

void LocalAdSettings::DeclareSettings(engine::Settings& _settings)
{
    // Shared by the three waits that may be zero; videoSeconds has its own range with the same
    // upper end.
    const engine::Settings::NumberRange delay{0.0, LONGEST_DELAY_SECONDS};
    _settings.DeclareNumber(Path("initDelaySeconds"), 1.0, delay);
    // This default differs from the member's: a record that has taken the settings gets 0.5 when
    // nothing else was set, while an untouched one keeps 1.0.
    _settings.DeclareNumber(Path("loadLatencySeconds"), 0.5, delay);
    _settings.DeclareNumber(Path("fillRate"), 1.0, {0.0, 1.0});
    _settings.DeclareText(Path("consentState"), std::string(CONSENT_NOT_REQUIRED),
                          "must be a text: NOT_REQUIRED, REQUIRED or UNKNOWN", IsConsentState);
    _settings.DeclareNumber(Path("interstitialCloseAfterSeconds"), 3.0, delay);
    // A video of no length would end before it is shown.
    _settings.DeclareNumber(Path("videoSeconds"), 5.0, {0.0, LONGEST_DELAY_SECONDS, true});
    _settings.DeclareFlag(Path("failDisplay"), false);
}

void LocalAdSettings::ApplySettings(const engine::Settings& _settings)
{
    initializeDelay = _settings.Number(Path("initDelaySeconds"));
    loadLatency = _settings.Number(Path("loadLatencySeconds"));
    fillRate = _settings.Number(Path("fillRate"));
    videoLength = _settings.Number(Path("videoSeconds"));
    interstitialCloseDelay = _settings.Number(Path("interstitialCloseAfterSeconds"));
    // The setting is held as text, so it is turned into the enum here; DeclareSettings passes
    // IsConsentState to check that text.
    consentDialogState = ConsentStateFromName(_settings.Text(Path("consentState")));
    failEveryDisplay = _settings.Flag(Path("failDisplay"));
}

}  // namespace sdk
