// TableDataManager.
#include "game/progress/table_data_manager.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/customers/human.h"
#include "game/foundation/scene_object_extension.h"
#include "game/progress/acquired_data_manager.h"
#include "game/progress/record_text.h"
#include "game/progress/save_data_manager.h"
#include "game/progress/table_data.h"

namespace game
{

namespace
{
// Chooses the recipe for each order and the customer who brings it, using two tables of indices
// with a current position in each. The indices point into recipe and template lists supplied
// through setters, which should be filled before LoadData so that stored indices can be checked
// against them. LoadData restores or builds the tables; NextRecipe and CloneNextHuman then move a
// position, save the whole state and hand back the result. NowRecipe and CloneNowHuman use the
// positions without moving them.
std::vector<std::int32_t> Sequence(int _num, int _startIndex)
{
    std::vector<std::int32_t> table;
    // A zero or negative _num gives an empty table; Sequence(6, 15) gives 15 to 20.
    for (int i = 0; i < _num; ++i)
    {
        table.push_back(_startIndex + i);
    }
    return table;
}

// The first entry outside [0, _limit), if any.
std::optional<std::int32_t> FirstOutside(const std::vector<std::int32_t>& _table, int _limit)
{
    for (std::int32_t entry : _table)
    {
        if (entry < 0 || entry >= _limit)
        {
            return entry;
        }
    }
    return std::nullopt;
}

// A position must name an entry of its table; out of range it moves to the nearest one.
int RepairPosition(std::optional<std::int32_t> _stored, std::size_t _tableSize, const char* _key,
                   std::vector<std::string>& _problems)
{
    // No problem is added for an absent position, since reading the record already reports missing
    // fields.
    if (!_stored)
    {
        return 0;
    }
    const int last = static_cast<int>(_tableSize) - 1;
    if (*_stored < 0 || *_stored > last)
    {
        // For a table of six, 9 becomes 5 and -2 becomes 0. An empty table makes last -1, so the
        // upper bound is raised to 0 to keep the clamp's bounds in order.
        const int nearest = std::clamp(*_stored, 0, std::max(last, 0));
        _problems.push_back(std::string("\"") + _key + "\" is " + std::to_string(*_stored) +
                            ", outside its table of " + std::to_string(_tableSize) + " (read as " +
                            std::to_string(nearest) + ")");
        return nearest;
    }
    return *_stored;
}

// Without an acquired-data manager the count is 0, which matches no milestone in NextRecipe;
// likewise the two event checks below report that nothing is due.
int PlayCount()
{
    return AcquiredDataManager::Instance != nullptr ? AcquiredDataManager::Instance->PlayCount() : 0;
}
bool IsRepayment100Event()
{
    return AcquiredDataManager::Instance != nullptr && AcquiredDataManager::Instance->IsRepayment100Event();
}
bool IsRepayment1000Event()
{
    return AcquiredDataManager::Instance != nullptr && AcquiredDataManager::Instance->IsRepayment1000Event();
}
}  // namespace

void TableDataManager::LoadData()
{
    SaveDataManager& save = SaveDataManager::Instance();
    const std::string stored = save.TableData();
    // Empty text stands for no record yet, so it is not treated as damage and nothing is logged.
    if (stored.empty())
    {
        m_IsFirstRecipeTableClear = false;
        m_RecipeIndexTable = Sequence(FIRST_RECIPE_TABLE_NUM, 0);
        m_HumanIndexTable = Shuffle(Sequence(HUMAN_TABLE_NUM, 0));
        m_NowRecipeIndex = 0;
        m_NowHumanIndex = 0;
        return;
    }
    std::vector<std::string> problems;
    ApplyStored(stored, problems);
    if (!problems.empty())
    {
        // The copy must be made before SaveData, which overwrites the same key with the repaired
        // tables.
        const std::optional<std::string> copy = save.KeepCorruptText(SaveDataManager::KEY_TABLE_DATA, stored);
        SaveData();
        // Logged after the save because the message reads the repaired record back from the store.
        engine::Log::Error(
            std::string("TableDataManager: the saved recipe and customer tables could not be used as "
                        "stored (") +
            RecordText::JoinProblems(problems) + "); " + RecordText::KeptUnder(copy) +
            " and play goes on with the repaired tables " + RecordText::ShownText(save.TableData()));
    }
}

void TableDataManager::ApplyStored(std::string_view _json, std::vector<std::string>& _problems)
{
    TableData::Stored stored = TableData::Read(_json, _problems);
    // This flag is settled first because it decides which table replaces an unusable recipe table
    // further down.
    m_IsFirstRecipeTableClear = stored.IsFirstRecipeTableClear.value_or(false);

    // Recipe indices are checked against the authored list once it is there.
    const int recipeLimit =
        m_RecipList.empty() ? std::numeric_limits<int>::max() : static_cast<int>(m_RecipList.size());
    // A missing table was reported during reading, so only an empty one or one with a bad index
    // adds a problem here.
    bool recipesUsable = stored.RecipeIndexTable.has_value();
    if (recipesUsable && stored.RecipeIndexTable->empty())
    {
        _problems.push_back("\"RecipeIndexTable\" is empty");
        recipesUsable = false;
    }
    else if (recipesUsable)
    {
        // One bad index rejects the whole table, and only the first is named in the problem.
        if (const auto outside = FirstOutside(*stored.RecipeIndexTable, recipeLimit))
        {
            _problems.push_back("\"RecipeIndexTable\" holds " + std::to_string(*outside) +
                                ", which is not a recipe (0.." + std::to_string(recipeLimit - 1) + ")");
            recipesUsable = false;
        }
    }
    if (recipesUsable)
    {
        m_RecipeIndexTable = std::move(*stored.RecipeIndexTable);
    }
    else if (!m_IsFirstRecipeTableClear)
    {
        m_RecipeIndexTable = Sequence(FIRST_RECIPE_TABLE_NUM, 0);
    }
    else
    {
        // What the game serves once the opening table has run out.
        const int base =
            static_cast<int>(m_RecipList.size()) - MULTI_COLOR_RECIP_NUM - COMPOSITE_CLEAM_RECIP_NUM;
        // With 27 recipes base is 15, giving 0 to 14 in random order. A list shorter than 12 would
        // make base negative; it is raised to 0 and the table is then empty.
        m_RecipeIndexTable = Shuffle(Sequence(std::max(base, 0), 0));
    }
    // The position is checked against the table now in place, which may be the replacement: a
    // stored 8 with the six-entry opening table becomes 5, while a stored 3 is kept.
    m_NowRecipeIndex =
        RepairPosition(stored.NowRecipeIndex, m_RecipeIndexTable.size(), "NowRecipeIndex", _problems);

    const int humanLimit = m_HumanList.empty() ? HUMAN_TABLE_NUM : static_cast<int>(m_HumanList.size());
    bool humansUsable = stored.HumanIndexTable.has_value();
    if (humansUsable && stored.HumanIndexTable->empty())
    {
        _problems.push_back("\"HumanIndexTable\" is empty");
        humansUsable = false;
    }
    else if (humansUsable)
    {
        if (const auto outside = FirstOutside(*stored.HumanIndexTable, humanLimit))
        {
            _problems.push_back("\"HumanIndexTable\" holds " + std::to_string(*outside) +
                                ", which is not a customer (0.." + std::to_string(humanLimit - 1) + ")");
            humansUsable = false;
        }
    }
    // The replacement uses indices 0 to 5 whatever the template list's length, which is why that
    // list needs at least six entries.
    m_HumanIndexTable =
        humansUsable ? std::move(*stored.HumanIndexTable) : Shuffle(Sequence(HUMAN_TABLE_NUM, 0));
    m_NowHumanIndex =
        RepairPosition(stored.NowHumanIndex, m_HumanIndexTable.size(), "NowHumanIndex", _problems);
}

// Tables, positions and flag go out as one text, so a stored position cannot be parted from the
// table it belongs to.
void TableDataManager::SaveData()
{
    TableData data;
    data.IsFirstRecipeTableClear = m_IsFirstRecipeTableClear;
    data.RecipeIndexTable = m_RecipeIndexTable;
    data.HumanIndexTable = m_HumanIndexTable;
    data.NowRecipeIndex = m_NowRecipeIndex;
    data.NowHumanIndex = m_NowHumanIndex;
    SaveDataManager::Instance().SetTableData(data.ToJson());
}

std::shared_ptr<MacaronData> TableDataManager::NowRecipe() const
{
    // The position is -1 between CreateRecipTable and the next advance, so it is checked before it
    // is used as an index.
    if (m_NowRecipeIndex < 0 || m_NowRecipeIndex >= static_cast<int>(m_RecipeIndexTable.size()))
    {
        return nullptr;
    }
    const std::int32_t recipe = m_RecipeIndexTable[static_cast<std::size_t>(m_NowRecipeIndex)];
    // The table may have been loaded before the recipe list was set, when its indices could not be
    // checked against the list.
    if (recipe < 0 || recipe >= static_cast<std::int32_t>(m_RecipList.size()))
    {
        return nullptr;
    }
    return m_RecipList[static_cast<std::size_t>(recipe)];
}

std::shared_ptr<MacaronData> TableDataManager::NextRecipe()
{
    const int allRecipes = static_cast<int>(m_RecipList.size());
    // The cases match exact counts, so this relies on one call per play: a second call at 20 would
    // rebuild the table and serve its first recipe again. Each new table leaves the position at
    // -1, and the advance below brings it to the first entry.
    switch (PlayCount())
    {
        case 20:
            m_RecipeIndexTable =
                CreateRecipTable(MULTI_COLOR_RECIP_NUM, MULTI_COLOR_RECIP_START_INDEX, false);
            break;
        case 26:
            // Serves the same six recipes as at 20, now shuffled. With one call per play, counts
            // 26 to 29 use four of them before the table for 30 takes over.
            m_RecipeIndexTable = CreateRecipTable(MULTI_COLOR_RECIP_NUM, MULTI_COLOR_RECIP_START_INDEX, true);
            break;
        case 30:
            m_RecipeIndexTable =
                CreateRecipTable(COMPOSITE_CLEAM_RECIP_NUM, COMPOSITE_CLEAM_RECIP_START_INDEX, false);
            break;
        case 36:
            m_RecipeIndexTable =
                CreateRecipTable(COMPOSITE_CLEAM_RECIP_NUM, COMPOSITE_CLEAM_RECIP_START_INDEX, true);
            break;
        case 40:
            // Covers the whole list, special recipes included. With the flag set, running out
            // reshuffles this full table instead of switching to the base recipes.
            m_RecipeIndexTable = CreateRecipTable(allRecipes, 0, true);
            m_IsFirstRecipeTableClear = true;
            break;
        default:
            break;
    }

    if (m_NowRecipeIndex + 1 < static_cast<int>(m_RecipeIndexTable.size()))
    {
        ++m_NowRecipeIndex;
    }
    else
    {
        // The opening table has run out, so the base recipes take over: 27 - 6 - 6 = 15, indices 0
        // to 14. The saved flag makes this switch happen only once.
        if (!m_IsFirstRecipeTableClear)
        {
            m_RecipeIndexTable =
                CreateRecipTable(allRecipes - MULTI_COLOR_RECIP_NUM - COMPOSITE_CLEAM_RECIP_NUM, 0, false);
            m_IsFirstRecipeTableClear = true;
        }
        // Shuffles both the new base table, which was requested in order for this reason, and a
        // table starting another round. The previous recipe is not considered, so it can come up
        // again at once.
        m_RecipeIndexTable = Shuffle(m_RecipeIndexTable);
        m_NowRecipeIndex = 0;
    }
    // Saved only when table, flag and position agree, so a restart resumes at the recipe being
    // returned.
    SaveData();
    return NowRecipe();
}

// Only the position member changes here; the caller must store the returned table and then
// advance, since NowRecipe gives nullptr while the position is -1.
std::vector<std::int32_t> TableDataManager::CreateRecipTable(int _num, int _startIndex, bool _isRandom)
{
    std::vector<std::int32_t> table = Sequence(_num, _startIndex);
    if (_isRandom)
    {
        table = Shuffle(table);
    }
    m_NowRecipeIndex = -1;
    return table;
}

// The input is left untouched and a new table is returned, so callers can assign the result back
// to the table they passed in. An empty table draws no random numbers.
std::vector<std::int32_t> TableDataManager::Shuffle(const std::vector<std::int32_t>& _table)
{
    engine::Random& random = GetWorld().GetRandom();
    std::vector<std::pair<std::array<std::uint8_t, 16>, std::int32_t>> keyed;
    keyed.reserve(_table.size());
    for (std::int32_t entry : _table)
    {
        keyed.emplace_back(random.NextBytes128(), entry);
    }
    // Only the keys are compared, byte by byte from the first. If entries 0, 1, 2 draw keys
    // starting 0x9a, 0x03, 0x51, the result is 1, 2, 0. Equal keys keep their earlier order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& _a, const auto& _b) { return _a.first < _b.first; });
    std::vector<std::int32_t> shuffled;
    shuffled.reserve(keyed.size());
    for (const auto& [key, entry] : keyed)
    {
        shuffled.push_back(entry);
    }
    return shuffled;
}

// A due event takes priority over the customer table, and the 100 event over the 1000 one. If the
// due partner is not in its list the result is nullptr, with no fallback to an ordinary customer.
engine::SceneObject* TableDataManager::NowHumanTemplate() const
{
    auto partner = [this](int _index) -> engine::SceneObject*
    {
        return _index < static_cast<int>(m_RepaymentEventHumanBaseList.size())
                   ? m_RepaymentEventHumanBaseList[static_cast<std::size_t>(_index)].Get()
                   : nullptr;
    };
    if (IsRepayment100Event())
    {
        return partner(REPAYMENT_100_HUMAN_INDEX);
    }
    if (IsRepayment1000Event())
    {
        return partner(REPAYMENT_1000_HUMAN_INDEX);
    }
    if (m_NowHumanIndex < 0 || m_NowHumanIndex >= static_cast<int>(m_HumanIndexTable.size()))
    {
        return nullptr;
    }
    const std::int32_t human = m_HumanIndexTable[static_cast<std::size_t>(m_NowHumanIndex)];
    return human >= 0 && human < static_cast<std::int32_t>(m_HumanList.size())
               ? m_HumanList[static_cast<std::size_t>(human)].Get()
               : nullptr;
}

// Every call makes another clone and moves nothing. A missing template and a failed clone both end
// in the same error line, which gives the customer position even while a partner is due.
Human* TableDataManager::CloneNowHuman(engine::Transform& _parent)
{
    engine::SceneObject* original = NowHumanTemplate();
    Human* human =
        original != nullptr ? SceneObjectExtension::CloneObject<Human>(*original, &_parent, "") : nullptr;
    if (human == nullptr)
    {
        engine::Log::Error("TableDataManager: no customer could be made for customer position " +
                           std::to_string(m_NowHumanIndex) + " (its template is missing or has no Human)");
    }
    return human;
}

Human* TableDataManager::CloneNextHuman(engine::Transform& _parent)
{
    // A due partner comes in the next customer's place: the customer order stays where it is.
    if (IsRepayment100Event() || IsRepayment1000Event())
    {
        // Nothing is saved on this path because no position or table has changed.
        return CloneNowHuman(_parent);
    }
    if (m_NowHumanIndex + 1 < static_cast<int>(m_HumanIndexTable.size()))
    {
        ++m_NowHumanIndex;
    }
    else
    {
        // The existing entries are reordered rather than rebuilt, so the same customers return
        // each round. The last one of the old order may also be the first of the new.
        m_HumanIndexTable = Shuffle(m_HumanIndexTable);
        m_NowHumanIndex = 0;
    }
    // The advance is saved before cloning, so it stands even if no customer can be made.
    SaveData();
    return CloneNowHuman(_parent);
}

}  // namespace game
