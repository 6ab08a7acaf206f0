/*
 * Reports the upgrade that the progress manager returns and, unless the bonus window presents it,
 * opens the upgrade window with its picture. Awake has to fetch the animator first, since Show and
 * Hide open and close the window through its bool. Without an upgrade, Show does nothing.
 */
#include "game/screens/get_window_ui.h"

#include <string>

#include "game/progress/acquired_data_manager.h"
#include "game/progress/acquired_item.h"
#include "game/services/analytics_plugin_manager.h"

namespace game
{

void GetWindowUI::Awake()
{
    SingleInstance::Awake();
    m_Animator = GetSceneObject().GetComponent<engine::Animator>();
}

void GetWindowUI::Show()
{
    const UpgradeData* upgrade =
        AcquiredDataManager::Instance != nullptr ? AcquiredDataManager::Instance->GetUpgradeData() : nullptr;
    if (upgrade == nullptr)
    {
        return;
    }
    // Reported for every unlocked upgrade, the bonus window's ones included.
    AnalyticsPluginManager::Instance(GetWorld())
        .TrackEventUpgrade(std::string(AcquiredItemName(upgrade->ItemType)));
    // Tested after the report; returning earlier would lose the event for bonus upgrades.
    if (upgrade->IsShowBonusWindow)
    {
        return;
    }
    if (m_ItemImage)
    {
        m_ItemImage->SetSprite(upgrade->Image);
        m_ItemImage->SetNativeSize();
    }
    if (m_Animator)
    {
        m_Animator->SetBool(IS_SHOW_PARAMETER, true);
    }
}

void GetWindowUI::Hide()
{
    if (m_Animator)
    {
        m_Animator->SetBool(IS_SHOW_PARAMETER, false);
    }
}

}  // namespace game
