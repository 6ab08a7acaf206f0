// Reading and checking the authored recipe list, upgrade table and chat texts.
#include "game/progress/authored_data.h"

#include <array>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/platform/bounded_json.h"
#include "game/progress/table_data_manager.h"

namespace game
{

namespace
{
using Json = nlohmann::ordered_json;

// The position of a name is the value ReadFruit casts to FRUIT_TYPE, so the order here has to
// follow the enumeration. Recipe files must spell a fruit exactly as it stands here, capitals
// included.
constexpr std::array<std::string_view, static_cast<std::size_t>(FRUIT_TYPE::TYPE_MAX_COUNT)> FRUIT_NAMES = {
    "APRICOT", "CHERRY", "CHOCO", "LEMON", "ORANGE", "STRAWBERRY",
};

// Joins the table into "APRICOT, CHERRY, CHOCO, ..." for the error line, so the message follows
// the table when a fruit is added.
std::string FruitNames()
{
    std::string names;
    for (std::string_view name : FRUIT_NAMES)
    {
        names += names.empty() ? "" : ", ";
        names += name;
    }
    return names;
}

// How much of a value or a name an error line quotes.
constexpr std::size_t SHOWN_BYTES = 40;

std::string Shown(const Json& _value)
{
    return engine::BoundedJson::Excerpt(_value, SHOWN_BYTES);
}

std::string ShownName(std::string_view _name)
{
    return engine::BoundedJson::Cut(_name, SHOWN_BYTES);
}

// Picture names are paths under the assets folder: plain segments of letters, digits, '_' and '-'
// joined by '/', so no name can climb out of the folder or name a file outside it.
bool IsPlainPictureName(std::string_view _name)
{
    // True at the start and after each '/', meaning that the current segment has no character yet.
    // This one flag refuses the empty name, "/a", "a//b" and "a/", while "shop/oven_1" passes.
    bool segmentEmpty = true;
    for (const char c : _name)
    {
        if (c == '/')
        {
            if (segmentEmpty)
            {
                return false;
            }
            segmentEmpty = true;
            continue;
        }
        // The dot is not in the set, so ".." is refused, and so is a name with an extension such
        // as "oven.png". Backslash, colon and blanks fall out the same way.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
        if (!plain)
        {
            return false;
        }
        segmentEmpty = false;
    }
    // A name that ends in '/' leaves the flag set and is refused here, as is an empty name, for
    // which the loop never runs.
    return !segmentEmpty;
}

engine::BoundedJson::Limits FileLimits()
{
    // These bounds apply while the text is parsed, before any field is looked at. The byte limit
    // is the one ReadText uses, so text handed straight to ParseRecipes or ParseUpgrades is held
    // to the same size as a file.
    engine::BoundedJson::Limits limits;
    limits.maxBytes = AuthoredData::FILE_BYTES_MAX;
    limits.maxDepth = 8;
    limits.maxStringBytes = 1024;
    limits.maxArrayItems = 4096;
    limits.maxObjectMembers = 64;
    return limits;
}

// Reads one file's entries and throws with the file, the entry and the field named.
class Reader
{
public:
    // _list is the file's list field and _entryWord what one of its entries is called in messages.
    Reader(std::string _file, std::string _list, std::string _entryWord)
        : m_File(std::move(_file)), m_List(std::move(_list)), m_EntryWord(std::move(_entryWord))
    {
    }

    // Returns the whole tree by value. The readers below hand out references into it, so the
    // caller has to keep the result alive while it reads entries.
    Json Parse(std::string_view _text) const
    {
        Json root;
        engine::BoundedJson::Refusal refusal;
        if (!engine::BoundedJson::Parse(_text, FileLimits(), root, refusal))
        {
            FailRefusal(refusal);
        }
        return root;
    }

