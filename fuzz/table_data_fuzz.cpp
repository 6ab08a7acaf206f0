// The recipe and customer tables as the game reads them from the store, on arbitrary stored text.
// Whatever the text, every table and position the loader leaves names a real recipe or customer; a
// text it cannot use as stored is logged, kept under its ".corrupt" key and replaced by the repaired
// tables, which then load cleanly to the same tables; a usable text loads the same again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "game/progress/table_data.h"
#include "game/progress/table_data_manager.h"
#include "record_harness.h"

namespace
{
using game::TableDataManager;

const std::string KEY = game::SaveDataManager::KEY_TABLE_DATA;
const std::string CORRUPT_KEY = KEY + game::SaveDataManager::CORRUPT_KEY_SUFFIX;
// As many recipes as the shipped list.
constexpr int RECIPE_NUM = 27;

std::string Written(const TableDataManager& _tables)
{
    game::TableData data;
    data.IsFirstRecipeTableClear = _tables.IsFirstRecipeTableClear();
    data.RecipeIndexTable = _tables.RecipeIndexTable();
    data.HumanIndexTable = _tables.HumanIndexTable();
    data.NowRecipeIndex = _tables.NowRecipeIndex();
    data.NowHumanIndex = _tables.NowHumanIndex();
    return data.ToJson();
}

void CheckTable(const std::vector<std::int32_t>& _table, int _position, int _limit, const char* _what)
{
    fuzz::Check(!_table.empty(), _what);
    fuzz::Check(_position >= 0 && _position < static_cast<int>(_table.size()), _what);
    for (std::int32_t entry : _table)
    {
        fuzz::Check(entry >= 0 && entry < _limit, _what);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    static fuzz::RecordHarness harness;
    static TableDataManager& tables = []() -> TableDataManager&
    {
        TableDataManager& manager =
            harness.world.ActiveScene().CreateObject("TableDataManager").AddComponent<TableDataManager>();
        std::vector<std::shared_ptr<game::MacaronData>> recipes;
        for (int i = 0; i < RECIPE_NUM; ++i)
        {
            recipes.push_back(std::make_shared<game::MacaronData>());
        }
        manager.SetRecipeList(std::move(recipes));
        return manager;
    }();
    const std::string_view text = fuzz::Text(_data, _size);
    if (text.empty())
    {
        return 0;
    }
    harness.Store(KEY.c_str(), text);
    tables.LoadData();
    CheckTable(tables.RecipeIndexTable(), tables.NowRecipeIndex(), RECIPE_NUM,
               "the recipe table serves recipes");
    CheckTable(tables.HumanIndexTable(), tables.NowHumanIndex(), TableDataManager::HUMAN_TABLE_NUM,
               "the customer table serves customers");
    const std::string loaded = Written(tables);

    std::vector<std::string> problems;
    const game::TableData::Stored read = game::TableData::Read(text, problems);
    const bool logged = harness.errors->Count > 0;
    fuzz::Check(problems.empty() || logged, "a record with problems is logged");
    fuzz::Check(!problems.empty() || (read.IsFirstRecipeTableClear && read.RecipeIndexTable &&
                                      read.HumanIndexTable && read.NowRecipeIndex && read.NowHumanIndex),
                "a record read without problems has every field");
    fuzz::Check(logged == harness.Has(CORRUPT_KEY), "a logged record and only that is kept as corrupt");
    if (logged)
    {
        fuzz::Check(harness.Stored(CORRUPT_KEY) == text, "the copy is the stored text as it was");
        fuzz::Check(harness.Stored(KEY) == loaded, "the repaired tables replace the stored ones");
    }
    else
    {
        fuzz::Check(harness.Stored(KEY) == text, "a usable record is left as it was");
    }

    // Loading what the store now holds changes nothing and finds nothing to repair.
    harness.errors->Count = 0;
    tables.LoadData();
    fuzz::Check(harness.errors->Count == 0, "the stored tables load without an error");
    fuzz::Check(Written(tables) == loaded, "a second load gives the same tables");
    return 0;
}
