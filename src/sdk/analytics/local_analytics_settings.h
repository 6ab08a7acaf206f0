// LocalAnalyticsSettings: how the desktop analytics stand-in is set up at start-up, read from the
// start-up settings group "analytics".
#pragma once

#include <chrono>

namespace engine
{
class Settings;
}

namespace sdk
{

class LocalAnalytics;

struct LocalAnalyticsSettings
{
    static constexpr const char* SETTINGS_GROUP = "analytics";
    // A day: an idle session longer than that is a new one whatever the setting says.
    static constexpr double LONGEST_SESSION_TIMEOUT_MINUTES = 24.0 * 60.0;

    // Off: the program runs with no analytics SDK at all.
    bool enabled = true;
    // Every dependency check reports the SDK unavailable (for trying the failure paths by hand).
    bool dependencyCheckFails = false;
    double sessionTimeoutMinutes = 30.0;

    // Declares "enabled", "dependencyCheckFails" and "sessionTimeoutMinutes" (above 0, at most a day).
    static void DeclareSettings(engine::Settings& _settings);
    static LocalAnalyticsSettings FromSettings(const engine::Settings& _settings);

    // The timeout in whole seconds, at least one: a fraction of a second would renew every session.
    std::chrono::seconds SessionTimeout() const;
    // Hands the timeout and the forced check result to a tracker.
    void ApplyTo(LocalAnalytics& _analytics) const;
};

}  // namespace sdk
