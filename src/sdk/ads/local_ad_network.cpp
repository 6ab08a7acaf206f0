// LocalAdNetwork: requests, the callback queue and the video's playback.
#include "sdk/ads/local_ad_network.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time_state.h"
#include "engine/core/world.h"

namespace sdk
{

// Simulates an ad SDK inside the game's frame loop. Requests change the state at once but report
// their outcome through closures queued with Defer; Animate runs the due ones each frame and then
// advances the video. Load tracks each unit in m_Units, Show uses up a ready unit and fills
// m_Show, Present puts it on screen, and Finish clears it and queues the last events.
// Initialisation has to complete before a load or show can succeed.
LocalAdNetwork& LocalAdNetwork::For(engine::World& _world)
{
    if (auto* network = _world.GetSystem<LocalAdNetwork>())
    {
        return *network;
    }
    return _world.AddSystem<LocalAdNetwork>(_world);
}

// The overlay's press handlers lead to the same ClickAd and CloseEarly that a test calls, so both
// take one path.
LocalAdNetwork::LocalAdNetwork(engine::World& _world)
    : m_World(_world),
      m_FillRandom(_world.GetRandom().NextUInt64()),
      m_Overlay([this] { ClickAd(); }, [this] { CloseEarly(); })
{
    m_Pending.reserve(16);
    m_Due.reserve(16);
}

LocalAdNetwork::~LocalAdNetwork() = default;

// ---- initialisation --------------------------------------------------------------------------

void LocalAdNetwork::InitializeSdk()
{
    // The second flag covers the wait before completion; without it, a repeated call in that time
    // would queue a second initialised event.
    if (m_Initialized || m_Initializing)
    {
        return;
    }
    m_Initializing = true;
    Defer(m_Settings.initializeDelay,
          [this]
          {
              m_Initializing = false;
              // Set before the event is raised, so a listener can start loading from inside it.
              m_Initialized = true;
              SdkInitialized().Invoke(SdkConfiguration{m_Settings.consentDialogState});
          });
}

// ---- loading ---------------------------------------------------------------------------------

void LocalAdNetwork::Load(AdFormat _format, const std::string& _adUnitId)
{
    if (!m_Initialized)
    {
        // No unit is recorded for a refused load.
        Defer(0.0,
              [this, _format, _adUnitId] { CompleteLoad(_format, _adUnitId, AdError::NOT_INITIALIZED); });
        return;
    }
    Unit* unit = FindUnit(_format, _adUnitId);
    if (unit == nullptr)
    {
        m_Units.push_back(Unit{_format, _adUnitId, false, false});
        // push_back may move the units, so the pointer is taken afterwards and not kept beyond
        // this call.
        unit = &m_Units.back();
    }
    if (unit->loading)
    {
        return;
    }
    if (unit->ready)
    {
        Defer(0.0, [this, _format, _adUnitId] { CompleteLoad(_format, _adUnitId, 0); });
        return;
    }
    unit->loading = true;
    int errorCode = 0;
    // Reached just by loads that really start, so a forced failure is not spent on a unit already
    // loading or ready. The outcome is fixed now and delivered after the latency.
    if (m_FailNextLoad.has_value())
    {
        errorCode = *m_FailNextLoad;
        m_FailNextLoad.reset();
    }
    else
    {
        // Value() reaches both ends, so the ends of the rate are decided without it.
        const double rate = m_Settings.fillRate;
        // Drawn even when the rate alone decides, so changing the rate does not shift later draws.
        // At a rate of 0.3, a draw of 0.25 fills and 0.3 gives NO_FILL.
        const double draw = m_FillRandom.Value();
        const bool filled = rate >= 1.0 || (rate > 0.0 && draw < rate);
        errorCode = filled ? 0 : AdError::NO_FILL;
    }
    Defer(m_Settings.loadLatency,
          [this, _format, _adUnitId, errorCode] { CompleteLoad(_format, _adUnitId, errorCode); });
}

void LocalAdNetwork::CompleteLoad(AdFormat _format, const std::string& _adUnitId, int _errorCode)
{
    // A load refused before initialisation may have no unit, hence the test. The flags are settled
    // before the event, so a listener sees the new state.
    if (Unit* unit = FindUnit(_format, _adUnitId))
    {
        unit->loading = false;
        unit->ready = unit->ready || _errorCode == 0;
    }
    if (_errorCode == 0)
    {
        const AdInfo info = MakeInfo(_format, _adUnitId, "");
        // The lambda is generic because the two event sets are different types.
        WithEvents(_format, [&](auto& _events) { _events.loaded.Invoke(_adUnitId, info); });
    }
    else
    {
        const AdError error = AdError::FromCode(_errorCode);
        WithEvents(_format, [&](auto& _events) { _events.loadFailed.Invoke(_adUnitId, error); });
    }
}

bool LocalAdNetwork::IsReady(AdFormat _format, const std::string& _adUnitId) const
{
    const Unit* unit = FindUnit(_format, _adUnitId);
    return m_Initialized && unit != nullptr && unit->ready;
}

// ---- showing ---------------------------------------------------------------------------------

void LocalAdNetwork::Show(AdFormat _format, const std::string& _adUnitId, const std::string& _placement)
{
    int errorCode = 0;
    Unit* unit = FindUnit(_format, _adUnitId);
    // The order sets which error wins: not initialised, then already showing, then not ready.
    // These refusals leave a loaded ad unspent.
    if (!m_Initialized)
    {
        errorCode = AdError::NOT_INITIALIZED;
    }
    else if (m_Show.has_value())
    {
        errorCode = AdError::ALREADY_SHOWING;
    }
    else if (unit == nullptr || !unit->ready)
    {
        errorCode = AdError::NOT_READY;
    }
    else
    {
        // Shown or not, the loaded ad is used up.
        unit->ready = false;
        if (m_FailNextDisplay || m_Settings.failEveryDisplay)
        {
            // Cleared here alone, so a refusal above leaves the forced failure armed for the next
            // show that gets this far.
            m_FailNextDisplay = false;
            errorCode = AdError::DISPLAY_FAILED;
        }
    }

    if (errorCode != 0)
    {
        // The details are captured by value, so the event describes this request and not the ad
        // that may be on screen.
        Defer(0.0,
              [this, _format, info = MakeInfo(_format, _adUnitId, _placement), errorCode]
              {
                  const AdError error = AdError::FromCode(errorCode);
                  WithEvents(_format, [&](auto& _events)
                             { _events.displayFailed.Invoke(info.adUnitId, error, info); });
              });
        return;
    }

    const std::uint64_t serial = m_NextShowSerial++;
    // Filled now and not in Present, so a second show in the same frame is refused with
    // ALREADY_SHOWING.
    m_Show = ShowState{_format, _adUnitId, _placement, serial, false, 0.0};
    Defer(0.0, [this, serial] { Present(serial); });
}

void LocalAdNetwork::Present(std::uint64_t _serial)
{
    // The serial ties this call to its own show, so it cannot present a different one.
    if (!m_Show.has_value() || m_Show->serial != _serial)
    {
        return;
    }
    m_Show->onScreen = true;
    // Playback is timed from the frame the ad appears, not from the request.
    m_Show->startTime = Now();
    m_Overlay.Open(m_World);
    // A copy is needed because a listener may end the video from inside the event, which clears
    // m_Show.
    const AdInfo info = MakeInfo(m_Show->format, m_Show->adUnitId, m_Show->placement);
    WithEvents(info.format, [&](auto& _events) { _events.displayed.Invoke(info.adUnitId, info); });
}

void LocalAdNetwork::PlayVideo()
{
    if (!IsAdOnScreen())
    {
        return;
    }
    const double elapsed = Now() - m_Show->startTime;
    // The length is read each frame, so a change applies to a running video; a negative one counts
    // as 0 and ends it at once.
    const double remaining = std::max(m_Settings.videoLength, 0.0) - elapsed;
    if (remaining <= engine::TIME_TOLERANCE)
    {
        Finish(true);
        return;
    }
    // Rounded up, so 4.2 seconds left shows 5. Taking off the tolerance first keeps a rounding
    // error just above 4 from showing 5 too.
    m_Overlay.SetCountdown(static_cast<int>(std::ceil(remaining - engine::TIME_TOLERANCE)));
    m_Overlay.SetCloseButtonVisible(elapsed + engine::TIME_TOLERANCE >= CloseDelay(m_Show->format));
}

void LocalAdNetwork::Finish(bool _watchedToEnd)
{
    // Callers make sure a show exists. It is moved out first because its details are still needed
    // after the reset.
    const ShowState show = std::move(*m_Show);
    m_Show.reset();
    m_Overlay.Close();
    const AdInfo info = MakeInfo(show.format, show.adUnitId, show.placement);
    // Both calls are due at the same time, so queueing the reward first gives it the lower
    // sequence and delivers it before hidden.
    if (_watchedToEnd && show.format == AdFormat::REWARDED)
    {
        Defer(0.0, [this, info, reward = AdReward{m_Settings.rewardLabel, m_Settings.rewardAmount}]
              { Rewarded().rewardReceived.Invoke(info.adUnitId, reward, info); });
    }
    Defer(0.0, [this, info]
          { WithEvents(info.format, [&](auto& _events) { _events.hidden.Invoke(info.adUnitId, info); }); });
}

// ---- test driver -----------------------------------------------------------------------------

bool LocalAdNetwork::RequireAdOnScreen(const char* _operation) const
{
    if (IsAdOnScreen())
    {
        return true;
    }
    engine::Log::Error(std::string("LocalAdNetwork.") + _operation + ": no ad on screen");
    return false;
}

bool LocalAdNetwork::CompleteVideo()
{
    if (!RequireAdOnScreen("CompleteVideo"))
    {
        return false;
    }
    Finish(true);
    return true;
}

bool LocalAdNetwork::CloseEarly()
{
    if (!RequireAdOnScreen("CloseEarly"))
    {
        return false;
    }
    Finish(false);
    return true;
}

bool LocalAdNetwork::ClickAd()
{
    if (!RequireAdOnScreen("ClickAd"))
    {
        return false;
    }
    // A click leaves m_Show alone: the video plays on and can be clicked again.
    Defer(0.0, [this, info = MakeInfo(m_Show->format, m_Show->adUnitId, m_Show->placement)]
          { WithEvents(info.format, [&](auto& _events) { _events.clicked.Invoke(info.adUnitId, info); }); });
    return true;
}

void LocalAdNetwork::FailNextLoad(int _code)
{
    // Pass a non-zero code, since CompleteLoad takes 0 as success. A second call before the next
    // load replaces the first code.
    m_FailNextLoad = _code;
}

// ---- frame loop ------------------------------------------------------------------------------

void LocalAdNetwork::Animate(engine::World& /*_world*/, float /*_deltaTime*/)
{
    // Calls go first so that an ad presented in this frame gets its countdown and close button
    // state in the same frame.
    DeliverDueCalls();
    PlayVideo();
}

double LocalAdNetwork::Now() const
{
    return m_World.Time().timeAsDouble;
}

void LocalAdNetwork::Defer(double _delay, std::function<void()> _call)
{
    PendingCall pending;
    // A negative delay counts as none.
    pending.due = Now() + std::max(_delay, 0.0);
    pending.queuedFrame = m_World.Time().frameCount;
    pending.sequence = m_NextSequence++;
    pending.call = std::move(_call);
    m_Pending.push_back(std::move(pending));
}

void LocalAdNetwork::DeliverDueCalls()
{
    if (m_Pending.empty())
    {
        return;
    }
    const double now = Now();
    const int frame = m_World.Time().frameCount;
    m_Due.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_Pending.size(); ++i)
    {
        PendingCall& pending = m_Pending[i];
        // Both tests are needed: a call queued without delay in frame 10 is already due by time,
        // but waits for frame 11.
        if (pending.queuedFrame < frame && pending.due <= now + engine::TIME_TOLERANCE)
        {
            m_Due.push_back(std::move(pending));
        }
        else
        {
            // Kept calls slide down over the gaps in order. With A, B, C and just B due, A stays,
            // C moves to slot 1 and the tail is erased.
            if (kept != i)
            {
                m_Pending[kept] = std::move(pending);
            }
            ++kept;
        }
    }
    m_Pending.erase(m_Pending.begin() + static_cast<std::ptrdiff_t>(kept), m_Pending.end());
    // Delays differ, so queue order is not due order. The sequence settles ties, which std::sort
    // would otherwise leave in no fixed order.
    std::sort(m_Due.begin(), m_Due.end(),
              [](const PendingCall& _a, const PendingCall& _b)
              { return _a.due != _b.due ? _a.due < _b.due : _a.sequence < _b.sequence; });
    // Calls queue new calls into m_Pending only, so this list holds still while it runs.
    for (PendingCall& due : m_Due)
    {
        due.call();
    }
    m_Due.clear();
}

// ---- helpers ---------------------------------------------------------------------------------

LocalAdNetwork::Unit* LocalAdNetwork::FindUnit(AdFormat _format, const std::string& _adUnitId)
{
    for (Unit& unit : m_Units)
    {
        // The format is part of the key, so one id can serve as two separate units.
        if (unit.format == _format && unit.adUnitId == _adUnitId)
        {
            return &unit;
        }
    }
    return nullptr;
}

const LocalAdNetwork::Unit* LocalAdNetwork::FindUnit(AdFormat _format, const std::string& _adUnitId) const
{
    // The cast lets both versions share one search, which changes nothing.
    return const_cast<LocalAdNetwork*>(this)->FindUnit(_format, _adUnitId);
}

AdInfo LocalAdNetwork::MakeInfo(AdFormat _format, const std::string& _adUnitId,
                                const std::string& _placement) const
{
    return AdInfo{_adUnitId, _format, _placement, m_Settings.networkName};
}

double LocalAdNetwork::CloseDelay(AdFormat _format) const
{
    return _format == AdFormat::INTERSTITIAL ? m_Settings.interstitialCloseDelay
                                             : m_Settings.rewardedCloseDelay;
}

}  // namespace sdk
