// The recipe file's loader on arbitrary text. A refused file raises AuthoredDataError naming the
// file and nothing else; an accepted list keeps every recipe within the bounds the stations rely on,
// and written back out as JSON it loads to the very same list.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz_check.h"
#include "game/progress/authored_data.h"

namespace
{
using game::AuthoredData;
using Json = nlohmann::ordered_json;

// Both parses are given this name, and a refusal's message must begin with it, here "recipes.json:
// ".
constexpr const char* FILE_NAME = "recipes.json";

// The names the file gives the fruit types, in the enumeration's order.
constexpr std::array<const char*, 6> FRUIT_NAMES = {"APRICOT", "CHERRY", "CHOCO",
                                                    "LEMON",   "ORANGE", "STRAWBERRY"};

Json ColorJson(const game::ColorParam& _color)
{
    return Json{{"Red", _color.Red}, {"Blue", _color.Blue}, {"Yellow", _color.Yellow}};
}

// Follows each recipe's pointers without a null test, so it may run only on recipes that
// CheckBounds has passed.
std::string Write(const std::vector<std::shared_ptr<game::MacaronData>>& _recipes)
{
    Json list = Json::array();
    for (const auto& recipe : _recipes)
    {
        Json fruit = Json::array();
        for (const game::FillingMaterial& material : *recipe->FillingMaterialList)
        {
            // The enumeration value is the index into the name table, so 3 is written as "LEMON".
            // A value of 6 or more would make at() throw, which CheckBounds has ruled out by now.
            fruit.push_back({{"Type", FRUIT_NAMES.at(static_cast<std::size_t>(material.Type))},
                             {"Count", material.Count}});
        }
        // Sizes are kept as floats; a float written as a double reads back to the same float.
        Json dough = Json::array();
        for (float size : *recipe->DoughSizeList)
        {
            dough.push_back(static_cast<double>(size));
        }
        Json filling = Json::array();
        for (float size : *recipe->FillingSizeList)
        {
            filling.push_back(static_cast<double>(size));
        }
        // The upper colour is written even when IsDifferentColor is false, because SameRecipe
        // compares it in either case.
        list.push_back({{"Name", recipe->Name},
                        {"ColorParam", ColorJson(*recipe->ColorParam)},
                        {"IsDifferentColor", recipe->IsDifferentColor},
                        {"UpperColorParam", ColorJson(*recipe->UpperColorParam)},
                        {"DoughSizeList", dough},
                        {"FillingMaterialList", fruit},
                        {"FillingSizeList", filling}});
    }
    // dump() throws on a string that is not valid UTF-8. The caller catches only
    // AuthoredDataError, so an accepted name with broken UTF-8 ends the run as a finding.
    return Json{{"RecipeList", list}}.dump();
}

bool SameColor(const game::ColorParam& _a, const game::ColorParam& _b)
{
    return _a.Red == _b.Red && _a.Blue == _b.Blue && _a.Yellow == _b.Yellow;
}

bool SameRecipe(const game::MacaronData& _a, const game::MacaronData& _b)
{
    // Equal lengths must be settled first, since the loop below uses one index for both lists.
    if (_a.FillingMaterialList->size() != _b.FillingMaterialList->size())
    {
        return false;
    }
    for (std::size_t i = 0; i < _a.FillingMaterialList->size(); ++i)
    {
        const game::FillingMaterial& a = (*_a.FillingMaterialList)[i];
        const game::FillingMaterial& b = (*_b.FillingMaterialList)[i];
        if (a.Type != b.Type || a.Count != b.Count)
        {
            return false;
        }
    }
    // Sizes are compared exactly, with no tolerance, so a single float changed by the round trip
    // counts as a difference. The vector comparison also covers the lengths.
    return _a.Name == _b.Name && SameColor(*_a.ColorParam, *_b.ColorParam) &&
           _a.IsDifferentColor == _b.IsDifferentColor &&
           SameColor(*_a.UpperColorParam, *_b.UpperColorParam) && *_a.DoughSizeList == *_b.DoughSizeList &&
           *_a.FillingSizeList == *_b.FillingSizeList;
}

// Both ends are allowed, so a colour with all three counts at 0 passes.
bool ColorInRange(const game::ColorParam& _color)
{
    for (std::int32_t count : {_color.Red, _color.Blue, _color.Yellow})
    {
        if (count < 0 || count > AuthoredData::COLOR_COUNT_MAX)
        {
            return false;
        }
    }
    return true;
}

// The order matters: Check aborts on failure, so once the pointer check has passed, the later
// lines can dereference every part.
void CheckBounds(const game::MacaronData& _recipe)
{
    fuzz::Check(!_recipe.Name.empty() && _recipe.Name.size() <= AuthoredData::TEXT_LENGTH_MAX, "name length");
    fuzz::Check(_recipe.ColorParam && _recipe.UpperColorParam && _recipe.DoughSizeList &&
                    _recipe.FillingMaterialList && _recipe.FillingSizeList,
                "every part of a recipe is there");
    fuzz::Check(ColorInRange(*_recipe.ColorParam) && ColorInRange(*_recipe.UpperColorParam), "colour counts");
    fuzz::Check(_recipe.DoughSizeList->size() >= AuthoredData::DOUGH_SIZE_NUM_MIN &&
                    _recipe.DoughSizeList->size() <= AuthoredData::SIZE_NUM_MAX &&
                    _recipe.FillingSizeList->size() >= AuthoredData::FILLING_SIZE_NUM_MIN &&
                    _recipe.FillingSizeList->size() <= AuthoredData::SIZE_NUM_MAX,
                "size list lengths");
    for (const auto* list : {_recipe.DoughSizeList.get(), _recipe.FillingSizeList.get()})
    {
        for (float size : *list)
        {
            // A NaN fails the first comparison and infinity the second, so neither reaches the
            // exact comparison in SameRecipe.
            fuzz::Check(size > 0.0f && size <= AuthoredData::PIPED_SIZE_MAX,
                        "a size is above 0 and at most 2");
        }
    }
    fuzz::Check(!_recipe.FillingMaterialList->empty(), "at least one fruit");
    for (const game::FillingMaterial& material : *_recipe.FillingMaterialList)
    {
        // The cast makes a negative value very large, so this one comparison rejects both ends of
        // the range and keeps the lookup in Write within the table.
        fuzz::Check(static_cast<std::size_t>(material.Type) < FRUIT_NAMES.size(), "fruit type");
        fuzz::Check(material.Count >= 1 && material.Count <= AuthoredData::FRUIT_COUNT_MAX, "fruit count");
    }
}
}  // namespace

