// AcquiredData's JSON form.
#include "game/progress/acquired_data.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "game/progress/acquired_data_manager.h"
#include "game/progress/record_text.h"

namespace game
{

namespace
{
using Json = nlohmann::ordered_json;

Json EventToJson(const RepaymentEventData& _event)
{
    // The ordered JSON type keeps keys in the order they are added, so the order of these
    // assignments is the order in the saved text.
    Json json = Json::object();
    json["EventStep"] = _event.EventStep;
    json["EndPlayCount"] = _event.EndPlayCount;
    return json;
}

// An integer field of _object: a missing key leaves _value as it is; anything but a 32-bit integer
// is a problem and leaves _value as well.
void ReadInt(const Json& _object, const char* _key, const std::string& _path, std::int32_t& _value,
             std::vector<std::string>& _problems)
{
    const auto found = _object.find(_key);
    if (found == _object.end())
    {
        return;
    }
    // The library also answers yes to is_number_integer for unsigned values, so the unsigned case
    // must be tested first. Read as signed, 18446744073709551615 would turn into -1 and pass the
    // range check.
    if (found->is_number_unsigned())
    {
        const std::uint64_t number = found->get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        {
            _value = static_cast<std::int32_t>(number);
            return;
        }
    }
    else if (found->is_number_integer())
    {
        const std::int64_t number = found->get<std::int64_t>();
        if (number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max())
        {
            _value = static_cast<std::int32_t>(number);
            return;
        }
    }
    // Reached by integers out of range, such as 3000000000, and by other types: text, booleans,
    // null and also 3.0, which the parser stores as a floating-point number.
    _problems.push_back("\"" + _path + "\" is not a 32-bit integer: " + RecordText::Shown(*found));
}

void ReadEvent(const Json& _object, const char* _key, RepaymentEventData& _event,
               std::vector<std::string>& _problems)
{
    const auto found = _object.find(_key);
    if (found == _object.end())
    {
        return;
    }
    // A value of the wrong type leaves the whole event at its defaults, while a bad field inside a
    // proper object costs only that field.
    if (!found->is_object())
    {
        _problems.push_back(std::string("\"") + _key + "\" is not an object: " + RecordText::Shown(*found));
        return;
    }
    // The path only serves the messages, which then name the nested field, as in
    // Repayment100.EventStep.
    const std::string path = _key;
    ReadInt(*found, "EventStep", path + ".EventStep", _event.EventStep, _problems);
    ReadInt(*found, "EndPlayCount", path + ".EndPlayCount", _event.EndPlayCount, _problems);
}

// Unusable values move to the nearest value the game can play on.
void RepairEvent(RepaymentEventData& _event, const std::string& _path, std::vector<std::string>& _problems)
{
    // A step out of range goes back to 0 from either side: 7 becomes 0, not 3, so a damaged step
    // is never taken for a finished debt.
    if (_event.EventStep < 0 || _event.EventStep > 3)
    {
        _problems.push_back("\"" + _path + ".EventStep\" is " + std::to_string(_event.EventStep) +
                            ", not a step 0..3 (read as 0)");
        _event.EventStep = 0;
    }
    if (_event.EndPlayCount < 0)
    {
        _problems.push_back("\"" + _path + ".EndPlayCount\" is negative (read as 0)");
        _event.EndPlayCount = 0;
    }
}
}  // namespace

std::string AcquiredData::ToJson() const
{
    Json json = Json::object();
    json["PlayCount"] = PlayCount;
    json["SalesAmount"] = SalesAmount;
    json["Repayment100"] = EventToJson(Repayment100);
    json["Repayment1000"] = EventToJson(Repayment1000);
    json["RepaymentEventStep"] = RepaymentEventStep;
    // Called without an indent, dump writes the record on a single line with no spaces between the
    // tokens.
    return json.dump();
}

AcquiredData AcquiredData::FromJson(std::string_view _json, std::vector<std::string>& _problems)
{
    const Json json = RecordText::Parse(_json, _problems);
    if (json.is_discarded() || !json.is_object())
    {
        // A discarded value means the text could not be parsed at all, and Parse was handed the
        // problem list for that case. Only text that parsed to something else, such as an array or
        // a number, is described here.
        if (!json.is_discarded())
        {
            _problems.push_back("the text is not a JSON object");
        }
        return AcquiredData{};
    }
    // Every field starts at zero, the value a missing key stands for.
    AcquiredData data;
    // This replaces the member's default of -1. Both values are below 1, so AcquiredDataManager
    // does not take a record without this key for the earlier form.
    data.RepaymentEventStep = 0;
    ReadInt(json, "PlayCount", "PlayCount", data.PlayCount, _problems);
    ReadInt(json, "SalesAmount", "SalesAmount", data.SalesAmount, _problems);
    ReadEvent(json, "Repayment100", data.Repayment100, _problems);
    ReadEvent(json, "Repayment1000", data.Repayment1000, _problems);
    ReadInt(json, "RepaymentEventStep", "RepaymentEventStep", data.RepaymentEventStep, _problems);

    // The range checks run after all fields are read. ReadInt only guarantees that a value fits 32
    // bits, so -5 plays or 150000 in sales get this far and become 0 and 99999.
    if (data.PlayCount < 0)
    {
        _problems.push_back("\"PlayCount\" is negative (read as 0)");
        data.PlayCount = 0;
    }
    if (data.SalesAmount < 0)
    {
        _problems.push_back("\"SalesAmount\" is negative (read as 0)");
        data.SalesAmount = 0;
    }
    else if (data.SalesAmount > AcquiredDataManager::SALE_AMOUNT_MAX)
    {
        _problems.push_back("\"SalesAmount\" is over the most the shop can hold (read as " +
                            std::to_string(AcquiredDataManager::SALE_AMOUNT_MAX) + ")");
        data.SalesAmount = AcquiredDataManager::SALE_AMOUNT_MAX;
    }
    RepairEvent(data.Repayment100, "Repayment100", _problems);
    RepairEvent(data.Repayment1000, "Repayment1000", _problems);
    // Only the upper side is checked, since -1 is the normal value here. Steps 1 to 3 stay as they
    // are for the manager to convert after loading.
    if (data.RepaymentEventStep > 3)
    {
        // Converting it would make a step no event has.
        _problems.push_back("\"RepaymentEventStep\" is " + std::to_string(data.RepaymentEventStep) +
                            ", not a step 0..3 (read as -1)");
        data.RepaymentEventStep = -1;
    }
    // Each event has been repaired on its own. Whether the two events agree with each other is
    // checked by AcquiredDataManager::Load.
    return data;
}

}  // namespace game
