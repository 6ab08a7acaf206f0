/*
 * Runs the bonus window from opening to payout. Show fills in and opens the window only for an
 * upgrade flagged for a bonus, and from then on m_IsOpen gates both ways out. PushClose pays at
 * once, while PushReward starts a video whose close callback pays the larger sum if the reward was
 * earned. Both end in Finish, which books the cash, closes the window and restarts the stage flow.
 */
#include "game/screens/bonus_ui.h"

#include "game/cooking/cooking_step.h"
#include "game/flow/stage_manager.h"
#include "game/progress/acquired_data_manager.h"
#include "game/screens/sales_amount_ui.h"
#include "game/screens/screen_callback.h"
#include "game/services/ad_plugin_manager.h"
#include "game/services/ads_tag.h"
#include "game/services/analytics_plugin_manager.h"

namespace game
{

void BonusUI::Awake()
{
    SingleInstance::Awake();
    m_Animator = GetSceneObject().GetComponent<engine::Animator>();
}

void BonusUI::Start()
{
    Hide();
}

bool BonusUI::Show()
{
    const bool ready =
        ADPluginManager::Instance != nullptr && ADPluginManager::Instance->IsRewardVideoReady();
    // With no video ready the button is hidden, which leaves PushClose as the way out.
    if (m_RewardButton)
    {
        m_RewardButton->SetActive(ready);
    }
    const UpgradeData* upgrade =
        AcquiredDataManager::Instance != nullptr ? AcquiredDataManager::Instance->GetUpgradeData() : nullptr;
    if (upgrade == nullptr || !upgrade->IsShowBonusWindow)
    {
        return false;
    }
    if (m_GetItemImage)
    {
        m_GetItemImage->SetSprite(upgrade->Image);
        m_GetItemImage->SetNativeSize();
    }
    if (m_Animator)
    {
        m_Animator->SetBool(IS_SHOW_PARAMETER, true);
    }
    m_IsOpen = true;
    return true;
}

void BonusUI::Hide()
{
    m_IsOpen = false;
    if (m_Animator)
    {
        m_Animator->SetBool(IS_SHOW_PARAMETER, false);
    }
}

void BonusUI::PushReward()
{
    if (!m_IsOpen || ADPluginManager::Instance == nullptr)
    {
        return;
    }
    ADPluginManager::Instance->ShowRewardVideo(AdsTag::REWARD_GET_BONUS, nullptr,
                                               ScreenCallback(*this, &BonusUI::CloseRewardEvent));
}

void BonusUI::CloseRewardEvent(const std::string& _tag)
{
    // A video closed without earning the reward returns here with the window still open, so the
    // player can try again or close for the plain bonus.
    if (!m_IsOpen || ADPluginManager::Instance == nullptr || !ADPluginManager::Instance->IsGetReward())
    {
        return;
    }
    const StageManager* stage = StageManager::Instance;
    const std::string menuName =
        stage != nullptr && stage->OrderData() != nullptr ? stage->OrderName() : std::string();
    const COOKING_STEP step = stage != nullptr ? stage->GetNowCookingStep() : COOKING_STEP::NONE;
    AnalyticsPluginManager::Instance(GetWorld())
        .TrackEventGetReward(menuName, std::string(CookingStepName(step)), _tag);
    // 80 + 30 = 110, in place of the plain 80.
    Finish(BONUS_CASH + REWARD_BONUS_CASH);
}

void BonusUI::PushClose()
{
    if (!m_IsOpen)
    {
        return;
    }
    Finish(BONUS_CASH);
}

void BonusUI::Finish(int _cash)
{
    if (AcquiredDataManager::Instance != nullptr)
    {
        AcquiredDataManager::Instance->AddSales(_cash);
    }
    if (SalesAmountUI::Instance != nullptr)
    {
        SalesAmountUI::Instance->StartAdd();
    }
    // Clears m_IsOpen before the restart, so a late tap or video callback finds the window closed
    // and pays nothing.
    Hide();
    if (StageManager::Instance != nullptr)
    {
        StageManager::Instance->RestartInit();
    }
}

}  // namespace game
