// DebugManager: a development aid that sits beside the advertising manager with two substitute video
// windows. It takes no part in the game: it removes its own object when it is created and destroys both
// windows before its first frame, and its window buttons do nothing.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/ref.h"
#include "engine/core/single_instance.h"

namespace engine
{
class SceneObject;
}

namespace game
{

class DebugManager : public engine::SingleInstance<DebugManager>
{
public:
    using AdCallback = std::function<void(const std::string&)>;

    static constexpr float DEFAULT_NEXT_READY_SECONDS = 5.0f;

    // Authoring: the substitute windows for an interstitial and a rewarded video.
    void SetDebugVideoWindow(engine::Ref<engine::SceneObject> _window)
    {
        m_DebugVideoWindow = std::move(_window);
    }
    void SetDebugRewardVideoWindow(engine::Ref<engine::SceneObject> _window)
    {
        m_DebugRewardVideoWindow = std::move(_window);
    }
    engine::SceneObject* DebugVideoWindow() const { return m_DebugVideoWindow.Get(); }
    engine::SceneObject* DebugRewardVideoWindow() const { return m_DebugRewardVideoWindow.Get(); }

    const std::string& AdTag() const { return m_AdTag; }
    void SetAdTag(std::string _tag) { m_AdTag = std::move(_tag); }
    float VideoNextReadySeconds() const { return m_VideoNextReadySeconds; }
    float RewardVideoNextReadySeconds() const { return m_RewardVideoNextReadySeconds; }

    // Button handlers of the substitute windows; the windows never show, so they do nothing.
    void PushCloseDebugVideoWindow() {}
    void PushGetReward() {}
    void PushNotReward() {}

    // Switches the engine's debug log output off (errors still go out).
    static void LoggerUnEnable();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void DestroyWindows();

    engine::Ref<engine::SceneObject> m_DebugVideoWindow;
    engine::Ref<engine::SceneObject> m_DebugRewardVideoWindow;
    std::string m_AdTag;
    // Kept for the substitute windows' flow, which this build never runs.
    AdCallback m_CloseVideoEvent;
    AdCallback m_ReceiveRewardEvent;
    AdCallback m_CloseRewardEvent;
    float m_VideoNextReadySeconds = DEFAULT_NEXT_READY_SECONDS;
    float m_RewardVideoNextReadySeconds = DEFAULT_NEXT_READY_SECONDS;
};

}  // namespace game