    // A refusal while parsing, told like any other fault: by entry and field where it has them.
    [[noreturn]] void FailRefusal(const engine::BoundedJson::Refusal& _refusal) const
    {
        std::string_view path = _refusal.path;
        const std::string prefix = m_List + "[";
        // Example with the list "RecipeList" and the entry word "recipe": the path
        // "RecipeList[3].Name" gives the entry "recipe 3" and the field "Name". A path that does
        // not start with the list's name and a bracket falls through to the plain field message
        // below.
        if (path.rfind(prefix, 0) == 0 && path.find(']') != std::string_view::npos)
        {
            const std::size_t close = path.find(']');
            const std::string entry =
                m_EntryWord + " " + std::string(path.substr(prefix.size(), close - prefix.size()));
            std::string_view field = path.substr(close + 1);
            // Only the dot right after the bracket is dropped; deeper dots and brackets stay in
            // the field, as in "ColorParam.Red".
            if (!field.empty() && field.front() == '.')
            {
                field.remove_prefix(1);
            }
            // Nothing after the bracket means that the entry itself was refused, so there is no
            // field to name.
            if (field.empty())
            {
                throw AuthoredDataError(m_File + ": " + entry + ": " + _refusal.problem);
            }
            throw AuthoredDataError(m_File + ": " + entry + ": field \"" + std::string(field) +
                                    "\" is refused: " + _refusal.problem);
        }
        // An empty path belongs to no field, so the message names the file alone.
        if (path.empty())
        {
            FailFile(_refusal.problem);
        }
        throw AuthoredDataError(m_File + ": field \"" + std::string(path) +
                                "\" is refused: " + _refusal.problem);
    }

    // Has to be called for each entry before its fields are read, since Fail puts this text into
    // its message. Until the first call it is empty, and faults of the root object are told
    // without an entry.
    void SetEntry(std::string _entry) { m_Entry = std::move(_entry); }

    [[noreturn]] void FailFile(const std::string& _problem) const
    {
        throw AuthoredDataError(m_File + ": " + _problem);
    }
    // Every field check of the readers ends here. It never returns, so the code after a failed
    // check can rely on the condition holding.
    [[noreturn]] void Fail(const std::string& _field, const std::string& _problem) const
    {
        throw AuthoredDataError(m_File + ": " + (m_Entry.empty() ? "" : m_Entry + ": ") + "field \"" +
                                _field + "\" " + _problem);
    }

    // Rejects keys the game does not know, so a misspelt field is not silently left at its default.
    void OnlyKeys(const Json& _object, const std::string& _path,
                  std::initializer_list<std::string_view> _keys) const
    {
        // The object check has to come before this call, because the loop takes the names from the
        // members. _path is the prefix of a nested object, such as "ColorParam.", or empty for the
        // fields of the entry itself.
        for (const auto& [key, value] : _object.items())
        {
            bool known = false;
            for (std::string_view allowed : _keys)
            {
                known = known || key == allowed;
            }
            if (!known)
            {
                Fail(_path + ShownName(key), "is not a field the game knows");
            }
        }
    }

