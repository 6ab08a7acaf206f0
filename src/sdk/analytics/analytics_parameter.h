// AnalyticsParameter: one named value of an analytics event. Values are text or numbers.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace sdk
{

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;

struct AnalyticsParameter
{
    std::string name;
    AnalyticsValue value;

    bool operator==(const AnalyticsParameter&) const = default;
};

}  // namespace sdk
