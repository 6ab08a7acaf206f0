// TableDataManager: which recipe the next order uses and which customer walks in next, kept
// across launches. The recipe table follows a fixed progression by play count; the customer table
// is a shuffled order of six templates, reshuffled whenever it runs out; while a repayment event
// is due its partner takes the next customer's place. Every advance is saved at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/single_instance.h"
#include "engine/core/transform.h"
#include "game/foundation/macaron_data.h"

namespace game
{

class Human;

class TableDataManager : public engine::SingleInstance<TableDataManager>
{
public:
    static constexpr int REPAYMENT_100_HUMAN_INDEX = 0;
    static constexpr int REPAYMENT_1000_HUMAN_INDEX = 1;
    static constexpr int MULTI_COLOR_RECIP_START_INDEX = 15;
    static constexpr int MULTI_COLOR_RECIP_NUM = 6;
    static constexpr int COMPOSITE_CLEAM_RECIP_START_INDEX = 21;
    static constexpr int COMPOSITE_CLEAM_RECIP_NUM = 6;
    // The customer table always holds the template indices 0..5.
    static constexpr int HUMAN_TABLE_NUM = 6;
    // The recipes of the opening table, served in order.
    static constexpr int FIRST_RECIPE_TABLE_NUM = 6;

    // The authored recipe list: base recipes first, the multi-colour ones at 15..20, the
    // composite-cream ones at 21..26.
    void SetRecipeList(std::vector<std::shared_ptr<MacaronData>> _recipes)
    {
        m_RecipList = std::move(_recipes);
    }
    const std::vector<std::shared_ptr<MacaronData>>& RecipeList() const { return m_RecipList; }
    // Customer templates, each carrying a Human; at least six.
    void SetHumanList(std::vector<engine::Ref<engine::SceneObject>> _templates)
    {
        m_HumanList = std::move(_templates);
    }
    // The partners of the debt-of-100 and debt-of-1000 events, at the two indices above.
    void SetRepaymentEventHumanBaseList(std::vector<engine::Ref<engine::SceneObject>> _templates)
    {
        m_RepaymentEventHumanBaseList = std::move(_templates);
    }

    // Loads the tables from the store, or builds the opening tables (written with the first advance).
    // A stored record the game cannot use is kept under "Key_TableData.corrupt", logged, repaired
    // and written back.
    void LoadData();
    void SaveData();

    // The current order's recipe; nullptr only when the authored list lacks it.
    std::shared_ptr<MacaronData> NowRecipe() const;
    // Advances to the next recipe (the play count already includes the play just shown), saves.
    std::shared_ptr<MacaronData> NextRecipe();
    // _num recipes from _startIndex, shuffled when asked; the position restarts before the first.
    std::vector<std::int32_t> CreateRecipTable(int _num, int _startIndex, bool _isRandom);

    // The current customer (or the due partner), cloned under _parent; nullptr when the template is missing.
    Human* CloneNowHuman(engine::Transform& _parent);
    // Advances to the next customer unless a partner is due, saves, and clones it.
    Human* CloneNextHuman(engine::Transform& _parent);

    bool IsFirstRecipeTableClear() const { return m_IsFirstRecipeTableClear; }
    const std::vector<std::int32_t>& RecipeIndexTable() const { return m_RecipeIndexTable; }
    const std::vector<std::int32_t>& HumanIndexTable() const { return m_HumanIndexTable; }
    int NowRecipeIndex() const { return m_NowRecipeIndex; }
    int NowHumanIndex() const { return m_NowHumanIndex; }

private:
    // A new array with the entries in a uniformly random order: each gets a fresh random
    // 128-bit key and the entries are sorted by their keys.
    std::vector<std::int32_t> Shuffle(const std::vector<std::int32_t>& _table);
    // Applies a stored record, repairing what cannot be used; the problems found are added.
    void ApplyStored(std::string_view _json, std::vector<std::string>& _problems);
    engine::SceneObject* NowHumanTemplate() const;

    std::vector<std::shared_ptr<MacaronData>> m_RecipList;
    std::vector<engine::Ref<engine::SceneObject>> m_HumanList;
    std::vector<engine::Ref<engine::SceneObject>> m_RepaymentEventHumanBaseList;
    bool m_IsFirstRecipeTableClear = false;
    std::vector<std::int32_t> m_RecipeIndexTable;
    std::vector<std::int32_t> m_HumanIndexTable;
    int m_NowRecipeIndex = 0;
    int m_NowHumanIndex = 0;
};

}  // namespace game
