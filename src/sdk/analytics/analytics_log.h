// The analytics log format: newline-delimited JSON, one event per line, as
//   {"event":"af_login","params":[["af_rank","2"]],"user_id":"...","session_id":"...","timestamp":"..."}
// "params" is an array of [name, value] pairs in the order they were logged; "user_id" is null when
// no user id was set. Writer and reader live together so the format has one home.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "sdk/analytics/analytics_record.h"

namespace sdk
{

inline constexpr const char* ANALYTICS_LOG_FILE_NAME = "analytics.ndjson";

// One line, with its '\n'.
std::string FormatAnalyticsLine(const AnalyticsRecord& _record);

// "YYYY-MM-DDTHH:MM:SS.mmmZ" in UTC.
std::string FormatIso8601(std::chrono::system_clock::time_point _time);

// The events in file order. A missing file reads as no events. A last line cut short (a crash while
// writing) is skipped quietly; a damaged line elsewhere is skipped with an error line.
std::vector<AnalyticsRecord> ReadAnalyticsLog(const std::filesystem::path& _path);

}  // namespace sdk