    // The pointer refers into _object and lasts only as long as that tree. A field that is present
    // but null still gives a pointer, so it counts as given and is then refused by the type check
    // of whoever reads it.
    const Json* Optional(const Json& _object, const char* _key) const
    {
        const auto found = _object.find(_key);
        return found == _object.end() ? nullptr : &*found;
    }
    const Json& Required(const Json& _object, const char* _key, const std::string& _path) const
    {
        const Json* value = Optional(_object, _key);
        if (value == nullptr)
        {
            Fail(_path + _key, "is missing");
        }
        return *value;
    }
    const Json& Object(const Json& _object, const char* _key, const std::string& _path) const
    {
        const Json& value = Required(_object, _key, _path);
        if (!value.is_object())
        {
            Fail(_path + _key, "must be an object, not " + Shown(value));
        }
        return value;
    }
    const Json& Array(const Json& _object, const char* _key, const std::string& _path) const
    {
        const Json& value = Required(_object, _key, _path);
        if (!value.is_array())
        {
            Fail(_path + _key, "must be an array, not " + Shown(value));
        }
        return value;
    }
    std::int32_t Int(const Json& _object, const char* _key, const std::string& _path, std::int32_t _min,
                     std::int32_t _max) const
    {
        const Json& value = Required(_object, _key, _path);
        // A number written with a fraction, such as 3.0, is held as floating point and refused
        // here, not rounded.
        if (!value.is_number_integer())
        {
            Fail(_path + _key, "must be a whole number, not " + Shown(value));
        }
        // Non-negative numbers are read as unsigned: a huge one must not wrap into range.
        const bool inRange = value.is_number_unsigned()
                                 ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(_max) &&
                                       static_cast<std::int64_t>(value.get<std::uint64_t>()) >= _min
                                 : value.get<std::int64_t>() >= _min && value.get<std::int64_t>() <= _max;
        if (!inRange)
        {
            Fail(_path + _key,
                 "must be " + std::to_string(_min) + ".." + std::to_string(_max) + ", not " + Shown(value));
        }
        return static_cast<std::int32_t>(value.get<std::int64_t>());
    }
    bool Bool(const Json& _object, const char* _key, const std::string& _path) const
    {
        const Json& value = Required(_object, _key, _path);
        if (!value.is_boolean())
        {
            Fail(_path + _key, "must be true or false, not " + Shown(value));
        }
        return value.get<bool>();
    }
    std::string Text(const Json& _object, const char* _key, const std::string& _path) const
    {
        const Json& value = Required(_object, _key, _path);
        // The type is tested first because get throws the library's own error on a value that is
        // no string, and that error would not name the file and the entry.
        if (!value.is_string() || value.get<std::string>().empty())
        {
            Fail(_path + _key, "must be a text that is not empty, not " + Shown(value));
        }
        // The length counts bytes, not characters, so a text with accented or Asian letters
        // reaches the limit sooner than its letter count suggests.
        if (value.get_ref<const std::string&>().size() > AuthoredData::TEXT_LENGTH_MAX)
        {
            Fail(_path + _key, "must be at most " + std::to_string(AuthoredData::TEXT_LENGTH_MAX) +
                                   " bytes long, not " +
                                   std::to_string(value.get_ref<const std::string&>().size()));
        }
        return value.get<std::string>();
    }
    // Reads a list of press sizes that belongs directly to the entry, hence the empty path. The
    // count is checked at both ends before any element is read, and an element at fault is named
    // with its index, such as "DoughSizeList[2]".
    std::vector<float> Sizes(const Json& _object, const char* _key, std::size_t _minCount) const
    {
        const Json& list = Array(_object, _key, "");
        if (list.size() < _minCount)
        {
            Fail(_key, "must hold at least " + std::to_string(_minCount) + " sizes, not " +
                           std::to_string(list.size()));
        }
        if (list.size() > static_cast<std::size_t>(AuthoredData::SIZE_NUM_MAX))
        {
            Fail(_key, "must hold at most " + std::to_string(AuthoredData::SIZE_NUM_MAX) + " sizes, not " +
                           std::to_string(list.size()));
        }
        std::vector<float> sizes;
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            const Json& size = list[i];
            const std::string field = std::string(_key) + "[" + std::to_string(i) + "]";
            if (!size.is_number())
            {
                Fail(field, "must be a number, not " + Shown(size));
            }
            const double value = size.get<double>();
            // Written as a negated range so that a value which compares false with everything, as
            // NaN does, is refused too. Zero is out, the upper limit itself is allowed, and the
            // test is made on the double before it is narrowed to float.
            if (!(value > 0.0 && value <= AuthoredData::PIPED_SIZE_MAX))
            {
                Fail(field, "must be above 0 and at most 2.0 (a press stops at 2 s), not " + Shown(size));
            }
            sizes.push_back(static_cast<float>(value));
        }
        return sizes;
    }

private:
    std::string m_File;
    std::string m_List;
    std::string m_EntryWord;
    // Text of the entry being read, such as "recipe 3", put in front of the field name by Fail.
    std::string m_Entry;
};

// All three counts are required, even when they are 0, and a key in other letters such as "red" is
// refused. The path prefix makes a fault read as "ColorParam.Red" or "UpperColorParam.Red", so the
// two colours of one recipe can be told apart.
std::shared_ptr<game::ColorParam> ReadColor(const Reader& _reader, const Json& _recipe, const char* _key)
{
    const Json& color = _reader.Object(_recipe, _key, "");
    const std::string path = std::string(_key) + ".";
    _reader.OnlyKeys(color, path, {"Red", "Blue", "Yellow"});
    auto param = std::make_shared<game::ColorParam>();
    param->Red = _reader.Int(color, "Red", path, 0, AuthoredData::COLOR_COUNT_MAX);
    param->Blue = _reader.Int(color, "Blue", path, 0, AuthoredData::COLOR_COUNT_MAX);
    param->Yellow = _reader.Int(color, "Yellow", path, 0, AuthoredData::COLOR_COUNT_MAX);
    return param;
}

// Builds the fruit list of one recipe in file order and guarantees that it is not empty and names
// no fruit type twice. CheckLayout depends on this: it counts the entries and takes the count as
// the number of different fruits.
std::shared_ptr<std::vector<FillingMaterial>> ReadFruit(const Reader& _reader, const Json& _recipe)
{
    const char* key = "FillingMaterialList";
    const Json& list = _reader.Array(_recipe, key, "");
    if (list.empty())
    {
        _reader.Fail(key, "must name at least one fruit");
    }
    auto materials = std::make_shared<std::vector<FillingMaterial>>();
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const Json& entry = list[i];
        const std::string path = std::string(key) + "[" + std::to_string(i) + "].";
        if (!entry.is_object())
        {
            // The path ends in a dot for the fields inside the entry; the dot is cut off because
            // here the entry itself is at fault.
            _reader.Fail(path.substr(0, path.size() - 1), "must be an object, not " + Shown(entry));
        }
        _reader.OnlyKeys(entry, path, {"Type", "Count"});
        const std::string name = _reader.Text(entry, "Type", path);
        std::optional<FRUIT_TYPE> type;
        for (std::size_t f = 0; f < FRUIT_NAMES.size(); ++f)
        {
            if (FRUIT_NAMES[f] == name)
            {
                type = static_cast<FRUIT_TYPE>(f);
            }
        }
        // Still empty when no table name matched, so an unknown fruit is refused before the type
        // is used below.
        if (!type)
        {
            _reader.Fail(path + "Type",
                         "must be one of " + FruitNames() + ", not \"" + ShownName(name) + "\"");
        }
        // Compares with the entries already accepted. A second CHERRY is refused, not added to the
        // first one's count.
        for (const FillingMaterial& earlier : *materials)
        {
            if (earlier.Type == *type)
            {
                _reader.Fail(path + "Type", "names " + name + " a second time; one entry per fruit type");
            }
        }
        FillingMaterial material;
        material.Type = *type;
        // The count starts at 1, so a fruit that is not wanted has to be left out of the list; it
        // cannot be listed with 0.
        material.Count = _reader.Int(entry, "Count", path, 1, AuthoredData::FRUIT_COUNT_MAX);
        materials->push_back(material);
    }
    return materials;
}

