// TableData: the saved recipe and customer tables with their current positions, kept as compact
// JSON with its keys in declaration order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

class TableData
{
public:
    bool IsFirstRecipeTableClear = false;
    std::vector<std::int32_t> RecipeIndexTable;
    std::vector<std::int32_t> HumanIndexTable;
    std::int32_t NowRecipeIndex = 0;
    std::int32_t NowHumanIndex = 0;

    std::string ToJson() const;

    // The fields a stored record holds, each empty when it is missing or of the wrong type.
    struct Stored
    {
        std::optional<bool> IsFirstRecipeTableClear;
        std::optional<std::vector<std::int32_t>> RecipeIndexTable;
        std::optional<std::vector<std::int32_t>> HumanIndexTable;
        std::optional<std::int32_t> NowRecipeIndex;
        std::optional<std::int32_t> NowHumanIndex;
    };
    // Every field it cannot read (and text that is not a JSON object) is described in _problems.
    static Stored Read(std::string_view _json, std::vector<std::string>& _problems);
};

}  // namespace game
