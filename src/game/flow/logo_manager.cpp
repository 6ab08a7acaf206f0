/*
 * Holds the logo scene until two flags are up, one raised by the logo animation and one by the ad
 * SDK's callback, then loads the main scene from Update. Awake fills the shared link and registers
 * the operations, and Start launches the routine that creates the analytics manager. The callback
 * works through static functions that take only the link, whose flags limit the ad wiring and the
 * analytics start to one run each, whichever path gets there first.
 */
#include "game/flow/logo_manager.h"

#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/foundation/process_extension.h"
#include "game/foundation/string_define.h"
#include "game/progress/save_data_manager.h"
#include "game/services/ad_plugin_manager.h"
#include "game/services/analytics_plugin_manager.h"

namespace game
{

LogoManager::LogoManager(engine::Ref<engine::Camera> _camera, float _startupTimeoutSeconds)
    : m_Camera(std::move(_camera)),
      m_StartupTimeoutSeconds(_startupTimeoutSeconds),
      m_Link(std::make_shared<StartupLink>())
{
}

LogoManager::~LogoManager()
{
    // Only the logo pointer is cleared; the world pointer stays, so a late report can still wire
    // the ads.
    m_Link->logo = nullptr;
}

void LogoManager::Awake()
{
    m_Link->logo = this;
    m_Link->world = &GetWorld();
    RegisterOperation(END_LOGO_ANIMA_OPERATION, [this] { EndLogoAnima(); });
    RegisterOperation(START_INIT_AD_OPERATION, [this] { StartInitAd(); });
    RegisterOperation(AD_INIT_BEFORE_PROCESS_OPERATION, [this] { AdInitBeforeProcess(); });
}

void LogoManager::Start()
{
    StartRoutine(StartLogo());
}

engine::Routine LogoManager::StartLogo()
{
    if (m_Camera)
    {
        m_Camera->SetOrthographicSize(ProcessExtension::GetCameraOrthographicSize(GetWorld().GetScreen()));
    }
    co_await engine::NextFrame();
    AnalyticsPluginManager::CreateInstance(GetWorld());
}

void LogoManager::StartInitAd()
{
    if (ADPluginManager::Instance == nullptr)
    {
        engine::Log::Error("LogoManager: there is no ad manager to initialise");
        return;
    }
    // The callback captures a copy of the shared pointer and not this, which keeps the link alive
    // for as long as the SDK holds the callback.
    std::shared_ptr<StartupLink> link = m_Link;
    ADPluginManager::Instance->InitalizeAdManager([link] { OnAdInited(*link); });
}

void LogoManager::OnAdInited(StartupLink& _link)
{
    if (_link.logo != nullptr)
    {
        _link.logo->IsStartInitedAd = true;
    }
    WireAdsToAnalytics(_link);
    StartAnalytics(_link);
}

void LogoManager::WireAdsToAnalytics(StartupLink& _link)
{
    // Without the flag, a second report would add the same listeners again. A missing ad manager
    // or world returns before the flag is set, so a later report can still do the wiring.
    if (_link.isAdsWired || ADPluginManager::Instance == nullptr || _link.world == nullptr)
    {
        return;
    }
    _link.isAdsWired = true;
    AnalyticsPluginManager& analytics = AnalyticsPluginManager::Instance(*_link.world);
    ADPluginManager::Instance->onAdsClickEvent.AddListener(analytics.AdClickListener());
    ADPluginManager::Instance->onAdsShowEvent.AddListener(analytics.AdViewListener());
}

void LogoManager::StartAnalytics(StartupLink& _link)
{
    // Once per run, whether the SDK or the timeout came first.
    if (_link.isAnalyticsStarted || _link.world == nullptr)
    {
        return;
    }
    _link.isAnalyticsStarted = true;
    AnalyticsPluginManager::Instance(*_link.world).InitAnalytics(SaveDataManager::Instance().UUID());
}

void LogoManager::Update()
{
    // A scene change already asked for ends all work here, so the main scene is not requested
    // twice.
    if (m_HasMovedScene)
    {
        return;
    }
    if (IsStartInitedAd && IsEndLogoAnima)
    {
        MoveScene();
        IsStartInitedAd = false;
        IsEndLogoAnima = false;
        return;
    }
    // The timeout counts only once the animation has ended: with 5 seconds and an animation of 7,
    // the scene moves on at 7.
    const bool isTimedOut =
        m_StartupTimeoutSeconds > 0.0f && Time().timeSinceLevelLoad >= m_StartupTimeoutSeconds;
    if (IsEndLogoAnima && !IsStartInitedAd && isTimedOut)
    {
        char seconds[32];
        // %g prints a whole number plainly, 5 and not 5.000000.
        std::snprintf(seconds, sizeof(seconds), "%g", static_cast<double>(m_StartupTimeoutSeconds));
        engine::Log::Error(std::string("LogoManager: the ad SDK did not report initialisation within ") +
                           seconds + " s; going on without it");
        // Usually the SDK's report starts analytics; here it has not come, so this does it and
        // marks the link, and a late report will not start it again.
        StartAnalytics(*m_Link);
        MoveScene();
        IsEndLogoAnima = false;
    }
}

void LogoManager::MoveScene()
{
    m_HasMovedScene = true;
    GetWorld().LoadScene(StringDefine::SCENE_NAME_MAIN);
}

}  // namespace game
