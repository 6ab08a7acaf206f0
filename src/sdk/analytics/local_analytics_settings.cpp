// The analytics stand-in's start-up settings: names, defaults, ranges and how they reach the tracker.
#include "sdk/analytics/local_analytics_settings.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/platform/settings.h"
#include "sdk/analytics/local_analytics.h"

namespace sdk
{
namespace
{

// Builds the dotted name, so Path("enabled") gives "analytics.enabled". DeclareSettings and
// FromSettings must pass the same field text, or the read asks for a name that was not declared.
std::string Path(std::string_view _field)
{
    return std::string(LocalAnalyticsSettings::SETTINGS_GROUP) + "." + std::string(_field);
}

}  // namespace

void LocalAnalyticsSettings::DeclareSettings(engine::Settings& _settings)
{
    // The defaults are the member initialisers in the header, so a default is changed there alone.
    const LocalAnalyticsSettings defaults;
    _settings.DeclareFlag(Path("enabled"), defaults.enabled);
    _settings.DeclareFlag(Path("dependencyCheckFails"), defaults.dependencyCheckFails);
    // The final true shuts out the lower end: 0 is refused while 1440 is accepted.
    _settings.DeclareNumber(Path("sessionTimeoutMinutes"), defaults.sessionTimeoutMinutes,
                            {0.0, LONGEST_SESSION_TIMEOUT_MINUTES, true});
}

LocalAnalyticsSettings LocalAnalyticsSettings::FromSettings(const engine::Settings& _settings)
{
    LocalAnalyticsSettings settings;
    settings.enabled = _settings.Flag(Path("enabled"));
    settings.dependencyCheckFails = _settings.Flag(Path("dependencyCheckFails"));
    settings.sessionTimeoutMinutes = _settings.Number(Path("sessionTimeoutMinutes"));
    return settings;
}

std::chrono::seconds LocalAnalyticsSettings::SessionTimeout() const
{
    // Clamped before the conversion, so no value can overflow it.
    const double minutes = std::isnan(sessionTimeoutMinutes)
                               ? 0.0
                               : std::clamp(sessionTimeoutMinutes, 0.0, LONGEST_SESSION_TIMEOUT_MINUTES);
    // 45 minutes become 2700 seconds. 1e-9 minutes round to 0, as NaN does through the 0.0 above,
    // and the next line lifts both to 1.
    const auto seconds = static_cast<long long>(std::llround(minutes * 60.0));
    return std::chrono::seconds(std::max(seconds, 1LL));
}

void LocalAnalyticsSettings::ApplyTo(LocalAnalytics& _analytics) const
{
    // Until the tracker's dependency check sets the game's own timeout.
    _analytics.SetSessionTimeoutDuration(SessionTimeout());
    // With the flag off no status is set, so one forced earlier stays in force.
    if (dependencyCheckFails)
    {
        _analytics.ForceDependencyStatus(DependencyStatus::UNAVAILABLE_OTHER);
    }
}

}  // namespace sdk