// Gives "recipe 3", or "recipe 3 ("Lemon")" when a name can be read. It runs before the entry has
// been checked, so it accepts an entry that is no object and a name that is missing or no text;
// those faults are reported later, with this text in front.
std::string RecipeEntry(std::size_t _index, const Json& _recipe)
{
    std::string entry = "recipe " + std::to_string(_index);
    if (_recipe.is_object())
    {
        const auto name = _recipe.find("Name");
        if (name != _recipe.end() && name->is_string())
        {
            entry += " (\"" + ShownName(name->get_ref<const std::string&>()) + "\")";
        }
    }
    return entry;
}

// Which kind of recipe an index of the list must be, for the recipe tables to serve it right.
void CheckLayout(const Reader& _reader, std::size_t _index, const MacaronData& _recipe)
{
    const auto index = static_cast<int>(_index);
    // Each end is one past the last index of its range. The ranges come from the constants of
    // TableDataManager while the messages below spell the numbers out, so both have to change
    // together.
    const int multiColorEnd =
        TableDataManager::MULTI_COLOR_RECIP_START_INDEX + TableDataManager::MULTI_COLOR_RECIP_NUM;
    const int compositeEnd =
        TableDataManager::COMPOSITE_CLEAM_RECIP_START_INDEX + TableDataManager::COMPOSITE_CLEAM_RECIP_NUM;
    if (index < TableDataManager::MULTI_COLOR_RECIP_START_INDEX)
    {
        if (_recipe.IsDifferentColor)
        {
            _reader.Fail("IsDifferentColor", "must be false: recipes 0..14 are the one-colour base recipes");
        }
        // ReadFruit has already refused an empty list, so this catches recipes with two or more
        // fruits.
        if (_recipe.FillingMaterialList->size() != 1)
        {
            _reader.Fail("FillingMaterialList",
                         "must name exactly one fruit: recipes 0..14 are the base recipes");
        }
    }
    else if (index < multiColorEnd)
    {
        if (!_recipe.IsDifferentColor)
        {
            _reader.Fail("IsDifferentColor", "must be true: recipes 15..20 are the two-colour recipes");
        }
    }
    else if (index < compositeEnd && _recipe.FillingMaterialList->size() < 2)
    {
        _reader.Fail("FillingMaterialList",
                     "must name at least two fruits: recipes 21..26 mix several fruit types");
    }
}
}  // namespace

