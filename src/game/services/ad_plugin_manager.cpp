// ADPluginManager over the ad-mediation SDK: initialisation, loads and their retries, show requests and
// the SDK's callbacks.
#include "game/services/ad_plugin_manager.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "sdk/ads/ad_mediation_sdk.h"
#include "sdk/ads/local_ad_network.h"

namespace game
{

namespace
{

// Adds the listener and remembers how to take it off again.
template <class EventType, class Listener>
void Listen(EventType& _event, Listener&& _listener, std::vector<std::function<void()>>& _unsubscribes)
{
    // The stored closure holds a reference to the event, so the event must still exist when
    // UnsubscribeAll runs. The id is captured by value and identifies just this listener.
    const engine::ListenerId id = _event.AddListener(std::forward<Listener>(_listener));
    _unsubscribes.push_back([&_event, id] { _event.RemoveListener(id); });
}

// Takes the callback out of its slot before calling it, so a callback that makes a new request keeps
// the callbacks of that request (and is not destroyed while it runs).
void CallAndClear(ADPluginManager::AdCallback& _slot, const std::string& _tag)
{
    ADPluginManager::AdCallback callback = std::exchange(_slot, nullptr);
    if (callback)
    {
        callback(_tag);
    }
}

}  // namespace

ADPluginManager::ADPluginManager(std::string _sdkKey, std::string _interstitialAdUnitId,
                                 std::string _rewardAdUnitId, sdk::AdMediationSdk* _sdk)
    : INTERSTAIYIAL_AD_UNIT_ID(std::move(_interstitialAdUnitId)),
      REWARD_AD_UNIT_ID(std::move(_rewardAdUnitId)),
      onInterstitialVideoReadyEvent(std::make_unique<engine::Event<>>()),
      m_SdkKey(std::move(_sdkKey)),
      m_Sdk(_sdk)
{
    // Registers both loads under a name, so that the failure handlers can schedule a delayed retry
    // with Invoke.
    RegisterOperation(LOAD_INTERSTITIAL_OPERATION, [this] { LoadInterstitial(); });
    RegisterOperation(LOAD_REWARDED_AD_OPERATION, [this] { LoadRewardedAd(); });
}

ADPluginManager::~ADPluginManager() = default;

void ADPluginManager::OnAttached()
{
    // An SDK passed to the constructor is kept, and otherwise the world's local ad network is
    // used. The other methods use m_Sdk without a null test, so it has to be set before any of
    // them runs.
    if (m_Sdk == nullptr)
    {
        m_Sdk = &sdk::LocalAdNetwork::For(GetWorld());
    }
}

void ADPluginManager::Awake()
{
    // A second manager, for example from a scene loaded again, removes its own object and returns
    // before the base Awake, so the first one stays registered with its callbacks and loaded ads.
    if (Instance != nullptr && Instance != this)
    {
        GetSceneObject().Destroy();
        return;
    }
    SingleInstance::Awake();
    // Ads and their callbacks can span a scene change, so the object has to survive scene loads.
    GetWorld().DontDestroyOnLoad(GetSceneObject());
}

void ADPluginManager::Start()
{
    // A duplicate waiting for its removal at the end of the frame stays silent.
    if (Instance != this)
    {
        return;
    }
    // Start does not initialise the SDK itself: it only raises this event, and the SDK starts when
    // InitalizeAdManager is called.
    onAutoInitBeforeEvent.Invoke();
}

void ADPluginManager::OnDestroy()
{
    // The SDK listeners capture this object, so they have to come off before it goes away. A
    // duplicate manager has an empty list here.
    UnsubscribeAll();
    SingleInstance::OnDestroy();
}

void ADPluginManager::UnsubscribeAll()
{
    for (const std::function<void()>& unsubscribe : m_Unsubscribes)
    {
        unsubscribe();
    }
    m_Unsubscribes.clear();
}

bool ADPluginManager::IsInited() const
{
    // With m_IsUseAd off this is false whatever the SDK reports, so both ready checks fail and
    // both show requests go straight to their close callback.
    return m_IsUseAd && m_Sdk->IsInitialized();
}

// ---- initialisation --------------------------------------------------------------------------

void ADPluginManager::InitalizeAdManager(InitedCallback _initedEvent)
{
    // Once the manager is initialised the call has no effect, and the callback passed in is not
    // run.
    if (IsInited())
    {
        return;
    }
    if (_initedEvent)
    {
        // Queued until OnSdkInitialized runs the callbacks in the order in which they were added.
        m_InitedEvents.push_back(std::move(_initedEvent));
    }
    // One listener for however many calls arrive before the SDK reports back, so the ad kinds are set
    // up once and every caller hears back once.
    if (!m_IsListeningForInit)
    {
        m_IsListeningForInit = true;
        Listen(
            m_Sdk->SdkInitialized(),
            [this](const sdk::SdkConfiguration& _configuration) { OnSdkInitialized(_configuration); },
            m_Unsubscribes);
    }
    // The key and the listener above are both in place before initialisation starts, so a report
    // raised during the call is not missed.
    m_Sdk->SetSdkKey(m_SdkKey);
    m_Sdk->InitializeSdk();
}

void ADPluginManager::OnSdkInitialized(const sdk::SdkConfiguration& _configuration)
{
    engine::Log::Debug(std::string("Advora Initialized! ") + _configuration.ConsentDialogStateText());
    // Both ad kinds are set up before the waiting callers are told, so their callbacks find the
    // listeners attached and the first loads requested.
    InitializeInterstitialAds();
    InitializeRewardedAds();
    // The list is moved out first because a callback may call InitalizeAdManager again, and adding
    // to the vector during the loop would invalidate its iterators.
    std::vector<InitedCallback> initedEvents = std::move(m_InitedEvents);
    m_InitedEvents.clear();
    for (InitedCallback& initedEvent : initedEvents)
    {
        initedEvent();
    }
}

void ADPluginManager::InitializeInterstitialAds()
{
    // An empty ad unit id leaves interstitials switched off. The flag stops a repeated
    // initialisation report from subscribing twice, which would run each handler twice per event.
    if (INTERSTAIYIAL_AD_UNIT_ID.empty() || m_IsInterstitialSetUp)
    {
        return;
    }
    m_IsInterstitialSetUp = true;
    sdk::AdMediationSdk::InterstitialEvents& events = m_Sdk->Interstitial();
    Listen(
        events.loaded, [this](const std::string& _id, const sdk::AdInfo&) { OnInterstitialLoadedEvent(_id); },
        m_Unsubscribes);
    Listen(
        events.loadFailed,
        [this](const std::string& _id, const sdk::AdError& _error)
        { OnInterstitialFailedEvent(_id, _error.code); },
        m_Unsubscribes);
    Listen(
        events.displayed,
        [this](const std::string& _id, const sdk::AdInfo&) { OnInterstitialDisplayedEvent(_id); },
        m_Unsubscribes);
    Listen(
        events.displayFailed,
        [this](const std::string& _id, const sdk::AdError& _error, const sdk::AdInfo&)
        { OnInterstitialFailedToDisplayEvent(_id, _error.code); },
        m_Unsubscribes);
    Listen(
        events.hidden,
        [this](const std::string& _id, const sdk::AdInfo&) { OnInterstitialDismissedEvent(_id); },
        m_Unsubscribes);
    Listen(
        events.clicked,
        [this](const std::string& _id, const sdk::AdInfo&) { OnInterstitialClickedEvent(_id); },
        m_Unsubscribes);
    // The first load comes after all listeners are attached, so its result reaches the handlers
    // even if the SDK reports it at once. Later loads follow from a dismissal, a display failure
    // or a retry.
    LoadInterstitial();
}

void ADPluginManager::InitializeRewardedAds()
{
    // Same rule as for interstitials, but with its own id and flag, so either ad kind can work
    // without the other.
    if (REWARD_AD_UNIT_ID.empty() || m_IsRewardedSetUp)
    {
        return;
    }
    m_IsRewardedSetUp = true;
    sdk::AdMediationSdk::RewardedEvents& events = m_Sdk->Rewarded();
    Listen(
        events.loaded, [this](const std::string& _id, const sdk::AdInfo&) { OnRewardedAdLoadedEvent(_id); },
        m_Unsubscribes);
    Listen(
        events.loadFailed,
        [this](const std::string& _id, const sdk::AdError& _error)
        { OnRewardedAdFailedEvent(_id, _error.code); },
        m_Unsubscribes);
    Listen(
        events.displayFailed,
        [this](const std::string& _id, const sdk::AdError& _error, const sdk::AdInfo&)
        { OnRewardedAdFailedToDisplayEvent(_id, _error.code); },
        m_Unsubscribes);
    Listen(
        events.displayed,
        [this](const std::string& _id, const sdk::AdInfo&) { OnRewardedAdDisplayedEvent(_id); },
        m_Unsubscribes);
    Listen(
        events.clicked, [this](const std::string& _id, const sdk::AdInfo&) { OnRewardedAdClickedEvent(_id); },
        m_Unsubscribes);
    Listen(
        events.hidden,
        [this](const std::string& _id, const sdk::AdInfo&) { OnRewardedAdDismissedEvent(_id); },
        m_Unsubscribes);
    // The reward and the closing arrive as separate events: this one records that the reward was
    // earned, while the hidden event runs the requester's close callback.
    Listen(
        events.rewardReceived,
        [this](const std::string& _id, const sdk::AdReward& _reward, const sdk::AdInfo&)
        { OnRewardedAdReceivedRewardEvent(_id, _reward); },
        m_Unsubscribes);
    LoadRewardedAd();
}

void ADPluginManager::LoadInterstitial()
{
    m_Sdk->LoadInterstitial(INTERSTAIYIAL_AD_UNIT_ID);
}

void ADPluginManager::LoadRewardedAd()
{
    m_Sdk->LoadRewardedAd(REWARD_AD_UNIT_ID);
}

// ---- show requests ---------------------------------------------------------------------------

bool ADPluginManager::ShowVideo(const std::string& _tag, AdCallback _closeEvent)
{
    if (IsInited())
    {
        engine::Log::Debug("[AdPluginManager] Show Video! Tag:" + _tag);
        m_ShowingAdsTag = _tag;
        // If no ad is loaded, control drops out of both blocks to the immediate close callback
        // below, just as it does before initialisation.
        if (IsVideoReady())
        {
            // The callback and the flag are stored before the SDK call, so that events raised from
            // inside it already find them.
            m_CloseVideoEvent = std::move(_closeEvent);
            m_IsShowInterstitialVideo = true;
            m_Sdk->ShowInterstitial(INTERSTAIYIAL_AD_UNIT_ID, m_ShowingAdsTag);
            return true;
        }
    }
    if (_closeEvent)
    {
        // The requester's flow continues even though no ad appears. The callback runs before this
        // method returns, so a caller must be ready for it at that point.
        _closeEvent(_tag);
    }
    return false;
}

bool ADPluginManager::ShowRewardVideo(const std::string& _tag, AdCallback _receiveEvent,
                                      AdCallback _closeEvent)
{
    if (IsInited())
    {
        engine::Log::Debug("[AdPluginManager] Show Reward Video! Tag:" + _tag);
        // Cleared before the readiness test, so that a reward from an earlier video is not counted
        // for this request, even when the close callback runs straight away.
        m_IsGetReward = false;
        m_ShowingAdsTag = _tag;
        if (IsRewardVideoReady())
        {
            // Both callbacks are replaced together, so none from an earlier request can be run for
            // this video.
            m_ReceiveRewardEvent = std::move(_receiveEvent);
            m_CloseRewardEvent = std::move(_closeEvent);
            m_IsShowRewardVideo = true;
            m_Sdk->ShowRewardedAd(REWARD_AD_UNIT_ID, m_ShowingAdsTag);
            return true;
        }
    }
    if (_closeEvent)
    {
        // Only the close callback runs on this path. The receive callback is dropped uncalled,
        // since nothing was watched.
        _closeEvent(_tag);
    }
    return false;
}

bool ADPluginManager::IsVideoReady() const
{
    return IsInited() && m_Sdk->IsInterstitialReady(INTERSTAIYIAL_AD_UNIT_ID);
}

bool ADPluginManager::IsRewardVideoReady() const
{
    return IsInited() && m_Sdk->IsRewardedAdReady(REWARD_AD_UNIT_ID);
}

void ADPluginManager::ResetCallBacks()
{
    // Only the requesters' callbacks are dropped. The showing tag, the flags and the event
    // listeners stay, so a video on screen still closes normally but reports to no requester.
    m_CloseVideoEvent = nullptr;
    m_ReceiveRewardEvent = nullptr;
    m_CloseRewardEvent = nullptr;
}

// ---- interstitial callbacks ------------------------------------------------------------------

void ADPluginManager::OnInterstitialLoadedEvent(const std::string& _adUnitId)
{
    engine::Log::Debug("Interstitial Loaded! AdUnitID:" + _adUnitId);
    // The event object is gone after the first loaded interstitial, so this test makes later loads
    // pass without raising it.
    if (onInterstitialVideoReadyEvent)
    {
        // Dropped before it runs, so it is raised at most once whatever its listeners do.
        const std::unique_ptr<engine::Event<>> ready = std::move(onInterstitialVideoReadyEvent);
        ready->Invoke();
    }
}

void ADPluginManager::OnInterstitialFailedEvent(const std::string& _adUnitId, int _errorCode)
{
    engine::Log::Debug("Interstitial Failed! AdUnitID:" + _adUnitId +
                       " ErrorCode:" + std::to_string(_errorCode));
    // Waits before trying again instead of reloading at once, which would loop quickly while the
    // device is offline. Each further failure schedules the next attempt, and this handler sets no
    // limit on them.
    Invoke(LOAD_INTERSTITIAL_OPERATION, LOAD_RETRY_SECONDS);
}

void ADPluginManager::OnInterstitialDisplayedEvent(const std::string& _adUnitId)
{
    engine::Log::Debug("Interstitial Displayed! AdUnitID:" + _adUnitId);
    // A copy: a listener may make a new request, which replaces the showing tag.
    const std::string tag = m_ShowingAdsTag;
    onAdsShowEvent.Invoke(AD_TYPE::INTERSTITIAL, tag);
}

void ADPluginManager::OnInterstitialFailedToDisplayEvent(const std::string& _adUnitId, int _errorCode)
{
    engine::Log::Debug("Interstitial Failed Display! AdUnitID:" + _adUnitId +
                       " ErrorCode:" + std::to_string(_errorCode));
    // The requester is not called back; its callback stays stored until the next request replaces it.
    m_IsShowInterstitialVideo = false;
    // Requests another ad for the next show, since the one that failed to display led to no
    // dismissal that would trigger the load.
    LoadInterstitial();
}

void ADPluginManager::OnInterstitialDismissedEvent(const std::string& _adUnitId)
{
    engine::Log::Debug("Interstitial Dismissed! AdUnitID:" + _adUnitId);
    // The flag is cleared and the next load requested before the callback runs, so a callback that
    // shows another video does not have its new state overwritten here.
    m_IsShowInterstitialVideo = false;
    LoadInterstitial();
    // Copied because the callback receives the tag by reference, and a new request made inside it
    // assigns m_ShowingAdsTag.
    const std::string tag = m_ShowingAdsTag;
    CallAndClear(m_CloseVideoEvent, tag);
}

void ADPluginManager::OnInterstitialClickedEvent(const std::string& _adUnitId)
{
    engine::Log::Debug("Interstitial Clicked! AdUnitID:" + _adUnitId);
    // The copy keeps the tag the same for all listeners, even if one of them makes a new request.
    const std::string tag = m_ShowingAdsTag;
    onAdsClickEvent.Invoke(AD_TYPE::INTERSTITIAL, tag);
}

// ---- rewarded callbacks ----------------------------------------------------------------------

void ADPluginManager::OnRewardedAdLoadedEvent(const std::string& _adUnitId)
{
    engine::Log::Debug("Reward Loaded! AdUnitID:" + _adUnitId);
    onRewardVideoReadyEvent.Invoke();
    // Run-time listeners hear about one load only; authored ones stay.
    onRewardVideoReadyEvent.RemoveAllListeners();
}

void ADPluginManager::OnRewardedAdFailedEvent(const std::string& _adUnitId, int _errorCode)
{
    engine::Log::Debug("Reward Failed! AdUnitID:" + _adUnitId + " ErrorCode:" + std::to_string(_errorCode));
    // Retries after the same delay as interstitials but under its own operation name, so the two
    // kinds retry independently.
    Invoke(LOAD_REWARDED_AD_OPERATION, LOAD_RETRY_SECONDS);
}

void ADPluginManager::OnRewardedAdFailedToDisplayEvent(const std::string& _adUnitId, int _errorCode)
{
    engine::Log::Debug("Reward Failed Display! AdUnitID:" + _adUnitId +
                       " ErrorCode:" + std::to_string(_errorCode));
    // As for interstitials: no callback, the requesting screen stays as it was.
    LoadRewardedAd();
    m_IsShowRewardVideo = false;
}

void ADPluginManager::OnRewardedAdDisplayedEvent(const std::string& _adUnitId)
{
    engine::Log::Debug("Reward Displayed! AdUnitID:" + _adUnitId);
    const std::string tag = m_ShowingAdsTag;
    onAdsShowEvent.Invoke(AD_TYPE::REWARD, tag);
}

void ADPluginManager::OnRewardedAdClickedEvent(const std::string& _adUnitId)
{
    engine::Log::Debug("Reward Clicked! AdUnitID:" + _adUnitId);
    const std::string tag = m_ShowingAdsTag;
    onAdsClickEvent.Invoke(AD_TYPE::REWARD, tag);
}

void ADPluginManager::OnRewardedAdDismissedEvent(const std::string& _adUnitId)
{
    engine::Log::Debug("Reward Dismissed! AdUnitID:" + _adUnitId);
    LoadRewardedAd();
    const std::string tag = m_ShowingAdsTag;
    // RewardUI decides here whether to run its action, so it relies on the reward event having
    // arrived before the video is hidden.
    CallAndClear(m_CloseRewardEvent, tag);
    m_IsShowRewardVideo = false;
}

void ADPluginManager::OnRewardedAdReceivedRewardEvent(const std::string& _adUnitId,
                                                      const sdk::AdReward& _reward)
{
    engine::Log::Debug("Reward Received! AdUnitID:" + _adUnitId + " Lavel:" + _reward.label +
                       " Amount:" + std::to_string(_reward.amount));
    // Set before the callback so that the callback can already see it, and kept until the next
    // initialised reward request clears it. The close callback that follows reads the result from
    // it.
    m_IsGetReward = true;
    const std::string tag = m_ShowingAdsTag;
    // The slot may be empty, as it is for RewardUI's requests, and then only the flag records the
    // reward.
    CallAndClear(m_ReceiveRewardEvent, tag);
}

}  // namespace game
