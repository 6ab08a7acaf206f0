// The analytics log format: writing one line and reading a whole log back.
#include "sdk/analytics/analytics_log.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "engine/core/log.h"

namespace sdk
{

namespace
{
using Json = nlohmann::ordered_json;

// The held type picks the JSON type: the text "2" stays quoted, the integer 2 is written as 2 and
// the double 2.0 as 2.0, which lets ValueFromJson restore the same alternative.
Json ValueToJson(const AnalyticsValue& _value)
{
    return std::visit([](const auto& _held) { return Json(_held); }, _value);
}

std::optional<AnalyticsValue> ValueFromJson(const Json& _json)
{
    if (_json.is_string())
    {
        return AnalyticsValue(_json.get<std::string>());
    }
    // Must come before is_number, which is also true for integers and would read 2 back as the
    // double 2.0.
    if (_json.is_number_integer())
    {
        return AnalyticsValue(_json.get<std::int64_t>());
    }
    if (_json.is_number())
    {
        return AnalyticsValue(_json.get<double>());
    }
    // The writer turns a non-finite number into null.
    if (_json.is_null())
    {
        return AnalyticsValue(std::numeric_limits<double>::quiet_NaN());
    }
    // Booleans, arrays and objects have no place in AnalyticsValue; ParseLine then drops the whole
    // line.
    return std::nullopt;
}

// All or nothing: a missing or mistyped required field, or a single bad parameter, gives nullopt
// instead of a partial record. Only "user_id" may be absent.
std::optional<AnalyticsRecord> ParseLine(std::string_view _line)
{
    // The false turns exceptions off, so text that is not JSON comes back as a discarded value.
    const Json json = Json::parse(_line, nullptr, false);
    if (json.is_discarded() || !json.is_object())
    {
        return std::nullopt;
    }
    const auto event = json.find("event");
    const auto params = json.find("params");
    const auto sessionId = json.find("session_id");
    const auto timestamp = json.find("timestamp");
    if (event == json.end() || !event->is_string() || params == json.end() || !params->is_array() ||
        sessionId == json.end() || !sessionId->is_string() || timestamp == json.end() ||
        !timestamp->is_string())
    {
        return std::nullopt;
    }
    AnalyticsRecord record;
    record.event = event->get<std::string>();
    for (const Json& pair : *params)
    {
        // The size is tested before pair[0] is read, since indexing past the end of a const array
        // is not allowed.
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string())
        {
            return std::nullopt;
        }
        std::optional<AnalyticsValue> value = ValueFromJson(pair[1]);
        if (!value.has_value())
        {
            return std::nullopt;
        }
        record.params.push_back(AnalyticsParameter{pair[0].get<std::string>(), std::move(*value)});
    }
    // Null, as the writer stores an empty id, leaves userId empty, so such a record reads back
    // equal.
    if (const auto userId = json.find("user_id"); userId != json.end() && userId->is_string())
    {
        record.userId = userId->get<std::string>();
    }
    record.sessionId = sessionId->get<std::string>();
    record.timestamp = timestamp->get<std::string>();
    return record;
}
}  // namespace

std::string FormatAnalyticsLine(const AnalyticsRecord& _record)
{
    Json params = Json::array();
    for (const AnalyticsParameter& parameter : _record.params)
    {
        // Pairs rather than object keys keep the order, and let two parameters with the same name
        // both survive.
        params.push_back(Json::array({parameter.name, ValueToJson(parameter.value)}));
    }
    // ordered_json writes keys in the order they are first assigned, so the lines below fix the
    // field order in the file.
    Json line = Json::object();
    line["event"] = _record.event;
    line["params"] = std::move(params);
    line["user_id"] = _record.userId.empty() ? Json(nullptr) : Json(_record.userId);
    line["session_id"] = _record.sessionId;
    line["timestamp"] = _record.timestamp;
    // Names come from callers as they are; bytes that are not UTF-8 are replaced rather than thrown on.
    std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
    // The compact dump escapes line breaks inside strings, so this is the only '\n' in the text,
    // and ReadAnalyticsLog can split on it.
    text += '\n';
    return text;
}

std::string FormatIso8601(std::chrono::system_clock::time_point _time)
{
    using namespace std::chrono;
    // floor rounds towards the past, also before 1970: one millisecond before the epoch falls on
    // 1969-12-31 with 23:59:59.999 as its time of day. Truncating towards zero would give the
    // wrong day and a negative time.
    const auto milliseconds = floor<std::chrono::milliseconds>(_time);
    const auto day = floor<days>(milliseconds);
    const year_month_day date(day);
    const hh_mm_ss clock(milliseconds - day);
    char text[32];
    std::snprintf(text, sizeof(text), "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    return text;
}

std::vector<AnalyticsRecord> ReadAnalyticsLog(const std::filesystem::path& _path)
{
    std::vector<AnalyticsRecord> records;
    std::ifstream file(_path, std::ios::binary);
    // A file that exists but cannot be opened also reads as no events.
    if (!file)
    {
        return records;
    }
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

    std::size_t start = 0;
    int lineNumber = 0;
    while (start < content.size())
    {
        ++lineNumber;
        const std::size_t end = content.find('\n', start);
        const bool complete = end != std::string::npos;
        const std::string_view line(content.data() + start, (complete ? end : content.size()) - start);
        // For "A\nB" the first pass takes "A" and moves start to 2; the second finds no '\n',
        // takes "B" and sets start to 3, the size, which ends the loop. An unfinished last line is
        // still parsed, and kept if it is whole JSON.
        start = complete ? end + 1 : content.size();
        // Empty lines are skipped but counted, so the number in the error message matches the
        // file.
        if (line.empty())
        {
            continue;
        }
        if (std::optional<AnalyticsRecord> record = ParseLine(line))
        {
            records.push_back(std::move(*record));
        }
        else if (complete)
        {
            // Lines go out in one write each, so only the last one can be cut short; this is damage.
            engine::Log::Error("Analytics log " + _path.string() + ": skipping damaged line " +
                               std::to_string(lineNumber));
        }
    }
    return records;
}

}  // namespace sdk
