// TrackEventStatra over sdk::AnalyticsSdk.
#include "game/services/track_event_statra.h"

#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "sdk/analytics/analytics_sdk.h"

namespace game
{

// Passes the game's reports on to a shared analytics SDK object. Init has to come first: it hands
// over the user id, starts the dependency check and raises the ready flag kept by the base class.
// Each report method then asks CanSend, returns silently on a no, and otherwise writes a debug
// line and calls LogEvent straight away. Nothing is queued here, so a report made before Init is
// dropped, not sent later.
TrackEventStatra::TrackEventStatra(std::shared_ptr<sdk::AnalyticsSdk> _sdk) : m_Sdk(std::move(_sdk)) {}

TrackEventStatra::~TrackEventStatra() = default;

void TrackEventStatra::Init(const std::string& _uuid)
{
    engine::Log::Debug("TrackEventStatra Init()");
    // Returning here leaves the ready flag alone, so later reports are dropped without a line of
    // their own.
    if (m_Sdk == nullptr)
    {
        engine::Log::Error("TrackEventStatra: no analytics SDK is installed; analytics events are not sent");
        engine::Log::Debug("TrackEventStatra Init() End");
        return;
    }
    // The id is set before the check starts, so it is in place when the continuation turns
    // collection on.
    m_Sdk->SetUserId(_uuid);
    // The SDK runs its own continuation, so it is alive while the continuation runs; the tracker may not
    // be, hence the shared flag instead of this.
    m_Sdk->CheckAndFixDependencies(
        [sdk = m_Sdk.get(), inited = SharedInitedFlag()](sdk::DependencyStatus _status)
        {
            // A failed check does not lower the ready flag: reports still go to LogEvent, and just
            // the collection and timeout settings are skipped.
            if (_status != sdk::DependencyStatus::AVAILABLE)
            {
                engine::Log::Error(std::string("Could not resolve all Statra dependencies: ") +
                                   sdk::DependencyStatusName(_status));
                return;
            }
            sdk->SetAnalyticsCollectionEnabled(true);
            sdk->SetSessionTimeoutDuration(SESSION_TIMEOUT);
            // Release ordering makes the writes before this store visible to a thread that reads
            // the flag with acquire ordering.
            inited->store(true, std::memory_order_release);
        });
    // Ready without waiting for the check: reports made before it completes are sent, not lost.
    SetInited(true);
    engine::Log::Debug("TrackEventStatra Init() End");
}

bool TrackEventStatra::CanSend() const
{
    // The pointer test keeps the report methods from calling through null, whatever the flag says.
    return Inited() && m_Sdk != nullptr;
}

void TrackEventStatra::TrackEventTitle()
{
    if (!CanSend())
    {
        return;
    }
    engine::Log::Debug("Statra_TrackEventTitle");
    m_Sdk->LogEvent(EVENT_TITLE);
}

void TrackEventStatra::TrackEventFirstAppStartUp()
{
    if (!CanSend())
    {
        return;
    }
    engine::Log::Debug("Statra_TrackEventFirstAppStartUp");
    // Nothing here remembers an earlier call, so a second call sends a second event; reporting the
    // first start just once is up to the caller.
    m_Sdk->LogEvent(EVENT_FIRST_STARTUP, PARAM_REGISTRATION, std::string(FIRST_START_UP));
}

// The ad type is ignored: a click sends one event for any format, told apart by the tag alone.
void TrackEventStatra::TrackEventAdClick(AD_TYPE /*_adtype*/, const std::string& _adTag)
{
    if (!CanSend())
    {
        return;
    }
    engine::Log::Debug("Statra_TrackEventAdClick : " + _adTag);
    m_Sdk->LogEvent(EVENT_AD_CLICK, PARAM_AD_PUSH_TYPE, _adTag);
}

void TrackEventStatra::TrackEventAdView(AD_TYPE _adtype, const std::string& _adTag)
{
    if (!CanSend())
    {
        return;
    }
    engine::Log::Debug("Statra_TrackEventAdView : " + _adTag);
    // The general event goes out first for every format; a REWARD view thus sends EVENT_AD_VIEW
    // and then EVENT_REWARD, while a BANNER view sends just the first.
    m_Sdk->LogEvent(EVENT_AD_VIEW, PARAM_AD_LOOK_TYPE, _adTag);
    switch (_adtype)
    {
        case AD_TYPE::REWARD:
            engine::Log::Debug("Statra_RewardVideo_View");
            m_Sdk->LogEvent(EVENT_REWARD);
            break;
        case AD_TYPE::INTERSTITIAL:
            engine::Log::Debug("Statra_InterstitialVideo_View");
            m_Sdk->LogEvent(EVENT_INTERSTITIAL);
            break;
        case AD_TYPE::BANNER:
            break;
    }
}

void TrackEventStatra::TrackEventCookingStep(const std::string& _menuName, const std::string& _stepName)
{
    if (!CanSend())
    {
        return;
    }
    engine::Log::Debug("Statra_TrackEventCookingStep MenuName: " + _menuName + " StepID:" + _stepName);
    // Both values travel as parameters of one event, so the step stays tied to its menu.
    m_Sdk->LogEvent(EVENT_COOKING_STEP, {{PARAM_MENU_NAME, _menuName}, {PARAM_STEP_NAME, _stepName}});
}

void TrackEventStatra::TrackEventCookingComplete(const std::string& _menuName, const std::string& _rank)
{
    if (!CanSend())
    {
        return;
    }
    engine::Log::Debug("Statra_TrackEventCookingComplete MenuName: " + _menuName + " Rank:" + _rank);
    m_Sdk->LogEvent(EVENT_COOKING_COMPLETE, {{PARAM_MENU_NAME, _menuName}, {PARAM_RANK, _rank}});
}

void TrackEventStatra::TrackEventGetReward(const std::string& _menuName, const std::string& _stepName,
                                           const std::string& _rewardType)
{
    if (!CanSend())
    {
        return;
    }
    engine::Log::Debug("Statra_TrackEventGetReward MenuName: " + _menuName + " Step:" + _stepName +
                       " RewardType:" + _rewardType);
    m_Sdk->LogEvent(
        EVENT_GET_REWARD,
        {{PARAM_MENU_NAME, _menuName}, {PARAM_STEP_NAME, _stepName}, {PARAM_REWARD_TYPE, _rewardType}});
}

void TrackEventStatra::TrackEventUpgrade(const std::string& _upgradeType)
{
    if (!CanSend())
    {
        return;
    }
    engine::Log::Debug("Statra_TrackEventUpgrade UpgradeType: " + _upgradeType);
    m_Sdk->LogEvent(EVENT_UPGRADE, PARAM_UPGRADE_TYPE, _upgradeType);
}

void TrackEventStatra::TrackEventRepayment(const std::string& _amount, const std::string& _step)
{
    if (!CanSend())
    {
        return;
    }
    engine::Log::Debug("Statra_TrackEventRepaymentEvent Amount:" + _amount + " Step: " + _step);
    // Amount and step are forwarded as the text received, with no parsing or range check.
    m_Sdk->LogEvent(EVENT_REPAYMENT, {{PARAM_REPAYMENT_AMOUNT, _amount}, {PARAM_REPAYMENT_STEP, _step}});
}

}  // namespace game
