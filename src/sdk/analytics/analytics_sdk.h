// AnalyticsSdk: what the game asks of an analytics SDK: check its dependencies, switch collection on, set
// the session timeout and the user id, and log named events with ordered parameters.
//
// Threads: the dependency check's continuation runs on another thread. From there only
// SetAnalyticsCollectionEnabled and SetSessionTimeoutDuration may be called; everything else belongs to
// the frame-loop thread.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/analytics/analytics_parameter.h"
#include "sdk/analytics/dependency_status.h"

namespace sdk
{

class AnalyticsSdk
{
public:
    using DependencyContinuation = std::function<void(DependencyStatus)>;

    AnalyticsSdk() = default;
    virtual ~AnalyticsSdk() = default;
    AnalyticsSdk(const AnalyticsSdk&) = delete;
    AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

    // Returns at once; the continuation runs later, on another thread, with the outcome.
    virtual void CheckAndFixDependencies(DependencyContinuation _continuation) = 0;

    // Safe from any thread.
    virtual void SetAnalyticsCollectionEnabled(bool _enabled) = 0;
    // A new session starts when an event comes more than this long after the previous one. Safe from any
    // thread.
    virtual void SetSessionTimeoutDuration(std::chrono::seconds _timeout) = 0;

    virtual void SetUserId(std::string _userId) = 0;

    // Names are sent exactly as given; parameters keep their order.
    virtual void LogEvent(std::string_view _name) = 0;
    virtual void LogEvent(std::string_view _name, std::string_view _parameterName, AnalyticsValue _value) = 0;
    virtual void LogEvent(std::string_view _name, const std::vector<AnalyticsParameter>& _parameters) = 0;
};

}  // namespace sdk
