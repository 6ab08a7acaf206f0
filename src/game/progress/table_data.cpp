// TableData's JSON form.
#include "game/progress/table_data.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "game/progress/record_text.h"

namespace game
{

namespace
{
using Json = nlohmann::ordered_json;

// Turns the table record into JSON text and back, judging each field separately so that one
// damaged field does not cost the others. Reading parses the text once, then small helpers look up
// a key, check its type and range, and return either the value or nothing plus a line in the
// shared problem list. Defaults and repairs are left to the caller. The key names in ToJson and
// Read must stay identical, or saved fields will read as missing.
std::optional<std::int32_t> AsInt32(const Json& _value)
{
    // The unsigned test must come first, because is_number_integer is also true for unsigned
    // values. Read as signed, 18446744073709551615 would become -1 and pass the range check below.
    if (_value.is_number_unsigned())
    {
        const std::uint64_t number = _value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        {
            return static_cast<std::int32_t>(number);
        }
    }
    else if (_value.is_number_integer())
    {
        const std::int64_t number = _value.get<std::int64_t>();
        if (number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max())
        {
            return static_cast<std::int32_t>(number);
        }
    }
    // Out-of-range integers end here, as do other types: 2147483648 is one too large, and 3.0 is a
    // floating-point value in JSON.
    return std::nullopt;
}

// The result points into _object, so it is valid only while that document lives unchanged. A key
// holding null is found, and is then reported as a wrong type rather than as missing.
const Json* Find(const Json& _object, const char* _key, std::vector<std::string>& _problems)
{
    const auto found = _object.find(_key);
    if (found == _object.end())
    {
        _problems.push_back(std::string("\"") + _key + "\" is missing");
        return nullptr;
    }
    return &*found;
}

std::optional<std::int32_t> ReadInt(const Json& _object, const char* _key,
                                    std::vector<std::string>& _problems)
{
    const Json* value = Find(_object, _key, _problems);
    // Find has already reported the missing key, so returning quietly keeps it to one problem per
    // field.
    if (value == nullptr)
    {
        return std::nullopt;
    }
    std::optional<std::int32_t> number = AsInt32(*value);
    if (!number)
    {
        _problems.push_back(std::string("\"") + _key +
                            "\" is not a 32-bit integer: " + RecordText::Shown(*value));
    }
    return number;
}

// All or nothing: a single bad entry rejects the whole array. An empty array is accepted here, and
// the caller decides whether it is usable.
std::optional<std::vector<std::int32_t>> ReadIntArray(const Json& _object, const char* _key,
                                                      std::vector<std::string>& _problems)
{
    const Json* value = Find(_object, _key, _problems);
    if (value == nullptr)
    {
        return std::nullopt;
    }
    if (value->is_array())
    {
        std::vector<std::int32_t> numbers;
        numbers.reserve(value->size());
        for (const Json& entry : *value)
        {
            std::optional<std::int32_t> number = AsInt32(entry);
            if (!number)
            {
                break;
            }
            numbers.push_back(*number);
        }
        // A shorter result means the loop stopped early: [4, 7, 2.5] leaves two numbers out of
        // three.
        if (numbers.size() == value->size())
        {
            return numbers;
        }
    }
    _problems.push_back(std::string("\"") + _key +
                        "\" is not an array of 32-bit integers: " + RecordText::Shown(*value));
    return std::nullopt;
}
}  // namespace

std::string TableData::ToJson() const
{
    Json json = Json::object();
    // The ordered JSON type keeps insertion order, so the order of these assignments is the key
    // order in the text.
    json["IsFirstRecipeTableClear"] = IsFirstRecipeTableClear;
    json["RecipeIndexTable"] = RecipeIndexTable;
    json["HumanIndexTable"] = HumanIndexTable;
    json["NowRecipeIndex"] = NowRecipeIndex;
    json["NowHumanIndex"] = NowHumanIndex;
    return json.dump();
}

// Problems are appended, never cleared, so a caller that starts with an empty list can take a
// still empty one as a full read.
TableData::Stored TableData::Read(std::string_view _json, std::vector<std::string>& _problems)
{
    Stored stored;
    const Json json = RecordText::Parse(_json, _problems);
    if (json.is_discarded() || !json.is_object())
    {
        if (!json.is_discarded())
        {
            _problems.push_back("the text is not a JSON object");
        }
        return stored;
    }
    if (const Json* clear = Find(json, "IsFirstRecipeTableClear", _problems))
    {
        // No conversion is attempted: 0, 1 or "false" in quotes is reported and the field stays
        // empty.
        if (clear->is_boolean())
        {
            stored.IsFirstRecipeTableClear = clear->get<bool>();
        }
        else
        {
            _problems.push_back("\"IsFirstRecipeTableClear\" is not a boolean: " + RecordText::Shown(*clear));
        }
    }
    stored.RecipeIndexTable = ReadIntArray(json, "RecipeIndexTable", _problems);
    stored.HumanIndexTable = ReadIntArray(json, "HumanIndexTable", _problems);
    stored.NowRecipeIndex = ReadInt(json, "NowRecipeIndex", _problems);
    stored.NowHumanIndex = ReadInt(json, "NowHumanIndex", _problems);
    return stored;
}

}  // namespace game
