// LogoManager: the logo scene's conductor. While the logo animation plays it sizes the camera, creates
// the analytics manager and has the ad SDK initialised; the main scene is loaded once the SDK has
// reported in and the animation has ended, whichever comes last.
//
// An SDK that never reports would keep the player at the logo for good, so after a start-up timeout
// (game time since the scene loaded) the scene moves on without it: analytics then starts at once,
// and a late report only wires the ad events to analytics. The link to the SDK's callback outlives
// this behaviour, so a late report never touches the destroyed logo scene.
#pragma once

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine
{
class Camera;
class World;
}  // namespace engine

namespace game
{

class LogoManager : public engine::Behaviour
{
public:
    static constexpr float DEFAULT_STARTUP_TIMEOUT_SECONDS = 5.0f;
    // Operation names offered to the logo animation's events.
    static constexpr const char* END_LOGO_ANIMA_OPERATION = "EndLogoAnima";
    static constexpr const char* START_INIT_AD_OPERATION = "StartInitAd";
    static constexpr const char* AD_INIT_BEFORE_PROCESS_OPERATION = "AdInitBeforeProcess";

    // _startupTimeoutSeconds: how long to wait for the ad SDK; zero or less waits for ever.
    explicit LogoManager(engine::Ref<engine::Camera> _camera,
                         float _startupTimeoutSeconds = DEFAULT_STARTUP_TIMEOUT_SECONDS);
    ~LogoManager() override;

    bool IsStartInitedAd = false;
    bool IsEndLogoAnima = false;

    void StartInitAd();
    void EndLogoAnima() { IsEndLogoAnima = true; }
    void MoveScene();
    void AdInitBeforeProcess() {}

    // True once the scene change was asked for (by both flags or by the timeout).
    bool HasMovedScene() const { return m_HasMovedScene; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Shared with the ad SDK's callback, which may run after this behaviour is gone.
    struct StartupLink
    {
        LogoManager* logo = nullptr;
        engine::World* world = nullptr;
        bool isAnalyticsStarted = false;
        bool isAdsWired = false;
    };

    engine::Routine StartLogo();
    static void OnAdInited(StartupLink& _link);
    static void WireAdsToAnalytics(StartupLink& _link);
    static void StartAnalytics(StartupLink& _link);

    engine::Ref<engine::Camera> m_Camera;
    float m_StartupTimeoutSeconds;
    bool m_HasMovedScene = false;
    std::shared_ptr<StartupLink> m_Link;
};

}  // namespace game
