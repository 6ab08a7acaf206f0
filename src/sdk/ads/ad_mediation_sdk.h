// AdMediationSdk: what the game asks of an ad-mediation SDK: initialise with a key, load one interstitial
// and one rewarded video per ad unit, ask whether they are ready, and show them under a placement name.
//
// Every outcome comes back later through the events below, always on the frame-loop thread and never
// from inside the call that caused it, so a listener may call the SDK again (a reload on hide, say).
// Listeners are added with AddListener; any number may listen.
//
// Per show, in order: displayed (or display failed, and nothing more), any number of clicks, for a
// rewarded video watched to the end reward received, then hidden. A shown advertisement is used up:
// the unit is not ready again until a new load succeeds.
#pragma once

#include <string>

#include "engine/ui/event.h"
#include "sdk/ads/ad_error.h"
#include "sdk/ads/ad_info.h"
#include "sdk/ads/ad_reward.h"
#include "sdk/ads/sdk_configuration.h"

namespace sdk
{

class AdMediationSdk
{
public:
    // (ad unit id, ad)
    using AdEvent = engine::Event<const std::string&, const AdInfo&>;
    // (ad unit id, error)
    using LoadFailedEvent = engine::Event<const std::string&, const AdError&>;
    // (ad unit id, error, ad)
    using DisplayFailedEvent = engine::Event<const std::string&, const AdError&, const AdInfo&>;
    // (ad unit id, reward, ad)
    using RewardEvent = engine::Event<const std::string&, const AdReward&, const AdInfo&>;
    using InitializedEvent = engine::Event<const SdkConfiguration&>;

    struct InterstitialEvents
    {
        AdEvent loaded;
        LoadFailedEvent loadFailed;
        AdEvent displayed;
        DisplayFailedEvent displayFailed;
        AdEvent hidden;
        AdEvent clicked;
    };

    struct RewardedEvents
    {
        AdEvent loaded;
        LoadFailedEvent loadFailed;
        AdEvent displayed;
        DisplayFailedEvent displayFailed;
        AdEvent hidden;
        AdEvent clicked;
        RewardEvent rewardReceived;
    };

    AdMediationSdk() = default;
    virtual ~AdMediationSdk() = default;
    AdMediationSdk(const AdMediationSdk&) = delete;
    AdMediationSdk& operator=(const AdMediationSdk&) = delete;

    // Raised once, when initialisation has completed.
    InitializedEvent& SdkInitialized() { return m_SdkInitialized; }
    InterstitialEvents& Interstitial() { return m_Interstitial; }
    RewardedEvents& Rewarded() { return m_Rewarded; }

    // Handed over before InitializeSdk.
    virtual void SetSdkKey(std::string _key) = 0;
    // Starts initialisation (the SDK is not told about ad units up front).
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    // Starts loading one advertisement; the outcome comes as loaded or load failed.
    virtual void LoadInterstitial(const std::string& _adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& _adUnitId) const = 0;
    // The outcome comes as displayed or display failed, and later hidden.
    virtual void ShowInterstitial(const std::string& _adUnitId, const std::string& _placement) = 0;

    virtual void LoadRewardedAd(const std::string& _adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& _adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& _adUnitId, const std::string& _placement) = 0;

private:
    InitializedEvent m_SdkInitialized;
    InterstitialEvents m_Interstitial;
    RewardedEvents m_Rewarded;
};

}  // namespace sdk
