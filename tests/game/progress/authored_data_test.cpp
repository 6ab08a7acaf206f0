// Authored data: the shipped recipe list and upgrade table load and fit the game, and each kind of
// fault in a data file is refused with a message naming the file, the entry and the field.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/progress/authored_data.h"
#include "game/progress/table_data_manager.h"

namespace
{

namespace fs = std::filesystem;
using game::ACQUIRED_ITEM;
using game::AuthoredData;
using game::AuthoredDataError;

// Built from this source file's own path: three steps up from tests/game/progress reach the
// project root, then assets. Moving this file to another depth means changing the number of steps.
// If the compiler was given a relative path, the result is resolved against the working directory
// of the test run.
const fs::path SHIPPED_ASSETS = fs::path(__FILE__).parent_path() / ".." / ".." / ".." / "assets";

// A fixture folder of its own for each test, removed afterwards.
struct DataFolder : ::testing::Test
{
    // Assigned once the folder exists. If SetUp fails it stays empty, and TearDown, which still
    // runs, then finds nothing to delete.
    fs::path dir;

    void SetUp() override
    {
        // mkdtemp replaces the six trailing X characters in the buffer it is given, so the pattern
        // has to be a writable string and not a temporary or a literal.
        std::string pattern = (fs::temp_directory_path() / "macaron-authored-XXXXXX").string();
        // A fatal failure in SetUp makes the framework skip the test body, so no test goes on to
        // write through an empty dir.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Creates or overwrites one file below dir. A second call with the same name replaces the
    // whole text, which the table-driven tests rely on to swap in one case after another.
    void Write(const std::string& _name, const std::string& _text) const
    {
        // A name may carry subfolders, which an output stream does not create by itself.
        fs::create_directories((dir / _name).parent_path());
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before a loader opens the file. Binary mode keeps the bytes as given, without line end
        // conversion.
        std::ofstream(dir / _name, std::ios::binary) << _text;
    }

    // Every file and its text, to show that loading wrote nothing.
    std::vector<std::string> Contents() const
    {
        std::vector<std::string> contents;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
        {
            // The recursive walk also yields the folders themselves, which have no text to read.
            if (!entry.is_regular_file())
            {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            contents.push_back(entry.path().filename().string() + "=" + text.str());
        }
        // Directory iteration order is unspecified. Sorting makes two snapshots of the same files
        // compare equal.
        std::sort(contents.begin(), contents.end());
        return contents;
    }
};

// Does no range check, so tests can also build refused counts such as 3 or -1. Color(2, 1, 0)
// gives {"Red":2,"Blue":1,"Yellow":0}; mind that blue comes before yellow in the arguments.
// Callers pass the same text to Replace as a search pattern, so the field order and the lack of
// spaces matter.
std::string Color(int _red, int _blue, int _yellow)
{
    return "{\"Red\":" + std::to_string(_red) + ",\"Blue\":" + std::to_string(_blue) +
           ",\"Yellow\":" + std::to_string(_yellow) + "}";
}

// A sound recipe for index _index of the list: two colours at 15..20, two fruits at 21..26.
std::string Recipe(int _index)
{
    const bool twoColours = _index >= 15 && _index <= 20;
    // There is no upper limit here: index 27, made by SoundRecipes(28), also gets two fruits.
    const std::string fruit = _index >= 21
                                  ? "[{\"Type\":\"LEMON\",\"Count\":2},{\"Type\":\"CHERRY\",\"Count\":1}]"
                                  : "[{\"Type\":\"STRAWBERRY\",\"Count\":2}]";
    // The upper colour is written just for two-colour recipes, straight after the flag. The tests
    // cut and replace exact pieces of this text, so a change of spacing, number format or field
    // order must be carried over to their search patterns.
    return "{\"Name\":\"Recipe " + std::to_string(_index) + "\",\"ColorParam\":" + Color(1, 0, 0) +
           ",\"IsDifferentColor\":" + (twoColours ? "true,\"UpperColorParam\":" + Color(0, 1, 0) : "false") +
           ",\"DoughSizeList\":[1.0,1.0,1.2,1.2,0.8,0.8],\"FillingMaterialList\":" + fruit +
           ",\"FillingSizeList\":[1.0,1.1,1.2]}";
}

// Joins the entries unchecked and in order, so a broken entry passes through untouched and its
// position is the index the loader should report. An empty vector gives {"RecipeList":[]}.
std::string RecipeFile(const std::vector<std::string>& _entries)
{
    std::string text = "{\"RecipeList\":[";
    for (std::size_t i = 0; i < _entries.size(); ++i)
    {
        // The comma goes in front of each entry but the first, as JSON allows no trailing comma.
        text += (i == 0 ? "" : ",") + _entries[i];
    }
    return text + "]}";
}

// The default of 27 is the shortest list the loader takes: the tests show 26 refused and 28
// loaded.
std::vector<std::string> SoundRecipes(int _count = 27)
{
    std::vector<std::string> entries;
    for (int i = 0; i < _count; ++i)
    {
        entries.push_back(Recipe(i));
    }
    return entries;
}

// Changes the first occurrence and leaves later ones alone. In Recipe(23), replacing "LEMON" by
// "CHERRY" therefore yields the same fruit twice.
std::string Replace(std::string _text, const std::string& _from, const std::string& _to)
{
    const std::size_t at = _text.find(_from);
    // A pattern that no longer occurs fails the test here. Without this check a fault case would
    // quietly hand the loader a sound file and the cause would be hard to see.
    EXPECT_NE(at, std::string::npos) << _from;
    return at == std::string::npos ? _text : _text.replace(at, _from.size(), _to);
}

// The picture name follows from the item: OVEN gives Upgrade/OVEN. The item is pasted in unchecked
// and unescaped, so unknown names such as SOFA can be written too.
std::string UpgradeRow(int _playCount, const std::string& _item, bool _bonus)
{
    return "{\"PlayCount\":" + std::to_string(_playCount) + ",\"ItemType\":\"" + _item +
           "\",\"Image\":\"Upgrade/" + _item + "\",\"IsShowBonusWindow\":" + (_bonus ? "true" : "false") +
           "}";
}

// Keeps the order of the rows, because the refusal messages count them from 0.
std::string UpgradeFile(const std::vector<std::string>& _rows)
{
    std::string text = "{\"UpgradeList\":[";
    for (std::size_t i = 0; i < _rows.size(); ++i)
    {
        text += (i == 0 ? "" : ",") + _rows[i];
    }
    return text + "]}";
}

// Play counts and items are all different and both window flags occur, so the table is accepted as
// it stands. The fault cases replace single rows by index and count on the others: the shared play
// count case needs row 1 to hold 8, and the repeated item case needs it to hold OVEN. It also
// shows that the loader takes a table that does not list every item.
const std::vector<std::string> SOUND_UPGRADES = {UpgradeRow(3, "SPATULA", false), UpgradeRow(8, "OVEN", true),
                                                 UpgradeRow(20, "MULTI_COLOR_MACARON", true),
                                                 UpgradeRow(30, "COMPOSITE_CREAM", false)};

// Holds the shipped files to tighter rules than the loader does. The loader accepts 28 recipes,
// while this test wants exactly 27, so adding a shipped recipe means changing the test as well. A
// refusal by Load is not caught here and fails the test.
TEST(ShippedAssets, LoadAndFitTheRecipeTablesAndTheUpgradeProgression)
{
    const AuthoredData data = AuthoredData::Load(SHIPPED_ASSETS);
    // Fatal on a mismatch, since the checks below index into the list, starting with recipe 0.
    ASSERT_EQ(data.Recipes.size(), 27u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < data.Recipes.size(); ++i)
    {
        const game::MacaronData& recipe = *data.Recipes[i];
        SCOPED_TRACE(recipe.Name);
        // insert reports false when the name is already in the set, which is how a repeated name
        // shows up.
        EXPECT_TRUE(names.insert(recipe.Name).second) << "menu names are told apart";
        // From index 21 on the flag is left open: a recipe with several fruits may have one colour
        // or two.
        if (i < 21)
        {
            EXPECT_EQ(recipe.IsDifferentColor, i >= 15) << "two colours exactly at 15..20";
        }
        // Works both ways: recipes 0..20 must have a single kind of fruit, and those from 21 on
        // more than one.
        EXPECT_EQ(recipe.FillingMaterialList->size() > 1, i >= 21);
        // Adds up the pieces over all kinds, so two lemons and one cherry count as 3 of the 6
        // allowed.
        int pieces = 0;
        for (const game::FillingMaterial& fruit : *recipe.FillingMaterialList)
        {
            pieces += fruit.Count;
        }
        EXPECT_LE(pieces, 6) << "all the fruit can be dragged within the 10 s";
        // Exact counts here, where the loader's own rule is a minimum of 6 shell sizes and 3 cream
        // sizes.
        EXPECT_EQ(recipe.DoughSizeList->size(), 6u);
        EXPECT_EQ(recipe.FillingSizeList->size(), 3u);
        // A copy, so that the cream sizes can be appended and both lists go through the same range
        // check without touching the loaded recipe.
        std::vector<float> sizes = *recipe.DoughSizeList;
        sizes.insert(sizes.end(), recipe.FillingSizeList->begin(), recipe.FillingSizeList->end());
        for (float size : sizes)
        {
            EXPECT_GE(size, 0.5f);
            EXPECT_LE(size, 1.8f);
        }
    }
    // The very first order asks for no colouring, plain sizes and one piece of fruit.
    const game::MacaronData& first = *data.Recipes[0];
    // A sum of 0 means all three are 0, because the loader refuses negative counts.
    EXPECT_EQ(first.ColorParam->Red + first.ColorParam->Blue + first.ColorParam->Yellow, 0);
    EXPECT_EQ(first.FillingMaterialList->at(0).Count, 1);
    EXPECT_EQ(*first.DoughSizeList, std::vector<float>(6, 1.0f));

    const auto& rows = data.Upgrades.UpgradeList;
    // Sets drop repeats, so their sizes tell how many different values the table uses. As the name
    // MAX_COUNT is itself refused as an item, reaching that number means no item was left out. For
    // the flag, a size of 2 means that both true and false occur.
    std::set<ACQUIRED_ITEM> items;
    std::set<bool> windows;
    for (const game::UpgradeData& row : rows)
    {
        items.insert(row.ItemType);
        windows.insert(row.IsShowBonusWindow);
        EXPECT_FALSE(row.ImageName.empty());
    }
    EXPECT_EQ(items.size(), static_cast<std::size_t>(ACQUIRED_ITEM::MAX_COUNT))
        << "every item is in the table";
    EXPECT_EQ(windows.size(), 2u) << "both windows announce some";
    // Ties these two items to the values 20 and 30. Moving their rows to a later play count in the
    // shipped table has to be weighed against this check.
    EXPECT_TRUE(data.Upgrades.IsUpgraded(ACQUIRED_ITEM::MULTI_COLOR_MACARON, 20));
    EXPECT_TRUE(data.Upgrades.IsUpgraded(ACQUIRED_ITEM::COMPOSITE_CREAM, 30));
}

// Follows chosen values from the file text to the loaded objects. The list is one longer than the
// minimum, which shows that further recipes are welcome.
TEST_F(DataFolder, SoundFilesLoadAsWrittenAndLoadingWritesNothing)
{
    std::vector<std::string> recipes = SoundRecipes(28);
    // Three different counts, 2, 1 and 0, so that a mix-up of two colours in the loader would be
    // noticed. The pattern includes the quoted key, so it cannot match inside "UpperColorParam".
    recipes[3] = Replace(recipes[3], "\"ColorParam\":" + Color(1, 0, 0), "\"ColorParam\":" + Color(2, 1, 0));
    Write(AuthoredData::RECIPES_FILE, RecipeFile(recipes));
    Write(AuthoredData::UPGRADES_FILE, UpgradeFile(SOUND_UPGRADES));
    // A comment line, then a key and its text separated by a tab on each line.
    Write(AuthoredData::CHAT_FILE, "# two chats\nme_21\tHello!\npartner_21\tHi there.\n");
    // Taken after the last Write, so that a later difference can come from loading alone.
    const auto before = Contents();

    const AuthoredData data = AuthoredData::Load(dir);
    ASSERT_EQ(data.Recipes.size(), 28u);
    const game::MacaronData& recipe = *data.Recipes[3];
    EXPECT_EQ(recipe.Name, "Recipe 3");
    EXPECT_EQ(recipe.ColorParam->Red, 2);
    EXPECT_EQ(recipe.ColorParam->Blue, 1);
    EXPECT_EQ(recipe.ColorParam->Yellow, 0);
    // Compared exactly: the sizes read from JSON must end up as the same floats as these literals.
    EXPECT_EQ(*recipe.DoughSizeList, (std::vector<float>{1.0f, 1.0f, 1.2f, 1.2f, 0.8f, 0.8f}));
    EXPECT_EQ(*recipe.FillingSizeList, (std::vector<float>{1.0f, 1.1f, 1.2f}));
    ASSERT_EQ(recipe.FillingMaterialList->size(), 1u);
    EXPECT_EQ(recipe.FillingMaterialList->at(0).Type, game::FRUIT_TYPE::STRAWBERRY);
    EXPECT_EQ(recipe.FillingMaterialList->at(0).Count, 2);
    // Index 16 lies in the two-colour range, so its entry carries the upper colour Color(0, 1, 0).
    EXPECT_EQ(data.Recipes[16]->UpperColorParam->Blue, 1);
    ASSERT_EQ(data.Recipes[22]->FillingMaterialList->size(), 2u);
    EXPECT_EQ(data.Recipes[22]->FillingMaterialList->at(1).Type, game::FRUIT_TYPE::CHERRY);

    ASSERT_EQ(data.Upgrades.UpgradeList.size(), 4u);
    const game::UpgradeData& oven = data.Upgrades.UpgradeList[1];
    EXPECT_EQ(oven.PlayCount, 8);
    EXPECT_EQ(oven.ItemType, ACQUIRED_ITEM::OVEN);
    EXPECT_EQ(oven.ImageName, "Upgrade/OVEN");
    EXPECT_TRUE(oven.IsShowBonusWindow);
    // Find returns a null pointer for an unknown key, as me_22 shows below, so this check must be
    // fatal before the result is dereferenced.
    ASSERT_NE(data.Chats.Find("partner_21"), nullptr);
    EXPECT_EQ(*data.Chats.Find("partner_21"), "Hi there.");
    EXPECT_EQ(data.Chats.Find("me_22"), nullptr);
    EXPECT_EQ(Contents(), before);
}

// Runs a table of broken recipe files against a sound upgrade table. No chat file is written, so
// the cases pass only while Load reports a recipe fault ahead of a missing chat file.
TEST_F(DataFolder, EachKindOfRecipeFaultIsRefusedWithFileEntryAndField)
{
    struct Case
    {
        // Label shown in the trace when a case fails. Several cases share one, so the parts in
        // named tell them apart.
        const char* what;
        std::string text;
        // Pieces that must all occur in the message, in any order. The wording around them is left
        // free.
        std::vector<std::string> named;
    };
    // Builds a sound list with one piece of one entry exchanged, so the index given here is the
    // one the message must name.
    auto with = [](int _index, const std::string& _from, const std::string& _to)
    {
        std::vector<std::string> entries = SoundRecipes();
        entries[static_cast<std::size_t>(_index)] =
            Replace(entries[static_cast<std::size_t>(_index)], _from, _to);
        return RecipeFile(entries);
    };
    // Each text aims at one rule. For example, with(7, Color(1, 0, 0), Color(3, 0, 0)) makes
    // recipe 7 ask for three reds, and the message must contain recipe 7, "ColorParam.Red" and
    // 0..2. The layout case for recipe 1 adds an upper colour along with the flag; otherwise the
    // missing field would be a second fault and might be reported instead. The cut at 500
    // characters ends the text inside the list, so it no longer parses.
    const Case cases[] = {
        {"missing field",
         with(4, ",\"FillingSizeList\":[1.0,1.1,1.2]", ""),
         {"recipe 4 (\"Recipe 4\")", "\"FillingSizeList\"", "missing"}},
        {"missing upper colour",
         with(16, ",\"UpperColorParam\":" + Color(0, 1, 0), ""),
         {"recipe 16", "\"UpperColorParam\"", "missing"}},
        {"wrong type",
         with(2, "\"IsDifferentColor\":false", "\"IsDifferentColor\":\"no\""),
         {"recipe 2", "\"IsDifferentColor\"", "true or false"}},
        {"wrong type", with(5, "\"Name\":\"Recipe 5\"", "\"Name\":5"), {"recipe 5", "\"Name\""}},
        {"wrong type",
         with(6, "[1.0,1.0,1.2,1.2,0.8,0.8]", "[1.0,1.0,\"big\",1.2,0.8,0.8]"),
         {"recipe 6", "\"DoughSizeList[2]\"", "number"}},
        {"colour count", with(7, Color(1, 0, 0), Color(3, 0, 0)), {"recipe 7", "\"ColorParam.Red\"", "0..2"}},
        {"colour count",
         with(17, Color(0, 1, 0), Color(0, -1, 0)),
         {"recipe 17", "\"UpperColorParam.Blue\"", "0..2"}},
        {"colour count",
         with(8, Color(1, 0, 0), "{\"Red\":1,\"Blue\":0,\"Yellow\":1.5}"),
         {"recipe 8", "\"ColorParam.Yellow\""}},
        {"few shell sizes",
         with(9, "[1.0,1.0,1.2,1.2,0.8,0.8]", "[1.0,1.0,1.2,1.2,0.8]"),
         {"recipe 9", "\"DoughSizeList\"", "at least 6"}},
        {"few cream sizes",
         with(10, "[1.0,1.1,1.2]", "[1.0,1.1]"),
         {"recipe 10", "\"FillingSizeList\"", "at least 3"}},
        {"size no press makes",
         with(11, "[1.0,1.1,1.2]", "[1.0,2.5,1.2]"),
         {"recipe 11", "\"FillingSizeList[1]\""}},
        {"size no press makes",
         with(11, "[1.0,1.0,1.2,1.2,0.8,0.8]", "[1.0,1.0,0,1.2,0.8,0.8]"),
         {"recipe 11", "\"DoughSizeList[2]\""}},
        {"fruit",
         with(12, "\"STRAWBERRY\"", "\"BANANA\""),
         {"recipe 12", "\"FillingMaterialList[0].Type\"", "BANANA"}},
        {"fruit", with(12, "\"Count\":2", "\"Count\":0"), {"recipe 12", "\"FillingMaterialList[0].Count\""}},
        {"fruit",
         with(13, "[{\"Type\":\"STRAWBERRY\",\"Count\":2}]", "[]"),
         {"recipe 13", "\"FillingMaterialList\""}},
        {"fruit twice",
         with(23, "\"LEMON\"", "\"CHERRY\""),
         {"recipe 23", "\"FillingMaterialList[1].Type\"", "CHERRY"}},
        {"misspelt field",
         with(14, "\"DoughSizeList\"", "\"DoughSizeLists\""),
         {"recipe 14", "\"DoughSizeLists\""}},
        {"layout",
         with(18, "\"IsDifferentColor\":true", "\"IsDifferentColor\":false"),
         {"recipe 18", "\"IsDifferentColor\"", "15..20"}},
        {"layout",
         with(1, "\"IsDifferentColor\":false",
              "\"IsDifferentColor\":true,\"UpperColorParam\":" + Color(0, 0, 1)),
         {"recipe 1", "\"IsDifferentColor\"", "0..14"}},
        {"layout",
         with(22, ",{\"Type\":\"CHERRY\",\"Count\":1}", ""),
         {"recipe 22", "\"FillingMaterialList\"", "21..26"}},
        {"entry not an object", Replace(RecipeFile(SoundRecipes()), Recipe(3), "7"), {"\"RecipeList[3]\""}},
        {"few recipes", RecipeFile(SoundRecipes(26)), {"\"RecipeList\"", "26", "27"}},
        {"no list", "{\"Recipes\":[]}", {"\"Recipes\""}},
        {"no list", "{}", {"\"RecipeList\"", "missing"}},
        {"invalid JSON", RecipeFile(SoundRecipes()).substr(0, 500), {"not valid JSON"}},
        {"invalid JSON", "", {"not valid JSON"}},
        {"not an object", "[]", {"one JSON object"}},
    };
    // Written once and left sound, so a refusal can only concern the recipes or the chat file, and
    // the prefix check below rules out the latter.
    Write(AuthoredData::UPGRADES_FILE, UpgradeFile(SOUND_UPGRADES));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Write(AuthoredData::RECIPES_FILE, c.text);
        const auto before = Contents();
        try
        {
            AuthoredData::Load(dir);
            // Reached when nothing was thrown. It is not fatal, so the remaining cases still run.
            // An exception of another type is not caught below and ends the test as failed.
            ADD_FAILURE() << "loaded";
        }
        catch (const AuthoredDataError& _error)
        {
            const std::string message = _error.what();
            // rfind with position 0 can match at the very start alone, so this asks whether the
            // message begins with the full path and a colon.
            EXPECT_EQ(message.rfind((dir / AuthoredData::RECIPES_FILE).string() + ": ", 0), 0u) << message;
            for (const std::string& part : c.named)
            {
                EXPECT_NE(message.find(part), std::string::npos) << message << "\n  lacks: " << part;
            }
        }
        // A refused load must leave the folder as it was, just like a successful one.
        EXPECT_EQ(Contents(), before);
    }
}

// The table above checks pieces; this pins one message completely, with its punctuation and the
// offending value. The file name is spelt out, so renaming the recipe file shows up here too.
// LoadRecipes reads the one file, so no upgrade or chat file is needed.
TEST_F(DataFolder, ARecipeFaultMessageReadsAsOneLine)
{
    std::vector<std::string> entries = SoundRecipes();
    entries[7] = Replace(entries[7], Color(1, 0, 0), Color(3, 0, 0));
    Write(AuthoredData::RECIPES_FILE, RecipeFile(entries));
    try
    {
        AuthoredData::LoadRecipes(dir / AuthoredData::RECIPES_FILE);
        ADD_FAILURE() << "loaded";
    }
    catch (const AuthoredDataError& _error)
    {
        EXPECT_EQ(std::string(_error.what()),
                  (dir / "recipes.json").string() +
                      ": recipe 7 (\"Recipe 7\"): field \"ColorParam.Red\" must be "
                      "0..2, not 3");
    }
}

// The same scheme for the upgrade table, with sound recipes and again no chat file, so upgrade
// faults too must be reported ahead of a missing chat file.
TEST_F(DataFolder, EachKindOfUpgradeFaultIsRefusedWithFileEntryAndField)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> rows;
        std::vector<std::string> named;
    };
    // Swaps a whole row instead of a piece of text. The index must be within the four sound rows.
    auto with = [](std::size_t _row, const std::string& _replacement)
    {
        std::vector<std::string> rows = SOUND_UPGRADES;
        rows[_row] = _replacement;
        return rows;
    };
    // For a clash between two rows the later one is refused and the earlier one is named as well:
    // row 3 given play count 8 must point to row 1. The repeated OVEN uses 21, a count no other
    // row has, so that the item is the sole clash. The quoted "8" and the number 1 for a flag show
    // that values are not converted between types.
    const Case cases[] = {
        {"shared play count",
         with(3, UpgradeRow(8, "COMPOSITE_CREAM", false)),
         {"upgrade row 3 (COMPOSITE_CREAM)", "\"PlayCount\"", "upgrade row 1"}},
        {"item twice",
         with(2, UpgradeRow(21, "OVEN", false)),
         {"upgrade row 2 (OVEN)", "\"ItemType\"", "upgrade row 1"}},
        {"missing field",
         with(1, "{\"PlayCount\":8,\"ItemType\":\"OVEN\",\"IsShowBonusWindow\":true}"),
         {"upgrade row 1 (OVEN)", "\"Image\"", "missing"}},
        {"wrong type",
         with(1, "{\"PlayCount\":\"8\",\"ItemType\":\"OVEN\",\"Image\":\"a\",\"IsShowBonusWindow\":true}"),
         {"upgrade row 1", "\"PlayCount\"", "whole number"}},
        {"wrong type",
         with(1, "{\"PlayCount\":8,\"ItemType\":\"OVEN\",\"Image\":\"a\",\"IsShowBonusWindow\":1}"),
         {"upgrade row 1", "\"IsShowBonusWindow\""}},
        {"no play count to reach",
         with(0, UpgradeRow(0, "SPATULA", false)),
         {"upgrade row 0", "\"PlayCount\""}},
        {"unknown item",
         with(0, UpgradeRow(3, "SOFA", false)),
         {"upgrade row 0 (SOFA)", "\"ItemType\"", "SOFA"}},
        {"not an item", with(0, UpgradeRow(3, "MAX_COUNT", false)), {"upgrade row 0", "\"ItemType\""}},
        {"misspelt field",
         with(0, "{\"PlayCount\":3,\"ItemType\":\"POT\",\"Image\":\"a\",\"IsShowBonus\":true}"),
         {"upgrade row 0 (POT)", "\"IsShowBonus\""}},
    };
    Write(AuthoredData::RECIPES_FILE, RecipeFile(SoundRecipes()));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Write(AuthoredData::UPGRADES_FILE, UpgradeFile(c.rows));
        try
        {
            AuthoredData::Load(dir);
            ADD_FAILURE() << "loaded";
        }
        catch (const AuthoredDataError& _error)
        {
            const std::string message = _error.what();
            EXPECT_EQ(message.rfind((dir / AuthoredData::UPGRADES_FILE).string() + ": ", 0), 0u) << message;
            for (const std::string& part : c.named)
            {
                EXPECT_NE(message.find(part), std::string::npos) << message << "\n  lacks: " << part;
            }
        }
    }
}