// Runs once per input: parse, check the bounds, write the list out, parse that and compare. Any
// exception other than AuthoredDataError escapes and is reported as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    std::vector<std::shared_ptr<game::MacaronData>> recipes;
    try
    {
        recipes = AuthoredData::ParseRecipes(fuzz::Text(_data, _size), FILE_NAME);
    }
    catch (const game::AuthoredDataError& _error)
    {
        // Refusing the input is a valid outcome, so only the start of the message is checked and
        // the run ends normally.
        fuzz::Check(std::string_view(_error.what()).starts_with(std::string(FILE_NAME) + ": "),
                    "a refusal names the file");
        return 0;
    }
    fuzz::Check(
        recipes.size() >= AuthoredData::RECIPE_NUM_MIN && recipes.size() <= AuthoredData::RECIPE_NUM_MAX,
        "recipe count");
    for (const auto& recipe : recipes)
    {
        fuzz::Check(recipe != nullptr, "no empty recipe");
        CheckBounds(*recipe);
    }

    std::vector<std::shared_ptr<game::MacaronData>> again;
    try
    {
        // The first list has passed every bound, so the loader has to take it back; a refusal here
        // is a broken property, unlike one of the raw input above.
        again = AuthoredData::ParseRecipes(Write(recipes), FILE_NAME);
    }
    catch (const game::AuthoredDataError& _error)
    {
        fuzz::Check(false, std::string("the written list is refused: ") + _error.what());
    }
    // Has to come before the loop, which indexes the second list by the first one's size. Recipes
    // are compared by position, so a changed order fails too.
    fuzz::Check(again.size() == recipes.size(), "the written list has as many recipes");
    for (std::size_t i = 0; i < recipes.size(); ++i)
    {
        fuzz::Check(SameRecipe(*recipes[i], *again[i]), "the written list loads to the same recipes");
    }
    return 0;
}
