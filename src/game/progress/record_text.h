// Helpers the saved records share for their error lines. Included by .cpp files only: it brings the
// JSON library with it.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game
{

class RecordText
{
public:
    // A value as an error line shows it: its JSON text, cut short when long.
    static std::string Shown(const nlohmann::ordered_json& _value);
    // The problems of one record, joined with "; ".
    static std::string JoinProblems(const std::vector<std::string>& _problems);
};

}  // namespace game
