// ADPluginManager: the game's only door to the ad-mediation SDK. It initialises the SDK once, keeps one
// interstitial and one rewarded video loaded (reloading after every show, retrying failed loads every
// 3 seconds), shows them under a tag naming the place in the game, and reports back through the
// requester's callbacks. Clicks and displays are published as events for analytics.
//
// One manager lives for the whole run: the first one registers itself as Instance and moves to the
// persistent scene; one created later (the next scene's copy) removes its own object.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/single_instance.h"
#include "engine/ui/event.h"
#include "game/services/ads_event.h"

namespace sdk
{
class AdMediationSdk;
struct AdReward;
struct SdkConfiguration;
}  // namespace sdk

namespace game
{

class ADPluginManager : public engine::SingleInstance<ADPluginManager>
{
public:
    // Receives the tag of the request.
    using AdCallback = std::function<void(const std::string&)>;
    using InitedCallback = std::function<void()>;

    static constexpr float LOAD_RETRY_SECONDS = 3.0f;
    // Operation names of the delayed load retries.
    static constexpr const char* LOAD_INTERSTITIAL_OPERATION = "LoadInterstitial";
    static constexpr const char* LOAD_REWARDED_AD_OPERATION = "LoadRewardedAd";

    // Build settings: 16 lower-case hexadecimal digits each; an empty id leaves that ad kind unused.
    const std::string INTERSTAIYIAL_AD_UNIT_ID;
    const std::string REWARD_AD_UNIT_ID;

    // Raised before the first frame; its listeners are authored.
    engine::Event<> onAutoInitBeforeEvent;
    AdsEvent onAdsClickEvent;
    AdsEvent onAdsShowEvent;
    // Raised at the first interstitial load only, then dropped (null).
    std::unique_ptr<engine::Event<>> onInterstitialVideoReadyEvent;
    // Raised at every rewarded load, then emptied of its run-time listeners.
    engine::Event<> onRewardVideoReadyEvent;

    // _sdk is borrowed and must outlive the manager; null uses the world's LocalAdNetwork.
    ADPluginManager(std::string _sdkKey, std::string _interstitialAdUnitId, std::string _rewardAdUnitId,
                    sdk::AdMediationSdk* _sdk = nullptr);
    ~ADPluginManager() override;

    // _initedEvent runs once the SDK has initialised and both ad kinds are set up; nothing happens (and
    // it never runs) when the manager is already initialised.
    void InitalizeAdManager(InitedCallback _initedEvent);

    // True: the SDK was asked to show an interstitial. False: nothing is shown and _closeEvent (when
    // given) has already run with _tag.
    bool ShowVideo(const std::string& _tag, AdCallback _closeEvent);
    // As ShowVideo; when the close callback runs, IsGetReward tells whether the reward was granted.
    bool ShowRewardVideo(const std::string& _tag, AdCallback _receiveEvent, AdCallback _closeEvent);
    bool IsVideoReady() const;
    bool IsRewardVideoReady() const;

    void LoadInterstitial();
    void LoadRewardedAd();
    // Clears the three callback slots.
    void ResetCallBacks();
    // Switches all advertising off: IsInited reads false and every request fails at once.
    void NotUseAD() { m_IsUseAd = false; }

    // IsUseAd and the SDK reports that it is initialised.
    bool IsInited() const;
    // True once the SDK granted the reward of the current rewarded show; cleared by every rewarded
    // request made while initialised.
    bool IsGetReward() const { return m_IsGetReward; }
    // The tag of the latest show request made while initialised.
    const std::string& ShowingAdsTag() const { return m_ShowingAdsTag; }
    bool IsUseAd() const { return m_IsUseAd; }
    // From a show request until the video is dismissed or fails to display.
    bool IsShowInterstitialVideo() const { return m_IsShowInterstitialVideo; }
    bool IsShowRewardVideo() const { return m_IsShowRewardVideo; }

    sdk::AdMediationSdk& Sdk() const { return *m_Sdk; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    void OnAttached() override;

private:
    void OnSdkInitialized(const sdk::SdkConfiguration& _configuration);
    void InitializeInterstitialAds();
    void InitializeRewardedAds();

    void OnInterstitialLoadedEvent(const std::string& _adUnitId);
    void OnInterstitialFailedEvent(const std::string& _adUnitId, int _errorCode);
    void OnInterstitialDisplayedEvent(const std::string& _adUnitId);
    void OnInterstitialFailedToDisplayEvent(const std::string& _adUnitId, int _errorCode);
    void OnInterstitialDismissedEvent(const std::string& _adUnitId);
    void OnInterstitialClickedEvent(const std::string& _adUnitId);

    void OnRewardedAdLoadedEvent(const std::string& _adUnitId);
    void OnRewardedAdFailedEvent(const std::string& _adUnitId, int _errorCode);
    void OnRewardedAdFailedToDisplayEvent(const std::string& _adUnitId, int _errorCode);
    void OnRewardedAdDisplayedEvent(const std::string& _adUnitId);
    void OnRewardedAdClickedEvent(const std::string& _adUnitId);
    void OnRewardedAdDismissedEvent(const std::string& _adUnitId);
    void OnRewardedAdReceivedRewardEvent(const std::string& _adUnitId, const sdk::AdReward& _reward);

    // Removes every listener this manager added to the SDK, so the SDK never calls a dead manager.
    void UnsubscribeAll();

    AdCallback m_CloseVideoEvent;
    AdCallback m_ReceiveRewardEvent;
    AdCallback m_CloseRewardEvent;
    bool m_IsGetReward = false;
    std::string m_ShowingAdsTag;
    bool m_IsUseAd = true;
    bool m_IsShowInterstitialVideo = false;
    bool m_IsShowRewardVideo = false;

    // A secret: handed to the SDK, never logged.
    std::string m_SdkKey;
    sdk::AdMediationSdk* m_Sdk = nullptr;
    // Callbacks of InitalizeAdManager calls made before the SDK reported back.
    std::vector<InitedCallback> m_InitedEvents;
    bool m_IsListeningForInit = false;
    bool m_IsInterstitialSetUp = false;
    bool m_IsRewardedSetUp = false;
    std::vector<std::function<void()>> m_Unsubscribes;
};

}  // namespace game