// Reads the three files in turn. The first fault in any of them leaves as an AuthoredDataError, so
// a caller gets either a complete set or nothing, and later files are not looked at once one has
// failed.
AuthoredData AuthoredData::Load(const std::filesystem::path& _assetsDir)
{
    AuthoredData data;
    data.Recipes = LoadRecipes(_assetsDir / RECIPES_FILE);
    data.Upgrades = LoadUpgrades(_assetsDir / UPGRADES_FILE);
    data.Chats = LoadChats(_assetsDir / CHAT_FILE);
    return data;
}

// Chat texts have their own size limit and their own parser, so this does not go through ReadText
// or Reader. Only the failure to read the file is turned into an error here.
ChatTexts AuthoredData::LoadChats(const std::filesystem::path& _file)
{
    std::string text;
    std::string problem;
    if (!engine::BoundedJson::ReadFile(_file, ChatTexts::FILE_BYTES_MAX, text, problem))
    {
        throw AuthoredDataError(_file.string() + ": " + problem);
    }
    return ParseChatTexts(text, _file.string());
}

namespace
{
// Turns a failed read into the same error type that the parser throws, with the file's path in
// front, so callers have one kind of error to handle.
std::string ReadText(const std::filesystem::path& _file)
{
    std::string text;
    std::string problem;
    if (!engine::BoundedJson::ReadFile(_file, AuthoredData::FILE_BYTES_MAX, text, problem))
    {
        throw AuthoredDataError(_file.string() + ": " + problem);
    }
    return text;
}
}  // namespace

std::vector<std::shared_ptr<MacaronData>> AuthoredData::LoadRecipes(const std::filesystem::path& _file)
{
    return ParseRecipes(ReadText(_file), _file.string());
}

UpgradeTable AuthoredData::LoadUpgrades(const std::filesystem::path& _file)
{
    return ParseUpgrades(ReadText(_file), _file.string());
}

// Works on text alone, so it can be used without a file; _fileName serves only for the messages.
// The checks go from the outside in: root object, known keys, list size, then each entry. The
// result keeps the file's order, because a recipe's index decides what kind of recipe it has to
// be.
std::vector<std::shared_ptr<MacaronData>> AuthoredData::ParseRecipes(std::string_view _text,
                                                                     const std::string& _fileName)
{
    Reader reader(_fileName, "RecipeList", "recipe");
    // Has to outlive the loop: list and entry below are references into it.
    const Json root = reader.Parse(_text);
    if (!root.is_object())
    {
        reader.FailFile("must hold one JSON object with the field \"RecipeList\"");
    }
    reader.OnlyKeys(root, "", {"RecipeList"});
    const Json& list = reader.Array(root, "RecipeList", "");
    // CheckLayout only looks at recipes that are there, so a list that is too short has to be
    // caught here.
    if (list.size() < static_cast<std::size_t>(RECIPE_NUM_MIN))
    {
        reader.Fail("RecipeList", "holds " + std::to_string(list.size()) +
                                      " recipes; the game needs at least " + std::to_string(RECIPE_NUM_MIN));
    }
    if (list.size() > static_cast<std::size_t>(RECIPE_NUM_MAX))
    {
        reader.Fail("RecipeList", "holds " + std::to_string(list.size()) +
                                      " recipes; the game takes at most " + std::to_string(RECIPE_NUM_MAX));
    }

    std::vector<std::shared_ptr<MacaronData>> recipes;
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const Json& entry = list[i];
        // Set before the object check, so that even an entry of the wrong type is reported with
        // its index.
        reader.SetEntry(RecipeEntry(i, entry));
        if (!entry.is_object())
        {
            reader.Fail("RecipeList[" + std::to_string(i) + "]", "must be an object, not " + Shown(entry));
        }
        reader.OnlyKeys(entry, "",
                        {"Name", "ColorParam", "IsDifferentColor", "UpperColorParam", "DoughSizeList",
                         "FillingMaterialList", "FillingSizeList"});
        auto recipe = std::make_shared<MacaronData>();
        recipe->Name = reader.Text(entry, "Name", "");
        recipe->ColorParam = ReadColor(reader, entry, "ColorParam");
        recipe->IsDifferentColor = reader.Bool(entry, "IsDifferentColor", "");
        // A one-colour recipe may leave the upper colour out; it is never read for such a recipe.
        if (recipe->IsDifferentColor || reader.Optional(entry, "UpperColorParam") != nullptr)
        {
            recipe->UpperColorParam = ReadColor(reader, entry, "UpperColorParam");
        }
        recipe->DoughSizeList =
            std::make_shared<std::vector<float>>(reader.Sizes(entry, "DoughSizeList", DOUGH_SIZE_NUM_MIN));
        recipe->FillingMaterialList = ReadFruit(reader, entry);
        recipe->FillingSizeList = std::make_shared<std::vector<float>>(
            reader.Sizes(entry, "FillingSizeList", FILLING_SIZE_NUM_MIN));
        // Comes after the fruit list has been read, because the check looks through that pointer.
        // The recipe joins the result only once it has passed.
        CheckLayout(reader, i, *recipe);
        recipes.push_back(std::move(recipe));
    }
    return recipes;
}

