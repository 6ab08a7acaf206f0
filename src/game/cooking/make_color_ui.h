// MakeColorUI: the colour station's screen: three buttons that add a portion of red, blue or yellow,
// each with a pointing-finger hint, the done button, and the swatch of the ordered colour in its frame.
// While a portion is poured and stirred in, the screen takes no input at all; the reward offers come
// back with the buttons.
//
// A colour button has two switches: interactable (its normal or greyed look: greyed once its colour is
// at the limit) and enabled (whether it takes clicks; switched off, it keeps its look).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/single_instance.h"
#include "engine/math/color.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/sprite.h"

namespace game
{

class ColorParam;

class MakeColorUI : public engine::SingleInstance<MakeColorUI>
{
public:
    static constexpr std::int32_t PARAM_MAX = 2;

    // Authoring.
    void SetOrderColorImage(engine::Ref<engine::Image> _image) { m_OrderColorImage = std::move(_image); }
    void SetNextButtonObj(engine::Ref<engine::SceneObject> _button) { m_NextButtonObj = std::move(_button); }
    void SetColorButtons(engine::Ref<engine::Button> _red, engine::Ref<engine::Button> _blue,
                         engine::Ref<engine::Button> _yellow)
    {
        m_RedButton = std::move(_red);
        m_BlueButton = std::move(_blue);
        m_YellowButton = std::move(_yellow);
    }
    void SetFingers(engine::Ref<engine::Image> _red, engine::Ref<engine::Image> _blue,
                    engine::Ref<engine::Image> _yellow)
    {
        m_RedFinger = std::move(_red);
        m_BlueFinger = std::move(_blue);
        m_YellowFinger = std::move(_yellow);
    }
    void SetFrame(engine::Ref<engine::Image> _frame) { m_Frame = std::move(_frame); }
    // 0: a one-colour order; 1 and 2: the lower and the upper colour of a two-colour order.
    void SetFrameSpriteList(std::vector<std::shared_ptr<const engine::Sprite>> _sprites)
    {
        m_FrameSpriteList = std::move(_sprites);
    }

    // The screen's own group, taken from its object when it is created.
    engine::PanelGroup* GetPanelGroup() const { return m_PanelGroup.Get(); }
    bool IsShow() const { return m_PanelGroup && m_PanelGroup->BlocksInput(); }

    void Show();
    void Hide();
    // Click handlers, bound by the scene.
    void PushRed();
    void PushBlue();
    void PushYellow();
    void PushDone();
    // The stirring is over: gives the input back. _color is the dough's colour now.
    void SetNowColor(const engine::Color& _color, bool _isFingerShow);
    // Undo always; back only while the upper colour is mixed.
    void ShowRewardUI();
    // Both offers' action, once the player has earned the reward; receives the ad tag.
    void StartColorReset(const std::string& _tag);

    void Awake() override;
    void Start() override;

private:
    // A portion of one colour: the unit pours it, and the screen waits for the stirring to end.
    void Push(engine::Button* _button, void (*_select)(), bool (*_isEnable)());
    void SetColorInputEnabled(bool _red, bool _blue, bool _yellow);

    engine::Ref<engine::PanelGroup> m_PanelGroup;
    engine::Ref<engine::Image> m_OrderColorImage;
    engine::Ref<engine::SceneObject> m_NextButtonObj;
    engine::Ref<engine::Button> m_RedButton;
    engine::Ref<engine::Button> m_BlueButton;
    engine::Ref<engine::Button> m_YellowButton;
    engine::Ref<engine::Image> m_RedFinger;
    engine::Ref<engine::Image> m_BlueFinger;
    engine::Ref<engine::Image> m_YellowFinger;
    engine::Ref<engine::Image> m_Frame;
    std::vector<std::shared_ptr<const engine::Sprite>> m_FrameSpriteList;
};

}  // namespace game
