// MakeColorUI: the colour buttons and their switches, the swatch and frame, and the reward offers.
#include "game/cooking/make_color_ui.h"

#include "game/cooking/dough_color_index.h"
#include "game/cooking/make_color_unit.h"
#include "game/flow/stage_manager.h"
#include "game/screens/reward_ui.h"

namespace game
{

namespace
{
// Drives the colour station's screen on top of MakeColorUnit, which owns the counts and the colour
// index. A push adds a portion through the unit and shuts the input, the done button and the
// reward offers; SetNowColor opens them again when the unit reports the end of the stirring. Done
// and an earned reward both hide the screen and start a phase of the unit, which may call Show
// again later. The panel group's input blocking doubles as the shown flag that IsShow reads.
MakeColorUnit* Unit()
{
    return MakeColorUnit::Instance;
}

void SetButtonEnabled(const engine::Ref<engine::Button>& _button, bool _enabled)
{
    if (engine::Button* button = _button.Get())
    {
        button->SetEnabled(_enabled);
    }
}

void SetShown(const engine::Ref<engine::Image>& _finger, bool _shown)
{
    if (engine::Image* finger = _finger.Get())
    {
        finger->SetEnabled(_shown);
    }
}
}  // namespace

void MakeColorUI::Awake()
{
    SingleInstance::Awake();
    m_PanelGroup = GetSceneObject().GetComponent<engine::PanelGroup>();
}

void MakeColorUI::Start()
{
    Hide();
}

void MakeColorUI::Show()
{
    if (engine::PanelGroup* panel = m_PanelGroup.Get())
    {
        panel->SetAlpha(1.0f);
        panel->SetBlocksInput(true);
    }
    // A push may have greyed a button. The unit starts its counts from zero before it calls Show,
    // so none is at its limit here.
    for (const engine::Ref<engine::Button>* button : {&m_RedButton, &m_BlueButton, &m_YellowButton})
    {
        if (engine::Button* control = button->Get())
        {
            control->SetInteractable(true);
        }
    }
    // The colour argument is not used; the call is made for its second effect, switching on
    // buttons, fingers and the done button by the unit's counts.
    SetNowColor(engine::Color::White(), true);

    const MakeColorUnit* unit = Unit();
    const StageManager* stage = StageManager::Instance;
    if (unit != nullptr && stage != nullptr && stage->OrderData() != nullptr)
    {
        const bool isUpper = unit->ColorIndex() == DOUGH_COLOR_INDEX::UPPER;
        const ColorParam& ordered = isUpper ? *stage->OrderUpperColor() : *stage->OrderColor();
        // A one-colour order gives frame 0; in a two-colour order FOTTER gives 0 + 1 = 1 and UPPER
        // gives 1 + 1 = 2.
        const std::size_t frame =
            stage->IsOrderDifferentColor() ? static_cast<std::size_t>(unit->ColorIndex()) + 1 : 0;
        if (engine::Image* image = m_Frame.Get(); image != nullptr && frame < m_FrameSpriteList.size())
        {
            image->SetSprite(m_FrameSpriteList[frame]);
        }
        if (engine::Image* swatch = m_OrderColorImage.Get())
        {
            engine::Color color = swatch->GetColor();
            // A colour without a table entry leaves the swatch as it was.
            if (unit->TryGetColor(ordered, color))
            {
                swatch->SetColor(color);
            }
        }
    }
    ShowRewardUI();
}

void MakeColorUI::Hide()
{
    if (engine::PanelGroup* panel = m_PanelGroup.Get())
    {
        panel->SetAlpha(0.0f);
        panel->SetBlocksInput(false);
    }
    if (RewardUI::Instance != nullptr)
    {
        RewardUI::Instance->Hide();
    }
}

// Clicks and finger hints switch together, so a finger points just at a button that takes clicks.
// The greyed look is separate and stays untouched.
void MakeColorUI::SetColorInputEnabled(bool _red, bool _blue, bool _yellow)
{
    SetButtonEnabled(m_RedButton, _red);
    SetButtonEnabled(m_BlueButton, _blue);
    SetButtonEnabled(m_YellowButton, _yellow);
    SetShown(m_RedFinger, _red);
    SetShown(m_BlueFinger, _blue);
    SetShown(m_YellowFinger, _yellow);
}

// The two callbacks use Unit() without a check of their own, so they may run only after the null
// test below.
void MakeColorUI::Push(engine::Button* _button, void (*_select)(), bool (*_isEnable)())
{
    // A second click that lands in the same frame finds the buttons already switched off.
    if (Unit() == nullptr || _button == nullptr || !_button->Enabled())
    {
        return;
    }
    // The portion is counted first, so the button's look follows the new count: the push that
    // reaches the limit greys it.
    _select();
    _button->SetInteractable(_isEnable());
    // The other two colours are shut as well, so portions cannot overlap. MixEnd gives the input
    // back through SetNowColor.
    SetColorInputEnabled(false, false, false);
    if (engine::SceneObject* next = m_NextButtonObj.Get())
    {
        next->SetActive(false);
    }
    if (RewardUI::Instance != nullptr)
    {
        RewardUI::Instance->Hide();
    }
}

void MakeColorUI::PushRed()
{
    Push(
        m_RedButton.Get(), [] { Unit()->SelectRed(); }, [] { return Unit()->IsEnableRed(); });
}

void MakeColorUI::PushBlue()
{
    Push(
        m_BlueButton.Get(), [] { Unit()->SelectBlue(); }, [] { return Unit()->IsEnbaleBlue(); });
}

void MakeColorUI::PushYellow()
{
    Push(
        m_YellowButton.Get(), [] { Unit()->SelectYellow(); }, [] { return Unit()->IsEnableYellow(); });
}

void MakeColorUI::PushDone()
{
    // Once: a second click in the same frame finds the screen hidden.
    MakeColorUnit* unit = Unit();
    if (!IsShow() || unit == nullptr)
    {
        return;
    }
    // Hiding clears the input blocking that IsShow tests, which is what turns a second click away.
    // It comes before the phase change, since the unit may show the screen again from there.
    Hide();
    const StageManager* stage = StageManager::Instance;
    const bool isDifferentColor =
        stage != nullptr && stage->OrderData() != nullptr && stage->IsOrderDifferentColor();
    // In a two-colour order the first done, on FOTTER, leads to the upper colour and the second,
    // on UPPER, ends the step. A one-colour order, or none, ends at the first.
    if (isDifferentColor && unit->ColorIndex() == DOUGH_COLOR_INDEX::FOTTER)
    {
        unit->ChangeEventEffect();
    }
    else
    {
        unit->ChangeEndEffect();
    }
}

void MakeColorUI::SetNowColor(const engine::Color& /*_color*/, bool _isFingerShow)
{
    if (!_isFingerShow)
    {
        return;
    }
    const MakeColorUnit* unit = Unit();
    if (unit != nullptr)
    {
        SetColorInputEnabled(unit->IsEnableRed(), unit->IsEnbaleBlue(), unit->IsEnableYellow());
    }
    if (engine::SceneObject* next = m_NextButtonObj.Get())
    {
        next->SetActive(true);
    }
    ShowRewardUI();
}

void MakeColorUI::ShowRewardUI()
{
    if (RewardUI::Instance == nullptr)
    {
        return;
    }
    // The offer may be answered after this screen is gone, so the callback holds a Ref and tests
    // it instead of using a bare this.
    engine::Ref<MakeColorUI> self(this);
    RewardUI::RewardEvent reset = [self](const std::string& _tag)
    {
        if (self)
        {
            self->StartColorReset(_tag);
        }
    };
    const MakeColorUnit* unit = Unit();
    const bool isUpper = unit != nullptr && unit->ColorIndex() == DOUGH_COLOR_INDEX::UPPER;
    RewardUI::Instance->Show(reset, isUpper ? reset : nullptr);
}

// Takes the screen and its offers away while the unit moves the bowl; the last step of RewardEvent
// shows them again with the counts at zero.
void MakeColorUI::StartColorReset(const std::string& _tag)
{
    Hide();
    if (MakeColorUnit* unit = Unit())
    {
        unit->ChangeRewardEvent(_tag);
    }
}

}  // namespace game
