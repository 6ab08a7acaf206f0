/*
 * Offers up to two actions in exchange for a rewarded video. Show stores the actions, and the
 * buttons follow from those actions and from whether a video is ready, either at once or when the
 * ad manager reports a load. A push only requests the video; its close callback picks the stored
 * action and CloseRewardEvent runs it if the reward was earned. Hide drops both actions, so they
 * are valid only between a Show and the next Hide.
 */
#include "game/screens/reward_ui.h"

#include "game/cooking/cooking_step.h"
#include "game/flow/stage_manager.h"
#include "game/screens/screen_callback.h"
#include "game/services/ad_plugin_manager.h"
#include "game/services/ads_tag.h"
#include "game/services/analytics_plugin_manager.h"

namespace game
{

namespace
{
bool IsRewardVideoReady()
{
    return ADPluginManager::Instance != nullptr && ADPluginManager::Instance->IsRewardVideoReady();
}
}  // namespace

void RewardUI::Awake()
{
    SingleInstance::Awake();
    m_PanelGroup = GetSceneObject().GetComponent<engine::PanelGroup>();
}

void RewardUI::Start()
{
    if (ADPluginManager::Instance != nullptr)
    {
        // A handle, not the screen: the ad manager outlives the scene.
        engine::Ref<RewardUI> self(this);
        // The id is kept so that OnDestroy can take the listener off an ad manager that lives
        // longer than this panel.
        m_RewardReadyListener = ADPluginManager::Instance->onRewardVideoReadyEvent.AddListener(
            [self]
            {
                if (self)
                {
                    self->RewardEventReady();
                }
            });
    }
    SetButtonsActive(false, false);
    Hide();
}

void RewardUI::OnDestroy()
{
    // The ad manager may already have dropped it after a load, or be gone itself.
    if (m_RewardReadyListener != engine::Event<>::NO_LISTENER && ADPluginManager::Instance != nullptr)
    {
        ADPluginManager::Instance->onRewardVideoReadyEvent.RemoveListener(m_RewardReadyListener);
    }
    m_RewardReadyListener = engine::Event<>::NO_LISTENER;
    SingleInstance::OnDestroy();
}

void RewardUI::SetButtonsActive(bool _undo, bool _back)
{
    if (m_UndoRewardButton)
    {
        m_UndoRewardButton->SetActive(_undo);
    }
    if (m_BackRewardButton)
    {
        m_BackRewardButton->SetActive(_back);
    }
}

void RewardUI::UpdateButtons()
{
    const bool ready = IsRewardVideoReady();
    // An empty std::function converts to false, so a step that offers no undo or back leaves that
    // button off even with a video ready.
    SetButtonsActive(m_UndoRewardEvent && ready, m_BackRewardEvent && ready);
}

void RewardUI::Show(RewardEvent _undo, RewardEvent _back)
{
    m_UndoRewardEvent = std::move(_undo);
    m_BackRewardEvent = std::move(_back);
    // The actions must be stored first, because UpdateButtons reads them to decide which buttons
    // to show.
    UpdateButtons();
    if (m_PanelGroup)
    {
        m_PanelGroup->SetAlpha(1.0f);
        m_PanelGroup->SetBlocksInput(true);
    }
}

void RewardUI::Hide()
{
    // If a video closes after this and no new Show has come, its callback finds an empty action:
    // the reward is still tracked, but nothing runs.
    m_UndoRewardEvent = nullptr;
    m_BackRewardEvent = nullptr;
    SetButtonsActive(false, false);
    if (m_PanelGroup)
    {
        m_PanelGroup->SetAlpha(0.0f);
        m_PanelGroup->SetBlocksInput(false);
    }
}

void RewardUI::RewardEventReady()
{
    // The event can also arrive while the panel is hidden, and then the buttons must stay off. The
    // next Show checks readiness for itself.
    if (IsRewardVideoReady() && IsShow())
    {
        SetButtonsActive(static_cast<bool>(m_UndoRewardEvent), static_cast<bool>(m_BackRewardEvent));
    }
}

void RewardUI::PushUndoReward()
{
    if (!IsShow() || ADPluginManager::Instance == nullptr)
    {
        return;
    }
    // The receive callback is left empty because the reward is handled once the video closes. If
    // the video fails to display, the close callback is not called and the panel stays as it is.
    ADPluginManager::Instance->ShowRewardVideo(AdsTag::REWARD_UNDO, nullptr,
                                               ScreenCallback(*this, &RewardUI::CloseUndoRewardEvent));
}

void RewardUI::PushBackReward()
{
    if (!IsShow() || ADPluginManager::Instance == nullptr)
    {
        return;
    }
    ADPluginManager::Instance->ShowRewardVideo(AdsTag::REWARD_BACK_UNIT, nullptr,
                                               ScreenCallback(*this, &RewardUI::CloseBackRewardEvent));
}

void RewardUI::CloseUndoRewardEvent(const std::string& _tag)
{
    // A copy: the action may hide or re-show this panel, which replaces the stored one.
    const RewardEvent action = m_UndoRewardEvent;
    CloseRewardEvent(_tag, action);
}

void RewardUI::CloseBackRewardEvent(const std::string& _tag)
{
    const RewardEvent action = m_BackRewardEvent;
    CloseRewardEvent(_tag, action);
}

void RewardUI::CloseRewardEvent(const std::string& _tag, const RewardEvent& _action)
{
    if (ADPluginManager::Instance != nullptr && ADPluginManager::Instance->IsGetReward())
    {
        const StageManager* stage = StageManager::Instance;
        // Without a stage or an order the event is still sent, with an empty menu name, so a
        // missing order does not cost the player the action.
        const std::string menuName =
            stage != nullptr && stage->OrderData() != nullptr ? stage->OrderName() : std::string();
        const COOKING_STEP step = stage != nullptr ? stage->GetNowCookingStep() : COOKING_STEP::NONE;
        AnalyticsPluginManager::Instance(GetWorld())
            .TrackEventGetReward(menuName, std::string(CookingStepName(step)), _tag);
        if (_action)
        {
            _action(_tag);
        }
    }
    // Reached with or without a reward, so a video closed early also uses up the offer.
    SetButtonsActive(false, false);
}

}  // namespace game
