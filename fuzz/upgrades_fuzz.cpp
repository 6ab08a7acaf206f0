// The upgrade file's loader on arbitrary text. A refused file raises AuthoredDataError naming the
// file and nothing else; an accepted table has one row per play count and per item, picture names
// that stay inside the assets folder, and written back out it loads to the very same table.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz_check.h"
#include "game/progress/authored_data.h"

namespace
{
using game::AuthoredData;
using Json = nlohmann::ordered_json;

constexpr const char* FILE_NAME = "upgrades.json";

// Writes the table in the shape the loader reads: an object holding an "UpgradeList" array. Rows
// go in table order, since the fuzz entry later compares the two tables index by index.
std::string Write(const game::UpgradeTable& _table)
{
    Json list = Json::array();
    for (const game::UpgradeData& row : _table.UpgradeList)
    {
        list.push_back({{"PlayCount", row.PlayCount},
                        {"ItemType", std::string(game::AcquiredItemName(row.ItemType))},
                        {"Image", row.ImageName},
                        {"IsShowBonusWindow", row.IsShowBonusWindow}});
    }
    // The single pair starts with a string, so nlohmann builds an object from it rather than an
    // array.
    return Json{{"UpgradeList", list}}.dump();
}

void CheckRows(const game::UpgradeTable& _table)
{
    fuzz::Check(_table.UpgradeList.size() <= AuthoredData::UPGRADE_ROW_NUM_MAX, "row count");
    // Both sets fill up as the rows go by, so a duplicate shows at its second row: with play
    // counts 3, 5, 3 the third insert returns false in .second.
    std::set<std::int32_t> playCounts;
    std::set<game::ACQUIRED_ITEM> items;
    for (const game::UpgradeData& row : _table.UpgradeList)
    {
        fuzz::Check(row.PlayCount >= 1, "an item is owned from play 1 on at the earliest");
        fuzz::Check(playCounts.insert(row.PlayCount).second, "one row per play count");
        fuzz::Check(items.insert(row.ItemType).second, "one row per item");
        // Write stores the item by name, so a name that did not map back to the same item would
        // break the reload.
        fuzz::Check(game::AcquiredItemFromName(game::AcquiredItemName(row.ItemType)) == row.ItemType,
                    "the item has a name");
        const std::string& image = row.ImageName;
        // Emptiness is checked before the next check, because front() and back() need at least one
        // character.
        fuzz::Check(!image.empty() && image.size() <= AuthoredData::TEXT_LENGTH_MAX, "picture name length");
        // ".." is refused anywhere in the name, so "a..b" fails here just as "a/../b" does.
        fuzz::Check(image.front() != '/' && image.back() != '/' && image.find("//") == std::string::npos &&
                        image.find("..") == std::string::npos && image.find('\\') == std::string::npos,
                    "a picture name cannot leave the assets folder");
        // The table answers from its rows: the row of its own play count is found.
        const game::UpgradeData* found = _table.GetUpgradeData(row.PlayCount);
        fuzz::Check(found != nullptr && found->ItemType == row.ItemType, "a row is found by its play count");
        fuzz::Check(_table.IsUpgraded(row.ItemType, row.PlayCount), "an item is owned from its play count");
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    game::UpgradeTable table;
    try
    {
        table = AuthoredData::ParseUpgrades(fuzz::Text(_data, _size), FILE_NAME);
    }
    catch (const game::AuthoredDataError& _error)
    {
        // AuthoredDataError is the one exception caught; another type would leave this function
        // and libFuzzer would report a crash.
        fuzz::Check(std::string_view(_error.what()).starts_with(std::string(FILE_NAME) + ": "),
                    "a refusal names the file");
        return 0;
    }
    CheckRows(table);

    game::UpgradeTable again;
    try
    {
        again = AuthoredData::ParseUpgrades(Write(table), FILE_NAME);
    }
    catch (const game::AuthoredDataError& _error)
    {
        fuzz::Check(false, std::string("the written table is refused: ") + _error.what());
    }
    // The sizes must agree before the loop, which indexes both lists by the first one's size; a
    // shorter second list would be read past its end.
    fuzz::Check(again.UpgradeList.size() == table.UpgradeList.size(), "the written table has as many rows");
    for (std::size_t i = 0; i < table.UpgradeList.size(); ++i)
    {
        const game::UpgradeData& a = table.UpgradeList[i];
        const game::UpgradeData& b = again.UpgradeList[i];
        fuzz::Check(a.PlayCount == b.PlayCount && a.ItemType == b.ItemType && a.ImageName == b.ImageName &&
                        a.IsShowBonusWindow == b.IsShowBonusWindow,
                    "the written table loads to the same rows");
    }
    return 0;
}
