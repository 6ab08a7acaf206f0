// Selectable: the base of pointer-driven controls (buttons, input fields, dropdowns): the interactable
// switch and the colour tint it shows on its target graphic.
//
// Two separate switches: Interactable (the control's look and use: off shows the disabled colour and
// refuses use) and the behaviour's enabled switch (off: the control hears no pointer events at all, and
// keeps whatever look it has). A control is usable only when it is interactable, enabled, and every panel
// group above it is interactable. A non-interactable control still stops pointers through its graphic.
//
// Tints: disabled colour when not usable, pressed colour while a pointer holds it, normal colour otherwise.
// The look follows panel-group changes once a frame (LateUpdate), and at once on the control's own changes.
// The target graphic defaults to the graphic on the control's object.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/i_pointer_down_handler.h"
#include "engine/ui/i_pointer_up_handler.h"

namespace engine
{

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler
{
public:
    static constexpr Color DEFAULT_NORMAL_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color DEFAULT_PRESSED_COLOR{0.78f, 0.78f, 0.78f, 1.0f};
    static constexpr Color DEFAULT_DISABLED_COLOR{0.78f, 0.78f, 0.78f, 0.5f};

    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool _interactable);
    // Interactable, and every panel group above allows interaction. (The enabled switch is separate.)
    bool IsInteractable() const;
    bool IsPressed() const { return m_PressCount > 0; }

    Graphic* TargetGraphic() const;
    // Null leaves the control without a look to tint.
    void SetTargetGraphic(Graphic* _graphic);

    const Color& NormalColor() const { return m_NormalColor; }
    void SetNormalColor(const Color& _color);
    const Color& PressedColor() const { return m_PressedColor; }
    void SetPressedColor(const Color& _color);
    const Color& DisabledColor() const { return m_DisabledColor; }
    void SetDisabledColor(const Color& _color);

    void OnPointerDown(PointerEventData& _event) override;
    void OnPointerUp(PointerEventData& _event) override;

protected:
    // Subclasses overriding these call the base.
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void RefreshLook();

private:
    Ref<Graphic> m_TargetGraphic;
    bool m_TargetGraphicSet = false;
    bool m_Interactable = true;
    int m_PressCount = 0;  // pointers holding it: two fingers may press one control
    Color m_NormalColor = DEFAULT_NORMAL_COLOR;
    Color m_PressedColor = DEFAULT_PRESSED_COLOR;
    Color m_DisabledColor = DEFAULT_DISABLED_COLOR;
};

}  // namespace engine
