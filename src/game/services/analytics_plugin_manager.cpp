// AnalyticsPluginManager: creation, the start-up reports and the fan-out to the trackers.
#include "game/services/analytics_plugin_manager.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/progress/save_data_manager.h"
#include "game/services/track_event_statra.h"
#include "sdk/analytics/analytics_sdk.h"

namespace game
{

namespace
{
// Creates and registers the single reporting manager, then passes each report to its list of
// trackers. InitAnalytics builds a tracker over the SDK held in a process-wide slot, so InstallSdk
// has to come first; the start-up routine then sends its reports through the same list. Most
// reports loop over the object's own list, while the title report goes through the registered
// manager. The static registration pointer is set on creation or in Awake and cleared by whichever
// of OnDestroy and the destructor runs first.
std::shared_ptr<sdk::AnalyticsSdk>& SdkSlot()
{
    // Built on first call, so the slot is usable however early InstallSdk runs; it holds null
    // until then.
    static std::shared_ptr<sdk::AnalyticsSdk> installed;
    return installed;
}
}  // namespace

// _world matters only when nothing is registered yet; otherwise the existing manager is returned
// whatever world is passed. The dereference is valid because CreateInstance leaves m_Instance set.
AnalyticsPluginManager& AnalyticsPluginManager::Instance(engine::World& _world)
{
    CreateInstance(_world);
    return *m_Instance;
}

void AnalyticsPluginManager::CreateInstance(engine::World& _world)
{
    if (m_Instance != nullptr)
    {
        return;
    }
    engine::SceneObject& object = _world.ActiveScene().CreateObject(OBJECT_NAME);
    AnalyticsPluginManager& manager = object.AddComponent<AnalyticsPluginManager>();
    // Registered here, not only in Awake: inside a scene build Awake waits, and Instance must not
    // create a second manager meanwhile.
    m_Instance = &manager;
    // The object starts in the active scene, so without this move the next scene load would
    // destroy it and clear the registration.
    _world.DontDestroyOnLoad(object);
}

AnalyticsPluginManager* AnalyticsPluginManager::Existing()
{
    return m_Instance;
}

void AnalyticsPluginManager::InstallSdk(std::shared_ptr<sdk::AnalyticsSdk> _sdk)
{
    SdkSlot() = std::move(_sdk);
}

std::shared_ptr<sdk::AnalyticsSdk> AnalyticsPluginManager::InstalledSdk()
{
    return SdkSlot();
}

AnalyticsPluginManager::~AnalyticsPluginManager()
{
    // Also covers an object destroyed before its Awake ever ran.
    if (m_Instance == this)
    {
        m_Instance = nullptr;
    }
}

void AnalyticsPluginManager::Awake()
{
    // The first manager keeps the registration; a stray second one does not take it over.
    if (m_Instance == nullptr)
    {
        m_Instance = this;
    }
}

void AnalyticsPluginManager::OnDestroy()
{
    // Only the registered manager clears the pointer; a stray second one going away leaves the
    // first registered.
    if (m_Instance == this)
    {
        m_Instance = nullptr;
    }
}

// Call once per manager: each call appends another tracker and starts another routine, so a second
// call would send every later report twice.
void AnalyticsPluginManager::InitAnalytics(const std::string& _uuid)
{
    engine::Log::Debug("AnalyticsPluginManager.InitAnalytics");
    auto trackEvent = std::make_unique<TrackEventStatra>(InstalledSdk());
    trackEvent->Init(_uuid);
    // Added before the routine starts, so the start-up reports find this tracker in the list.
    AddTrackEvent(std::move(trackEvent));
    StartRoutine(StartTrackEvent());
}

void AnalyticsPluginManager::AddTrackEvent(std::unique_ptr<TrackEventBase> _trackEvent)
{
    // Null is dropped here, which lets the report loops dereference every entry unchecked.
    if (_trackEvent != nullptr)
    {
        m_EventTrakingList.push_back(std::move(_trackEvent));
    }
}

engine::Routine AnalyticsPluginManager::StartTrackEvent()
{
    co_await engine::NextFrame();
    SaveDataManager& saveData = SaveDataManager::Instance();
    // A false result is treated as a launch not yet recorded: the first-start report goes out,
    // then the title. On true, only the title is sent.
    if (!saveData.IsFirstStartUp())
    {
        // Marked before sending, so a report that fails cannot make the next launch count as first too.
        saveData.AppFirstStarted();
        TrackEventFirstAppStartUp();
    }
    TrackEventTitle();
}

void AnalyticsPluginManager::TrackEventTitle()
{
    engine::Log::Debug("AnalyticsPluginManager.TrackEventTitle()");
    // Called on a stray second manager, this still reaches the registered manager's trackers; the
    // object's own list serves only when none is registered.
    const AnalyticsPluginManager& owner = m_Instance != nullptr ? *m_Instance : *this;
    for (const auto& trackEvent : owner.m_EventTrakingList)
    {
        trackEvent->TrackEventTitle();
    }
}

void AnalyticsPluginManager::TrackEventFirstAppStartUp()
{
    engine::Log::Debug("AnalyticsPluginManager.TrackEventFirstAppStartUp()");
    for (const auto& trackEvent : m_EventTrakingList)
    {
        trackEvent->TrackEventFirstAppStartUp();
    }
}

void AnalyticsPluginManager::TrackEventAdClick(AD_TYPE _adType, const std::string& _adTag)
{
    engine::Log::Debug("AnalyticsPluginManager.TrackEventAdClick( " + _adTag + " )");
    for (const auto& trackEvent : m_EventTrakingList)
    {
        trackEvent->TrackEventAdClick(_adType, _adTag);
    }
}

void AnalyticsPluginManager::TrackEventAdView(AD_TYPE _adType, const std::string& _adTag)
{
    engine::Log::Debug("AnalyticsPluginManager.TrackEventAdView( " + _adTag + " )");
    for (const auto& trackEvent : m_EventTrakingList)
    {
        trackEvent->TrackEventAdView(_adType, _adTag);
    }
}

void AnalyticsPluginManager::TrackEventCookingStep(const std::string& _menuName, const std::string& _step)
{
    engine::Log::Debug("AnalyticsPluginManager.TrackEventCookingStep( MenuID:" + _menuName +
                       ", Step:" + _step + " )");
    for (const auto& trackEvent : m_EventTrakingList)
    {
        trackEvent->TrackEventCookingStep(_menuName, _step);
    }
}

void AnalyticsPluginManager::TrackEventCookingComplete(const std::string& _menuName, const std::string& _rank)
{
    // The log labels the menu name as MenuID: "curry" with rank "S" gives "( MenuID:curry, Rank:S
    // )". The trackers receive the two strings unchanged.
    engine::Log::Debug("AnalyticsPluginManager.TrackEventCookingComplete( MenuID:" + _menuName +
                       ", Rank:" + _rank + " )");
    for (const auto& trackEvent : m_EventTrakingList)
    {
        trackEvent->TrackEventCookingComplete(_menuName, _rank);
    }
}

void AnalyticsPluginManager::TrackEventGetReward(const std::string& _menuName, const std::string& _stepName,
                                                 const std::string& _rewardType)
{
    engine::Log::Debug("AnalyticsPluginManager.TrackEventGetReward( MenuID:" + _menuName +
                       ", Step:" + _stepName + " RewardType:" + _rewardType + " )");
    for (const auto& trackEvent : m_EventTrakingList)
    {
        trackEvent->TrackEventGetReward(_menuName, _stepName, _rewardType);
    }
}

void AnalyticsPluginManager::TrackEventUpgrade(const std::string& _upgradeType)
{
    engine::Log::Debug("AnalyticsPluginManager.TrackEventUpgrade( UpgradeType:" + _upgradeType + " )");
    for (const auto& trackEvent : m_EventTrakingList)
    {
        trackEvent->TrackEventUpgrade(_upgradeType);
    }
}

void AnalyticsPluginManager::TrackEventRepayment(const std::string& _amount, const std::string& _step)
{
    // The logged name ends in "RepaymentEvent", unlike the method's, so search the log for that
    // spelling.
    engine::Log::Debug("AnalyticsPluginManager.TrackEventRepaymentEvent( Amount:" + _amount +
                       " Step:" + _step + " )");
    for (const auto& trackEvent : m_EventTrakingList)
    {
        trackEvent->TrackEventRepayment(_amount, _step);
    }
}

AdsEvent::Listener AnalyticsPluginManager::AdClickListener()
{
    // The handle is captured by value and tested at each raise, so the listener may be stored
    // longer than the manager lives.
    return [manager = engine::Ref<AnalyticsPluginManager>(this)](AD_TYPE _adType, const std::string& _adTag)
    {
        if (manager)
        {
            manager->TrackEventAdClick(_adType, _adTag);
        }
    };
}

AdsEvent::Listener AnalyticsPluginManager::AdViewListener()
{
    return [manager = engine::Ref<AnalyticsPluginManager>(this)](AD_TYPE _adType, const std::string& _adTag)
    {
        if (manager)
        {
            manager->TrackEventAdView(_adType, _adTag);
        }
    };
}

}  // namespace game
