// TableDataManager: hands out the current order's recipe and advances to the next one.
// Until the saved recipe and customer tables arrive, the recipes simply go round in list order.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/single_instance.h"
#include "game/foundation/macaron_data.h"

namespace game
{

class TableDataManager : public engine::SingleInstance<TableDataManager>
{
public:
    void SetRecipeList(std::vector<std::shared_ptr<MacaronData>> _recipes) { m_RecipList = std::move(_recipes); }

    void LoadData() { m_NowRecipeIndex = 0; }
    // The recipe of the current order, or nullptr when there are no recipes.
    std::shared_ptr<MacaronData> NowRecipe() const
    {
        if (m_RecipList.empty())
        {
            return nullptr;
        }
        return m_RecipList[static_cast<std::size_t>(m_NowRecipeIndex) % m_RecipList.size()];
    }
    void NextRecipe() { ++m_NowRecipeIndex; }
    int NowRecipeIndex() const { return m_NowRecipeIndex; }

private:
    std::vector<std::shared_ptr<MacaronData>> m_RecipList;
    int m_NowRecipeIndex = 0;
};

}  // namespace game
