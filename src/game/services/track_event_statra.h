// TrackEventStatra: the game's tracker. Every report becomes a named event with text parameters for the
// analytics SDK, and a debug line.
//
// Init marks the tracker ready at once and starts the SDK's dependency check; the check only adds
// collection and the 30-minute session timeout on success, or an error line on failure. Its
// continuation runs on the SDK's thread: it touches only the SDK's thread-safe calls, the shared ready
// flag and the log (which serialises its sinks).
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "game/services/track_event_base.h"

namespace sdk
{
class AnalyticsSdk;
}

namespace game
{

class TrackEventStatra : public TrackEventBase
{
public:
    static constexpr std::chrono::seconds SESSION_TIMEOUT =
        std::chrono::hours(0) + std::chrono::minutes(30) + std::chrono::seconds(0);

    // Without an SDK the tracker never becomes ready and sends nothing.
    explicit TrackEventStatra(std::shared_ptr<sdk::AnalyticsSdk> _sdk);
    ~TrackEventStatra() override;

    void Init(const std::string& _uuid) override;
    void TrackEventTitle() override;
    void TrackEventFirstAppStartUp() override;
    void TrackEventAdClick(AD_TYPE _adtype, const std::string& _adTag) override;
    void TrackEventAdView(AD_TYPE _adtype, const std::string& _adTag) override;
    void TrackEventCookingStep(const std::string& _menuName, const std::string& _stepName) override;
    void TrackEventCookingComplete(const std::string& _menuName, const std::string& _rank) override;
    void TrackEventGetReward(const std::string& _menuName, const std::string& _stepName,
                             const std::string& _rewardType) override;
    void TrackEventUpgrade(const std::string& _upgradeType) override;
    void TrackEventRepayment(const std::string& _amount, const std::string& _step) override;

private:
    bool CanSend() const;

    std::shared_ptr<sdk::AnalyticsSdk> m_Sdk;
};

}  // namespace game
