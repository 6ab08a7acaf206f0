// RecordingAnalyticsSdk: an analytics SDK for tests. It keeps every event it was sent and every other call
// it received, and holds the dependency check's continuation until the test completes the check.
#pragma once

#include <chrono>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "sdk/analytics/analytics_sdk.h"

namespace analytics_test
{

struct SentEvent
{
    std::string name;
    // Values as text; a value that is not text shows up as "<not text>" so a wrong type fails.
    std::vector<std::pair<std::string, std::string>> params;

    bool operator==(const SentEvent&) const = default;
};

inline std::ostream& operator<<(std::ostream& _out, const SentEvent& _event)
{
    _out << _event.name << '{';
    for (const auto& [name, value] : _event.params)
    {
        _out << ' ' << name << '=' << value;
    }
    return _out << " }";
}

class RecordingAnalyticsSdk : public sdk::AnalyticsSdk
{
public:
    std::vector<SentEvent> events;
    // Everything that is not an event, in call order.
    std::vector<std::string> calls;

    void CheckAndFixDependencies(DependencyContinuation _continuation) override
    {
        calls.push_back("CheckAndFixDependencies");
        m_Continuation = std::move(_continuation);
    }
    void SetAnalyticsCollectionEnabled(bool _enabled) override
    {
        calls.push_back(std::string("SetAnalyticsCollectionEnabled ") + (_enabled ? "true" : "false"));
    }
    void SetSessionTimeoutDuration(std::chrono::seconds _timeout) override
    {
        calls.push_back("SetSessionTimeoutDuration " + std::to_string(_timeout.count()) + "s");
    }
    void SetUserId(std::string _userId) override { calls.push_back("SetUserId " + _userId); }

    void LogEvent(std::string_view _name) override { events.push_back({std::string(_name), {}}); }
    void LogEvent(std::string_view _name, std::string_view _parameterName,
                  sdk::AnalyticsValue _value) override
    {
        events.push_back({std::string(_name), {{std::string(_parameterName), Text(_value)}}});
    }
    void LogEvent(std::string_view _name, const std::vector<sdk::AnalyticsParameter>& _parameters) override
    {
        SentEvent event{std::string(_name), {}};
        for (const auto& parameter : _parameters)
        {
            event.params.emplace_back(parameter.name, Text(parameter.value));
        }
        events.push_back(std::move(event));
    }

    bool HasPendingCheck() const { return static_cast<bool>(m_Continuation); }
    // Runs the held continuation once, on the calling thread.
    void CompleteCheck(sdk::DependencyStatus _status)
    {
        DependencyContinuation continuation = std::move(m_Continuation);
        m_Continuation = nullptr;
        if (continuation)
        {
            continuation(_status);
        }
    }

private:
    static std::string Text(const sdk::AnalyticsValue& _value)
    {
        const std::string* text = std::get_if<std::string>(&_value);
        return text != nullptr ? *text : "<not text>";
    }

    DependencyContinuation m_Continuation;
};

}  // namespace analytics_test