// Files a careless edit or a hostile hand could produce: each is refused quickly with one short line
// naming the file, the entry and the field, never a crash or the library's own message.
TEST_F(DataFolder, HostileOrOversizedFilesAreRefusedWithFileEntryAndField)
{
    struct Case
    {
        const char* what;
        // Tells which of the two files receives the text; the other is written sound.
        const char* file;
        std::string text;
        std::vector<std::string> named;
    };
    auto recipesWith = [](int _index, const std::string& _from, const std::string& _to)
    {
        std::vector<std::string> entries = SoundRecipes();
        entries[static_cast<std::size_t>(_index)] =
            Replace(entries[static_cast<std::size_t>(_index)], _from, _to);
        return RecipeFile(entries);
    };
    auto upgradesWith = [](std::size_t _row, const std::string& _replacement)
    {
        std::vector<std::string> rows = SOUND_UPGRADES;
        rows[_row] = _replacement;
        return UpgradeFile(rows);
    };
    // Uses play count 8 and OVEN like the row it replaces, so that the picture name is the one
    // thing that differs. The name goes in as raw JSON: the backslash case reaches the file as two
    // backslashes, which JSON reads as one.
    auto image = [](const std::string& _name) {
        return "{\"PlayCount\":8,\"ItemType\":\"OVEN\",\"Image\":\"" + _name +
               "\",\"IsShowBonusWindow\":true}";
    };
    // Deep enough to exhaust the stack of a reader that recurses once per level without a limit.
    // The expected field path has no closing quote, as the message may cut it short.
    const std::size_t deep = 100000;
    const std::string sizes = "[1.0,1.0,1.2,1.2,0.8,0.8]";
    std::string manySizes = "[1.0";
    // One size is there already and the loop adds SIZE_NUM_MAX more, which makes exactly one too
    // many.
    for (int i = 0; i < AuthoredData::SIZE_NUM_MAX; ++i)
    {
        manySizes += ",1.0";
    }
    manySizes += "]";
    // The entries are empty objects that would each be refused for missing fields. Expecting the
    // length message shows that the count is checked before the entries are.
    std::vector<std::string> tooManyRecipes(static_cast<std::size_t>(AuthoredData::RECIPE_NUM_MAX) + 1, "{}");
    // As strings, these make the comparisons in the loop below compare text; two plain character
    // pointers would compare addresses.
    const std::string recipes = AuthoredData::RECIPES_FILE;
    const std::string upgrades = AuthoredData::UPGRADES_FILE;
    // The limits are taken from AuthoredData, so most cases move along when one is changed. The
    // name of 900 * 1024 letters is an exception: its file must stay under FILE_BYTES_MAX, or the
    // size refusal would come first and recipe 5 would not be named. The oversized file is a sound
    // one followed by spaces, which JSON permits, so its size is all that is wrong. 1e400 is valid
    // JSON but lies beyond the largest double, about 1.8e308.
    const Case cases[] = {
        {"a field nested 100,000 deep",
         AuthoredData::RECIPES_FILE,
         recipesWith(3, sizes, std::string(deep, '[') + std::string(deep, ']')),
         {"recipe 3", "\"DoughSizeList[0][0][0]", "deeper than"}},
        {"a number past a double",
         AuthoredData::RECIPES_FILE,
         recipesWith(6, sizes, "[1.0,1.0,1e400,1.2,0.8,0.8]"),
         {"recipe 6", "\"DoughSizeList[2]\"", "1e400", "out of range"}},
        {"a number past a double",
         AuthoredData::UPGRADES_FILE,
         upgradesWith(
             2, "{\"PlayCount\":1e400,\"ItemType\":\"POT\",\"Image\":\"a\",\"IsShowBonusWindow\":true}"),
         {"upgrade row 2", "\"PlayCount\"", "1e400", "out of range"}},
        {"a huge field name",
         AuthoredData::RECIPES_FILE,
         recipesWith(4, "\"Name\"", "\"" + std::string(200 * 1024, 'N') + "\""),
         {"recipe 4", "field name"}},
        {"a long name",
         AuthoredData::RECIPES_FILE,
         recipesWith(5, "\"Recipe 5\"", "\"" + std::string(AuthoredData::TEXT_LENGTH_MAX + 1, 'n') + "\""),
         {"recipe 5", "\"Name\"", "at most " + std::to_string(AuthoredData::TEXT_LENGTH_MAX)}},
        {"a huge name",
         AuthoredData::RECIPES_FILE,
         recipesWith(5, "\"Recipe 5\"", "\"" + std::string(900 * 1024, 'n') + "\""),
         {"recipe 5", "\"Name\""}},
        {"too many sizes",
         AuthoredData::RECIPES_FILE,
         recipesWith(7, sizes, manySizes),
         {"recipe 7", "\"DoughSizeList\"", "at most " + std::to_string(AuthoredData::SIZE_NUM_MAX)}},
        {"too many recipes",
         AuthoredData::RECIPES_FILE,
         RecipeFile(tooManyRecipes),
         {"\"RecipeList\"", "at most " + std::to_string(AuthoredData::RECIPE_NUM_MAX)}},
        {"too many fruits of a kind",
         AuthoredData::RECIPES_FILE,
         recipesWith(8, "\"Count\":2", "\"Count\":" + std::to_string(AuthoredData::FRUIT_COUNT_MAX + 1)),
         {"recipe 8", "\"FillingMaterialList[0].Count\"",
          "1.." + std::to_string(AuthoredData::FRUIT_COUNT_MAX)}},
        {"a file past the size bound",
         AuthoredData::RECIPES_FILE,
         RecipeFile(SoundRecipes()) + std::string(AuthoredData::FILE_BYTES_MAX, ' '),
         {"larger than"}},
        {"a path out of the assets",
         AuthoredData::UPGRADES_FILE,
         upgradesWith(1, image("../../../../etc/passwd")),
         {"upgrade row 1 (OVEN)", "\"Image\"", "plain picture name"}},
        {"an absolute path",
         AuthoredData::UPGRADES_FILE,
         upgradesWith(1, image("/etc/passwd")),
         {"\"Image\""}},
        {"a step up inside",
         AuthoredData::UPGRADES_FILE,
         upgradesWith(1, image("Upgrade/../x")),
         {"\"Image\""}},
        {"an empty segment",
         AuthoredData::UPGRADES_FILE,
         upgradesWith(1, image("Upgrade//x")),
         {"\"Image\""}},
        {"a trailing slash", AuthoredData::UPGRADES_FILE, upgradesWith(1, image("Upgrade/")), {"\"Image\""}},
        {"a file name", AuthoredData::UPGRADES_FILE, upgradesWith(1, image("Upgrade/x.png")), {"\"Image\""}},
        {"a backslash", AuthoredData::UPGRADES_FILE, upgradesWith(1, image("Upgrade\\\\x")), {"\"Image\""}},
        {"a long picture name",
         AuthoredData::UPGRADES_FILE,
         upgradesWith(1, image(std::string(AuthoredData::TEXT_LENGTH_MAX + 1, 'p'))),
         {"\"Image\"", "at most"}},
        {"a huge unknown field",
         AuthoredData::UPGRADES_FILE,
         upgradesWith(0,
                      "{\"PlayCount\":3,\"ItemType\":\"POT\",\"Image\":\"a\",\"IsShowBonusWindow\":true,\"" +
                          std::string(1000, 'X') + "\":1}"),
         {"upgrade row 0 (POT)", "XXXX", "not a field the game knows"}},
        {"a huge unknown item",
         AuthoredData::UPGRADES_FILE,
         upgradesWith(0, UpgradeRow(3, std::string(1000, 'I'), false)),
         {"upgrade row 0", "\"ItemType\"", "IIII"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Both files are written anew on each pass, so the broken text of the previous case cannot
        // linger in the other file.
        Write(AuthoredData::RECIPES_FILE, c.file == recipes ? c.text : RecipeFile(SoundRecipes()));
        Write(AuthoredData::UPGRADES_FILE, c.file == upgrades ? c.text : UpgradeFile(SOUND_UPGRADES));
        try
        {
            AuthoredData::Load(dir);
            ADD_FAILURE() << "loaded";
        }
        catch (const AuthoredDataError& _error)
        {
            const std::string message = _error.what();
            EXPECT_EQ(message.rfind((dir / c.file).string() + ": ", 0), 0u) << message.substr(0, 300);
            // The folder's length is added because the message starts with the path. The remaining
            // 300 characters hold however long the input was, so a name of hundreds of thousands
            // of letters has to be shortened in the message.
            EXPECT_LT(message.size(), dir.string().size() + 300) << message.substr(0, 600);
            // The JSON library puts this tag into the text of its own exceptions, so finding it
            // would mean that one was passed on unchanged.
            EXPECT_EQ(message.find("json.exception"), std::string::npos) << message;
            for (const std::string& part : c.named)
            {
                EXPECT_NE(message.find(part), std::string::npos)
                    << message.substr(0, 300) << "\n  lacks: " << part;
            }
        }
    }
}

// The counterpart to the refused pictures above: letters of both cases, digits, underscores,
// hyphens and single slashes between segments must get through unaltered. LoadUpgrades is called
// directly, so no recipes are needed, and a table of one row is enough.
TEST_F(DataFolder, PlainPictureNamesAreAccepted)
{
    for (const std::string name : {"a", "Upgrade/img_get_oven", "Chat/img-chat_01/Big2"})
    {
        SCOPED_TRACE(name);
        Write(AuthoredData::UPGRADES_FILE,
              UpgradeFile({"{\"PlayCount\":8,\"ItemType\":\"OVEN\",\"Image\":\"" + name +
                           "\",\"IsShowBonusWindow\":true}"}));
        EXPECT_EQ(AuthoredData::LoadUpgrades(dir / AuthoredData::UPGRADES_FILE).UpgradeList.at(0).ImageName,
                  name);
    }
}

// Leaves out or spoils one file per case while the others are sound, so the path in the message
// can be checked without doubt.
TEST_F(DataFolder, UnreadableOrMissingFilesAreNamed)
{
    struct Case
    {
        bool writeRecipes;
        bool writeUpgrades;
        // Written just when writeUpgrades is set; the case without the file leaves it empty.
        std::string upgradesText;
        bool writeChats;
        std::string file;
        std::string problem;
    };
    // The text "UpgradeList" in quotes is valid JSON, a lone string, so it must be refused for not
    // being an object and not as a parse error.
    const Case cases[] = {
        {false, true, UpgradeFile(SOUND_UPGRADES), true, AuthoredData::RECIPES_FILE, "cannot be read"},
        {true, false, "", true, AuthoredData::UPGRADES_FILE, "cannot be read"},
        {true, true, "{\"UpgradeList\":[", true, AuthoredData::UPGRADES_FILE, "not valid JSON"},
        {true, true, "\"UpgradeList\"", true, AuthoredData::UPGRADES_FILE, "one JSON object"},
        // The story cannot be told without its texts: a missing chat file is named like the others.
        {true, true, UpgradeFile(SOUND_UPGRADES), false, AuthoredData::CHAT_FILE, "cannot be read"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file + " " + c.problem);
        // The cases share one folder, so a file from the previous case would otherwise stand in
        // for one that should be missing. Removing a file that does not exist is no error, which
        // covers the first pass.
        fs::remove(dir / AuthoredData::RECIPES_FILE);
        fs::remove(dir / AuthoredData::UPGRADES_FILE);
        fs::remove(dir / AuthoredData::CHAT_FILE);
        if (c.writeRecipes)
        {
            Write(AuthoredData::RECIPES_FILE, RecipeFile(SoundRecipes()));
        }
        if (c.writeUpgrades)
        {
            Write(AuthoredData::UPGRADES_FILE, c.upgradesText);
        }
        if (c.writeChats)
        {
            Write(AuthoredData::CHAT_FILE, "me_01\tHi!\n");
        }
        try
        {
            AuthoredData::Load(dir);
            ADD_FAILURE() << "loaded";
        }
        catch (const AuthoredDataError& _error)
        {
            const std::string message = _error.what();
            EXPECT_EQ(message.rfind((dir / c.file).string() + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        }
    }
}

}  // namespace

namespace
{

// The fuzz targets read the recipe and upgrade files through their text entries: these must check a
// text exactly as the file loaders check the file, with the same messages.
TEST_F(DataFolder, TheTextEntriesCheckATextAsTheLoadersCheckItsFile)
{
    // Recipe 2 is left with one shell size, below the minimum of 6.
    std::vector<std::string> tooFewSizes = SoundRecipes();
    tooFewSizes[2] = Replace(tooFewSizes[2], "[1.0,1.0,1.2,1.2,0.8,0.8]", "[1.0]");
    struct Case
    {
        const char* file;
        std::string text;
    };
    // Sound and refused texts for both kinds of file, with faults at different stages: parsing,
    // the outer object, the length of the list, a single field and a clash between two rows.
    const std::vector<Case> cases = {
        {AuthoredData::RECIPES_FILE, RecipeFile(SoundRecipes(28))},
        {AuthoredData::RECIPES_FILE, RecipeFile(tooFewSizes)},
        {AuthoredData::RECIPES_FILE, RecipeFile(SoundRecipes(26))},
        {AuthoredData::RECIPES_FILE, "{\"RecipeList\": ["},
        {AuthoredData::UPGRADES_FILE, UpgradeFile(SOUND_UPGRADES)},
        {AuthoredData::UPGRADES_FILE,
         UpgradeFile({UpgradeRow(3, "SPATULA", false), UpgradeRow(3, "OVEN", true)})},
        {AuthoredData::UPGRADES_FILE, "[]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Write(c.file, c.text);
        // Given to the text entries as the name to report, so that their messages can begin with
        // the same path as those of the file loaders.
        const fs::path path = dir / c.file;
        const bool recipes = std::string(c.file) == AuthoredData::RECIPES_FILE;
        // What each loaded, or the refusal.
        const auto describe = [&](bool _fromText)
        {
            try
            {
                if (recipes)
                {
                    const auto list = _fromText ? AuthoredData::ParseRecipes(c.text, path.string())
                                                : AuthoredData::LoadRecipes(path);
                    std::string names;
                    for (const auto& recipe : list)
                    {
                        // The separator keeps the order and the number of recipes visible in the
                        // result.
                        names += recipe->Name + ";";
                    }
                    return names;
                }
                const game::UpgradeTable table = _fromText
                                                     ? AuthoredData::ParseUpgrades(c.text, path.string())
                                                     : AuthoredData::LoadUpgrades(path);
                std::string rows;
                for (const game::UpgradeData& row : table.UpgradeList)
                {
                    rows += std::to_string(row.PlayCount) + " " + row.ImageName + ";";
                }
                return rows;
            }
            catch (const AuthoredDataError& _error)
            {
                return std::string("refused: ") + _error.what();
            }
        };
        const std::string fileResult = describe(false);
        const std::string textResult = describe(true);
        // An empty result would mean that nothing was loaded and nothing refused; two of those
        // would compare equal below and prove nothing.
        EXPECT_FALSE(fileResult.empty());
        EXPECT_EQ(textResult, fileResult);
    }
}

}  // namespace
