// UpgradeItem.
#include "game/progress/upgrade_item.h"

#include "game/progress/acquired_data_manager.h"

namespace game
{

// Without a progress manager the item counts as not owned, so the default object is switched on
// and the upgrade object off.
void UpgradeItem::CheckUpgrade(int /*_playCount*/)
{
    const bool owned = AcquiredDataManager::Instance != nullptr &&
                       AcquiredDataManager::Instance->IsUpgraded(m_AcquiredItemType);
    if (m_DefaultObject)
    {
        m_DefaultObject->SetActive(!owned);
    }
    if (m_UpgradeObject)
    {
        m_UpgradeObject->SetActive(owned);
    }
}

}  // namespace game
