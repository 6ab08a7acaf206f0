// Helpers the saved records share: reading their stored text within bounds, and writing error lines
// that stay short whatever the text held. Included by .cpp files only: it brings the JSON library
// with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/bounded_json.h"

namespace game
{

class RecordText
{
public:
    // The game writes records of a few hundred bytes at most; these bounds are far above that and
    // far below what could exhaust the stack or the memory.
    static engine::BoundedJson::Limits Limits();

    // Parses a stored record. On refusal the value is discarded and one problem is added.
    static nlohmann::ordered_json Parse(std::string_view _json, std::vector<std::string>& _problems);
    // A value as an error line shows it: its JSON text, cut short when long.
    static std::string Shown(const nlohmann::ordered_json& _value);
    // A whole record text as an error line shows it, cut short when long.
    static std::string ShownText(std::string_view _text);
    // The problems of one record, joined with "; ".
    static std::string JoinProblems(const std::vector<std::string>& _problems);
    // "the stored text is kept under "<key>"", or that it could not be kept.
    static std::string KeptUnder(const std::optional<std::string>& _copyKey);
};

}  // namespace game
