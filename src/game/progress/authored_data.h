// AuthoredData: the recipe list, the upgrade table and the story's chat texts, read from the assets
// folder and checked before the game starts. Loading only reads. Every file must be there: a missing
// one stops the start-up with a line naming it (the chat file too: without it the story would play
// out in empty bubbles).
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/macaron_data.h"
#include "game/progress/authored_data_error.h"
#include "game/progress/chat_texts.h"
#include "game/progress/upgrade_table.h"

namespace game
{

class AuthoredData
{
public:
    static constexpr const char* RECIPES_FILE = "recipes.json";
    static constexpr const char* UPGRADES_FILE = "upgrades.json";
    static constexpr const char* CHAT_FILE = "chat/chat.txt";
    // The recipe tables serve fixed index ranges: base recipes, then 6 two-colour, then 6 with
    // several fruit types.
    static constexpr int RECIPE_NUM_MIN = 27;
    // Three macarons a box: a bottom and a top shell each, and one cream each.
    static constexpr int DOUGH_SIZE_NUM_MIN = 6;
    static constexpr int FILLING_SIZE_NUM_MIN = 3;
    // A piped size is the seconds the press was held, and a press stops at 2 s.
    static constexpr float PIPED_SIZE_MAX = 2.0f;
    static constexpr int COLOR_COUNT_MAX = 2;
    // Bounds far above the shipped data (27 recipes, 6 sizes, 4 fruits of a kind, 15 upgrade rows,
    // a few kilobytes), so a damaged or hostile file cannot stall or exhaust the start-up.
    static constexpr std::size_t FILE_BYTES_MAX = 1024 * 1024;
    static constexpr int RECIPE_NUM_MAX = 1000;
    static constexpr int SIZE_NUM_MAX = 64;
    static constexpr int FRUIT_COUNT_MAX = 20;
    static constexpr int UPGRADE_ROW_NUM_MAX = 100;
    // Names and picture names, in bytes.
    static constexpr std::size_t TEXT_LENGTH_MAX = 128;

    std::vector<std::shared_ptr<MacaronData>> Recipes;
    UpgradeTable Upgrades;
    ChatTexts Chats;

    // Reads RECIPES_FILE, UPGRADES_FILE and CHAT_FILE from _assetsDir; throws AuthoredDataError at the
    // first fault.
    static AuthoredData Load(const std::filesystem::path& _assetsDir);
    static std::vector<std::shared_ptr<MacaronData>> LoadRecipes(const std::filesystem::path& _file);
    static UpgradeTable LoadUpgrades(const std::filesystem::path& _file);
    static ChatTexts LoadChats(const std::filesystem::path& _file);
    // The same checks on a file's text; _fileName names it in the errors.
    static std::vector<std::shared_ptr<MacaronData>> ParseRecipes(std::string_view _text,
                                                                  const std::string& _fileName);
    static UpgradeTable ParseUpgrades(std::string_view _text, const std::string& _fileName);
};

}  // namespace game
