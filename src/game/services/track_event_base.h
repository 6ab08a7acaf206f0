// TrackEventBase: one analytics tracker. The manager fans every report out to its trackers; each turns
// a report into events of its own SDK. The names below are the wire format the analytics service sees,
// spelled exactly so ("af_repayment_evemt" included).
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "game/services/ad_type.h"

namespace game
{

class TrackEventBase
{
public:
    static constexpr const char* EVENT_TITLE = "af_login";
    static constexpr const char* EVENT_FIRST_STARTUP = "af_registration_method";
    static constexpr const char* EVENT_AD_CLICK = "af_ad_click";
    static constexpr const char* EVENT_AD_VIEW = "af_ad_view";
    static constexpr const char* EVENT_REWARD = "af_reward";
    static constexpr const char* EVENT_INTERSTITIAL = "af_interstitial";
    static constexpr const char* EVENT_GET_REWARD = "af_get_reward";
    static constexpr const char* EVENT_COOKING_STEP = "af_cooking_step";
    static constexpr const char* EVENT_COOKING_COMPLETE = "af_cooking_complete";
    static constexpr const char* EVENT_UPGRADE = "af_upgrade";
    static constexpr const char* EVENT_REPAYMENT = "af_repayment_evemt";
    static constexpr const char* PARAM_REGISTRATION = "af_registration_method";
    static constexpr const char* PARAM_AD_PUSH_TYPE = "af_adrev_ad_push_type";
    static constexpr const char* PARAM_AD_LOOK_TYPE = "af_adrev_ad_look_type";
    static constexpr const char* PARAM_MENU_NAME = "af_menu_name";
    static constexpr const char* PARAM_STEP_NAME = "af_cooking_step";
    static constexpr const char* PARAM_RANK = "af_rank";
    static constexpr const char* PARAM_REWARD_TYPE = "af_reward_type";
    static constexpr const char* PARAM_UPGRADE_TYPE = "af_upgrade_type";
    static constexpr const char* PARAM_REPAYMENT_AMOUNT = "af_repayment_amount";
    static constexpr const char* PARAM_REPAYMENT_STEP = "af_repayment_step";
    static constexpr const char* FIRST_START_UP = "FirstStartUp";

    TrackEventBase() = default;
    virtual ~TrackEventBase();
    TrackEventBase(const TrackEventBase&) = delete;
    TrackEventBase& operator=(const TrackEventBase&) = delete;

    // A tracker sends nothing while this is false.
    bool Inited() const { return m_Inited->load(std::memory_order_acquire); }
    void SetInited(bool _inited) { m_Inited->store(_inited, std::memory_order_release); }

    virtual void Init(const std::string& _uuid) = 0;
    virtual void TrackEventTitle() = 0;
    virtual void TrackEventFirstAppStartUp() = 0;
    virtual void TrackEventAdClick(AD_TYPE _adtype, const std::string& _adTag) = 0;
    virtual void TrackEventAdView(AD_TYPE _adtype, const std::string& _adTag) = 0;
    virtual void TrackEventCookingStep(const std::string& _menuName, const std::string& _stepName) = 0;
    virtual void TrackEventCookingComplete(const std::string& _menuName, const std::string& _rank) = 0;
    virtual void TrackEventGetReward(const std::string& _menuName, const std::string& _stepName,
                                     const std::string& _rewardType) = 0;
    virtual void TrackEventUpgrade(const std::string& _upgradeType) = 0;
    virtual void TrackEventRepayment(const std::string& _amount, const std::string& _step) = 0;

protected:
    using InitedFlag = std::shared_ptr<std::atomic<bool>>;

    // The flag itself, for an SDK continuation that may run on another thread after this tracker is gone:
    // holding the flag (not the tracker) keeps that late write harmless.
    InitedFlag SharedInitedFlag() const { return m_Inited; }

private:
    InitedFlag m_Inited = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace game
