// RewardUI: the reward offers shown with a cooking step's screen: up to two buttons that trade a
// rewarded video for a second chance, undo (redo the current step) and back (return to the previous
// step). A button is shown only when the step offers its action and a video is ready.
#pragma once

#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/single_instance.h"
#include "engine/ui/event.h"
#include "engine/ui/panel_group.h"

namespace game
{

class RewardUI : public engine::SingleInstance<RewardUI>
{
public:
    // Receives the ad tag.
    using RewardEvent = std::function<void(const std::string&)>;

    // The panel's own group, taken from its object when the behaviour is created; its blocks-input
    // flag is the panel's shown state.
    engine::PanelGroup* GetPanelGroup() const { return m_PanelGroup.Get(); }
    bool IsShow() const { return m_PanelGroup && m_PanelGroup->BlocksInput(); }

    // Authoring: the two buttons' objects.
    void SetUndoRewardButton(engine::Ref<engine::SceneObject> _button)
    {
        m_UndoRewardButton = std::move(_button);
    }
    void SetBackRewardButton(engine::Ref<engine::SceneObject> _button)
    {
        m_BackRewardButton = std::move(_button);
    }

    // A step screen opens: its undo and back actions, either of which may be empty.
    void Show(RewardEvent _undo, RewardEvent _back);
    void Hide();
    // Listener of the ad manager's rewarded-video-ready event.
    void RewardEventReady();
    // Button handlers; they act only while the panel is shown.
    void PushUndoReward();
    void PushBackReward();

    void Awake() override;
    void Start() override;
    // The ad manager outlives the scene: the panel takes its listener away with it.
    void OnDestroy() override;

private:
    // Close callbacks of the two videos.
    void CloseUndoRewardEvent(const std::string& _tag);
    void CloseBackRewardEvent(const std::string& _tag);
    // Grants the stored action when the reward was earned, then takes both buttons away.
    void CloseRewardEvent(const std::string& _tag, const RewardEvent& _action);
    // Each button is active when its action is stored and a video is ready.
    void UpdateButtons();
    void SetButtonsActive(bool _undo, bool _back);

    RewardEvent m_UndoRewardEvent;
    RewardEvent m_BackRewardEvent;
    engine::Ref<engine::SceneObject> m_UndoRewardButton;
    engine::Ref<engine::SceneObject> m_BackRewardButton;
    engine::Ref<engine::PanelGroup> m_PanelGroup;
    engine::ListenerId m_RewardReadyListener = engine::Event<>::NO_LISTENER;
};

}  // namespace game
