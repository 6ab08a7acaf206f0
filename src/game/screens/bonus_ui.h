// BonusUI: the bonus window, opened by the result screen's next button when the play just counted
// unlocks an upgrade presented with a bonus. It shows the upgrade and pays bonus cash: BONUS_CASH when
// closed, or BONUS_CASH + REWARD_BONUS_CASH after a rewarded video watched to its end. Either way the
// order ends here.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/single_instance.h"
#include "engine/ui/image.h"

namespace game
{

class BonusUI : public engine::SingleInstance<BonusUI>
{
public:
    static constexpr int BONUS_CASH = 80;
    static constexpr int REWARD_BONUS_CASH = 30;
    // Bool parameter of the window's animator that opens and closes it.
    static constexpr const char* IS_SHOW_PARAMETER = "IsShow";

    // The window's animator, taken from its object when the behaviour is created.
    engine::Animator* GetAnimator() const { return m_Animator.Get(); }

    // Authoring: the upgrade's picture and the button that offers the video.
    void SetGetItemImage(engine::Ref<engine::Image> _image) { m_GetItemImage = std::move(_image); }
    void SetRewardButton(engine::Ref<engine::SceneObject> _button) { m_RewardButton = std::move(_button); }

    // From Show returning true until Hide; the closing animation does not count as open.
    bool IsOpen() const { return m_IsOpen; }

    // True when the window opened; the caller then leaves the rest of the order to it.
    bool Show();
    void Hide();
    // Button handlers and the video's close callback. They act only while the window is open, so a
    // second tap during the closing animation neither pays again nor ends the order twice.
    void PushReward();
    void PushClose();
    void CloseRewardEvent(const std::string& _tag);

    void Awake() override;
    void Start() override;

private:
    // Books the bonus and ends the order.
    void Finish(int _cash);

    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::Image> m_GetItemImage;
    engine::Ref<engine::SceneObject> m_RewardButton;
    bool m_IsOpen = false;
};

}  // namespace game
