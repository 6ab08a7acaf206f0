// AnalyticsRecord: one logged event as it is stored in the analytics log.
#pragma once

#include <string>
#include <vector>

#include "sdk/analytics/analytics_parameter.h"

namespace sdk
{

struct AnalyticsRecord
{
    std::string event;
    std::vector<AnalyticsParameter> params;
    // Empty when no user id was set.
    std::string userId;
    std::string sessionId;
    // Wall-clock time in ISO 8601, UTC, to the millisecond: "2024-03-05T13:04:05.678Z".
    std::string timestamp;

    bool operator==(const AnalyticsRecord&) const = default;
};

}  // namespace sdk
