// LocalAdNetwork: the ad-mediation SDK of the desktop build. It behaves like a real one: initialisation
// and loads complete after a delay of game time, only some loads fill when the fill rate says so,
// a show puts a full-screen overlay with a countdown over the whole UI, and every callback arrives
// through the frame loop.
//
// It is an engine system: its Animate hook (frame step 6) delivers the due callbacks and plays the video.
// A callback is due at the earliest on the frame after the call that caused it, so no request calls back
// from inside itself and a listener that asks again hears back on a later frame. Living in the world
// (and its overlay in the persistent scene), it carries on across scene loads.
//
// A video plays for Settings().videoLength seconds and then ends by itself: a rewarded one grants its
// reward and then hides. The close button appears after the format's close delay; closing before the end
// grants nothing. Pressing the ad body is a click.
//
// Test driver: CompleteVideo, CloseEarly and ClickAd act on the advertisement on screen as the player
// would; FailNextLoad and FailNextDisplay make the next load or show fail; Settings() holds the delays,
// fill rate, video length and reward.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/world_system.h"
#include "sdk/ads/ad_mediation_sdk.h"
#include "sdk/ads/local_ad_overlay.h"
#include "sdk/ads/local_ad_settings.h"

namespace engine
{
class World;
}

namespace sdk
{

class LocalAdNetwork : public engine::WorldSystem, public AdMediationSdk
{
public:
    // The world's network, added on first use.
    static LocalAdNetwork& For(engine::World& _world);

    // The fill draws are seeded from the world's random source, so a seeded run fills the same way.
    explicit LocalAdNetwork(engine::World& _world);
    ~LocalAdNetwork() override;

    void SetSdkKey(std::string _key) override { m_SdkKey = std::move(_key); }
    // Repeated calls are ignored: the initialised event is raised once.
    void InitializeSdk() override;
    bool IsInitialized() const override { return m_Initialized; }

    // A load for a unit that is already loading is answered by the load in flight; one for a unit that is
    // ready reports loaded again. Before initialisation a load fails with AdError::NOT_INITIALIZED.
    void LoadInterstitial(const std::string& _adUnitId) override { Load(AdFormat::INTERSTITIAL, _adUnitId); }
    bool IsInterstitialReady(const std::string& _adUnitId) const override
    {
        return IsReady(AdFormat::INTERSTITIAL, _adUnitId);
    }
    // Not initialised, another ad on screen or nothing loaded: display failed (NOT_INITIALIZED,
    // ALREADY_SHOWING, NOT_READY) on the next frame.
    void ShowInterstitial(const std::string& _adUnitId, const std::string& _placement) override
    {
        Show(AdFormat::INTERSTITIAL, _adUnitId, _placement);
    }

    void LoadRewardedAd(const std::string& _adUnitId) override { Load(AdFormat::REWARDED, _adUnitId); }
    bool IsRewardedAdReady(const std::string& _adUnitId) const override
    {
        return IsReady(AdFormat::REWARDED, _adUnitId);
    }
    void ShowRewardedAd(const std::string& _adUnitId, const std::string& _placement) override
    {
        Show(AdFormat::REWARDED, _adUnitId, _placement);
    }

    // Read when a request is made (delays, fill rate) or while a video plays (length, close delays).
    LocalAdSettings& Settings() { return m_Settings; }
    const LocalAdSettings& Settings() const { return m_Settings; }
    void SeedFill(std::uint64_t _seed) { m_FillRandom.Seed(_seed); }

    // Test driver. The first three act on the advertisement on screen and return false (with an error
    // line) when there is none; their callbacks come on the next frame like the player's own presses.
    // Plays the video to its end: for a rewarded video, reward received and then hidden.
    bool CompleteVideo();
    // The player closes the video: hidden, and no reward.
    bool CloseEarly();
    // The player presses the ad body: clicked.
    bool ClickAd();
    // The next load request fails with this code, whatever the fill rate.
    void FailNextLoad(int _code = AdError::NO_FILL);
    // The next show that would display fails with AdError::DISPLAY_FAILED instead; the ad is used up.
    void FailNextDisplay() { m_FailNextDisplay = true; }

    const std::string& SdkKey() const { return m_SdkKey; }
    // A show was accepted and the ad has not been hidden yet (it is on screen from the next frame).
    bool IsShowing() const { return m_Show.has_value(); }
    bool IsAdOnScreen() const { return m_Show.has_value() && m_Show->onScreen; }
    int PendingCallbackCount() const { return static_cast<int>(m_Pending.size()); }
    const LocalAdOverlay& Overlay() const { return m_Overlay; }

    void Animate(engine::World& _world, float _deltaTime) override;

private:
    struct Unit
    {
        AdFormat format = AdFormat::INTERSTITIAL;
        std::string adUnitId;
        bool loading = false;
        bool ready = false;
    };

    struct ShowState
    {
        AdFormat format = AdFormat::INTERSTITIAL;
        std::string adUnitId;
        std::string placement;
        std::uint64_t serial = 0;
        bool onScreen = false;
        double startTime = 0.0;
    };

    struct PendingCall
    {
        double due = 0.0;
        int queuedFrame = 0;
        std::uint64_t sequence = 0;
        std::function<void()> call;
    };

    void Load(AdFormat _format, const std::string& _adUnitId);
    void CompleteLoad(AdFormat _format, const std::string& _adUnitId, int _errorCode);
    bool IsReady(AdFormat _format, const std::string& _adUnitId) const;
    void Show(AdFormat _format, const std::string& _adUnitId, const std::string& _placement);
    void Present(std::uint64_t _serial);
    void PlayVideo();
    // Takes the ad off screen and queues its last callbacks.
    void Finish(bool _watchedToEnd);
    bool RequireAdOnScreen(const char* _operation) const;

    Unit* FindUnit(AdFormat _format, const std::string& _adUnitId);
    const Unit* FindUnit(AdFormat _format, const std::string& _adUnitId) const;
    AdInfo MakeInfo(AdFormat _format, const std::string& _adUnitId, const std::string& _placement) const;
    double CloseDelay(AdFormat _format) const;

    double Now() const;
    // Runs _call in the first frame after this one whose time has reached now + _delay.
    void Defer(double _delay, std::function<void()> _call);
    void DeliverDueCalls();

    // Calls _call with the events of the format; both event sets share their member names.
    template <class Call>
    void WithEvents(AdFormat _format, Call&& _call)
    {
        if (_format == AdFormat::INTERSTITIAL)
        {
            _call(Interstitial());
        }
        else
        {
            _call(Rewarded());
        }
    }

    engine::World& m_World;
    LocalAdSettings m_Settings;
    engine::Random m_FillRandom;
    std::string m_SdkKey;
    bool m_Initializing = false;
    bool m_Initialized = false;
    std::optional<int> m_FailNextLoad;
    bool m_FailNextDisplay = false;
    std::vector<Unit> m_Units;
    std::optional<ShowState> m_Show;
    std::uint64_t m_NextShowSerial = 1;
    std::vector<PendingCall> m_Pending;
    std::vector<PendingCall> m_Due;
    std::uint64_t m_NextSequence = 1;
    LocalAdOverlay m_Overlay;
};

}  // namespace sdk
