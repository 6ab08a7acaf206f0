#include "game/progress/record_text.h"

namespace game
{

std::string RecordText::Shown(const nlohmann::ordered_json& _value)
{
    constexpr std::size_t LIMIT = 60;
    std::string text = _value.dump();
    return text.size() <= LIMIT ? text : text.substr(0, LIMIT) + "...";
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

}  // namespace game
