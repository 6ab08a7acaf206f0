// AnalyticsPluginManager: the one place the game reports what the player does. Every report is written to
// the debug log and fanned out to the trackers, in the order they were added. Before InitAnalytics there
// are none, so reports are only logged.
//
// Created on first use of Instance on its own object, which survives scene loads; the registration is
// cleared when that object goes, so a new world starts clean. The program installs the analytics SDK
// (InstallSdk) before InitAnalytics hands it to the tracker.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "game/services/ads_event.h"
#include "game/services/track_event_base.h"

namespace engine
{
class World;
}

namespace sdk
{
class AnalyticsSdk;
}

namespace game
{

class AnalyticsPluginManager : public engine::Behaviour
{
public:
    static constexpr const char* OBJECT_NAME = "AnalyticsPluginManager";

    // The manager of _world, created first when there is none.
    static AnalyticsPluginManager& Instance(engine::World& _world);
    // Creates the manager when there is none; otherwise does nothing.
    static void CreateInstance(engine::World& _world);
    // The registered manager, or null; for callers that must not create one.
    static AnalyticsPluginManager* Existing();

    // The SDK later trackers send to; null uninstalls. Shared so the program, the tracker and tests can
    // each hold it; it must outlive any dependency check it runs.
    static void InstallSdk(std::shared_ptr<sdk::AnalyticsSdk> _sdk);
    static std::shared_ptr<sdk::AnalyticsSdk> InstalledSdk();

    AnalyticsPluginManager() = default;
    ~AnalyticsPluginManager() override;

    // Adds a tracker over the installed SDK and starts the start-up reports one frame later.
    void InitAnalytics(const std::string& _uuid);
    // Appends a tracker to the fan-out list.
    void AddTrackEvent(std::unique_ptr<TrackEventBase> _trackEvent);
    const std::vector<std::unique_ptr<TrackEventBase>>& TrackEvents() const { return m_EventTrakingList; }

    void TrackEventTitle();
    void TrackEventFirstAppStartUp();
    void TrackEventAdClick(AD_TYPE _adType, const std::string& _adTag);
    void TrackEventAdView(AD_TYPE _adType, const std::string& _adTag);
    void TrackEventCookingStep(const std::string& _menuName, const std::string& _step);
    void TrackEventCookingComplete(const std::string& _menuName, const std::string& _rank);
    void TrackEventGetReward(const std::string& _menuName, const std::string& _stepName,
                             const std::string& _rewardType);
    void TrackEventUpgrade(const std::string& _upgradeType);
    void TrackEventRepayment(const std::string& _amount, const std::string& _step);

    // Listeners for ADPluginManager::onAdsClickEvent and onAdsShowEvent. They hold a handle, not the
    // manager, so an event raised after the manager is gone does nothing.
    AdsEvent::Listener AdClickListener();
    AdsEvent::Listener AdViewListener();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine StartTrackEvent();

    static inline AnalyticsPluginManager* m_Instance = nullptr;

    std::vector<std::unique_ptr<TrackEventBase>> m_EventTrakingList;
};

}  // namespace game