// Follows the same steps as ParseRecipes, with two differences: the list may be empty, which gives
// an empty table, and rows are also checked against each other. Rows stay in file order; nothing
// here asks for rising play counts.
UpgradeTable AuthoredData::ParseUpgrades(std::string_view _text, const std::string& _fileName)
{
    Reader reader(_fileName, "UpgradeList", "upgrade row");
    const Json root = reader.Parse(_text);
    if (!root.is_object())
    {
        reader.FailFile("must hold one JSON object with the field \"UpgradeList\"");
    }
    reader.OnlyKeys(root, "", {"UpgradeList"});
    const Json& list = reader.Array(root, "UpgradeList", "");
    if (list.size() > static_cast<std::size_t>(UPGRADE_ROW_NUM_MAX))
    {
        reader.Fail("UpgradeList", "holds " + std::to_string(list.size()) + " rows; the game takes at most " +
                                       std::to_string(UPGRADE_ROW_NUM_MAX));
    }

    UpgradeTable table;
    // These two maps remember which row first used a play count or an item, so that a clash can
    // name the earlier row.
    std::map<std::int32_t, std::size_t> rowOfPlayCount;
    std::map<ACQUIRED_ITEM, std::size_t> rowOfItem;
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const Json& entry = list[i];
        std::string name = "upgrade row " + std::to_string(i);
        // The tests run from left to right and each guards the next: reading a missing key from a
        // constant object is not allowed, and taking the text needs a string. A row that fails one
        // is simply named by its number.
        if (entry.is_object() && entry.contains("ItemType") && entry["ItemType"].is_string())
        {
            name += " (" + ShownName(entry["ItemType"].get_ref<const std::string&>()) + ")";
        }
        reader.SetEntry(name);
        if (!entry.is_object())
        {
            reader.Fail("UpgradeList[" + std::to_string(i) + "]", "must be an object, not " + Shown(entry));
        }
        reader.OnlyKeys(entry, "", {"PlayCount", "ItemType", "Image", "IsShowBonusWindow"});
        UpgradeData row;
        // Starts at 1, so no row can be tied to a play count of 0.
        row.PlayCount = reader.Int(entry, "PlayCount", "", 1, std::numeric_limits<std::int32_t>::max());
        const std::string itemName = reader.Text(entry, "ItemType", "");
        // The match is exact, so "oven" is refused where "OVEN" is accepted. MAX_COUNT is refused
        // too, which keeps the count value out of the table.
        const std::optional<ACQUIRED_ITEM> item = AcquiredItemFromName(itemName);
        if (!item)
        {
            reader.Fail("ItemType", "must name one of the shop's items (SPATULA .. TROPHY), not \"" +
                                        ShownName(itemName) + "\"");
        }
        row.ItemType = *item;
        row.ImageName = reader.Text(entry, "Image", "");
        if (!IsPlainPictureName(row.ImageName))
        {
            reader.Fail("Image",
                        "must be a plain picture name under the assets folder (letters, digits, '_' and "
                        "'-', with '/' between folders), not \"" +
                            ShownName(row.ImageName) + "\"");
        }
        row.IsShowBonusWindow = reader.Bool(entry, "IsShowBonusWindow", "");

        // One announcement per play count, and one row per item.
        if (const auto [earlier, added] = rowOfPlayCount.emplace(row.PlayCount, i); !added)
        {
            reader.Fail("PlayCount", std::to_string(row.PlayCount) +
                                         " is already the play count of upgrade row " +
                                         std::to_string(earlier->second));
        }
        if (const auto [earlier, added] = rowOfItem.emplace(row.ItemType, i); !added)
        {
            reader.Fail("ItemType",
                        itemName + " is already named by upgrade row " + std::to_string(earlier->second));
        }
        // The row is moved from here, so this has to stay the last use of it in the loop.
        table.UpgradeList.push_back(std::move(row));
    }
    return table;
}

}  // namespace game
