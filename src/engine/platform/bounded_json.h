// BoundedJson: reading JSON that may be hostile (a damaged save, a hand-edited data file) without
// letting its size, nesting or texts take the process down, and showing parts of it in error lines
// at a bounded length. Nothing here recurses over the input. Include from .cpp files only: it brings
// the JSON library's declarations.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine
{

class BoundedJson
{
public:
    // What a text may hold before it is refused. The defaults suit small configuration files.
    struct Limits
    {
        std::size_t maxBytes = 1024 * 1024;
        // An object or array at the top is depth 1.
        std::size_t maxDepth = 16;
        // A text value or a field name.
        std::size_t maxStringBytes = 4096;
        std::size_t maxArrayItems = 4096;
        std::size_t maxObjectMembers = 256;
        // Whether a syntax error quotes the text the parser stopped at; off for files that may hold
        // a secret.
        bool quoteNearText = true;
    };

    // Why a text was refused: where (a path such as RecipeList[3].Name, empty for the whole text) and
    // what. Both are bounded in length whatever the text held.
    struct Refusal
    {
        std::string path;
        std::string problem;

        // "at <path>: <problem>", or the problem alone.
        std::string Describe() const;
    };

    // Parses _text into _value; on refusal _value is null and _refusal says why. Numbers outside
    // the range of a double are refused, never turned into infinities.
    static bool Parse(std::string_view _text, const Limits& _limits, nlohmann::ordered_json& _value,
                      Refusal& _refusal);

    // Reads a whole regular file of at most _maxBytes into _text; otherwise false with _problem
    // ("cannot be read (...)", "is larger than ... bytes", ...). Never reads more than _maxBytes + 1.
    static bool ReadFile(const std::filesystem::path& _file, std::size_t _maxBytes, std::string& _text,
                         std::string& _problem);

    // The value's JSON text, cut short with "..." past about _maxBytes.
    static std::string Excerpt(const nlohmann::ordered_json& _value, std::size_t _maxBytes);
    // _text as a quoted JSON string, control characters escaped, cut short with "..." past
    // about _maxBytes.
    static std::string Quote(std::string_view _text, std::size_t _maxBytes);
    // _text cut short with "..." past _maxBytes, never inside a UTF-8 sequence.
    static std::string Cut(std::string_view _text, std::size_t _maxBytes);
};

}  // namespace engine
