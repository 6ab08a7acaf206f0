/*
 * Reads stored JSON records within fixed bounds and builds the short error fragments that go with
 * them. Parsing goes through BoundedJson with the limits set here, and a refusal becomes one entry
 * in the caller's problem list, which JoinProblems can flatten into a single line. No state is
 * kept between calls.
 */
#include "game/progress/record_text.h"

namespace game
{

engine::BoundedJson::Limits RecordText::Limits()
{
    engine::BoundedJson::Limits limits;
    limits.maxBytes = 1024 * 1024;
    limits.maxDepth = 8;
    limits.maxStringBytes = 1024;
    limits.maxArrayItems = 4096;
    limits.maxObjectMembers = 64;
    return limits;
}

nlohmann::ordered_json RecordText::Parse(std::string_view _json, std::vector<std::string>& _problems)
{
    nlohmann::ordered_json value;
    engine::BoundedJson::Refusal refusal;
    if (!engine::BoundedJson::Parse(_json, Limits(), value, refusal))
    {
        // The discarded value returned next differs from a parsed JSON null, so a caller can tell
        // a refused text from a record that really holds null.
        _problems.push_back("the text " + refusal.Describe());
        return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
    }
    return value;
}

std::string RecordText::Shown(const nlohmann::ordered_json& _value)
{
    constexpr std::size_t LIMIT = 60;
    return engine::BoundedJson::Excerpt(_value, LIMIT);
}

std::string RecordText::ShownText(std::string_view _text)
{
    constexpr std::size_t LIMIT = 200;
    return engine::BoundedJson::Cut(_text, LIMIT);
}

std::string RecordText::JoinProblems(const std::vector<std::string>& _problems)
{
    std::string joined;
    for (const std::string& problem : _problems)
    {
        joined += joined.empty() ? "" : "; ";
        joined += problem;
    }
    return joined;
}

std::string RecordText::KeptUnder(const std::optional<std::string>& _copyKey)
{
    return _copyKey ? "the stored text is kept under \"" + *_copyKey + "\""
                    : std::string("the stored text could not be kept (every copy is taken)");
}

}  // namespace game
