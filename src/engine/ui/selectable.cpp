// Selectable: interactable state and the colour tint.
#include "engine/ui/selectable.h"

#include "engine/core/scene_object.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"

namespace engine
{

// Keeps the tint of the target graphic in step with the control's state. Setters, pointer events,
// enabling and disabling store their change first and then call RefreshLook, which works out the
// tint afresh from IsInteractable and the press count. LateUpdate repeats this because a panel
// group does not tell the controls below it when it changes.
void Selectable::SetInteractable(bool _interactable)
{
    m_Interactable = _interactable;
    RefreshLook();
}

bool Selectable::IsInteractable() const
{
    return m_Interactable && PanelGroup::Combined(GetSceneObject()).interactable;
}

Graphic* Selectable::TargetGraphic() const
{
    // The flag tells a target set to null on purpose, which means no tinting, from one never set,
    // which falls back to the object's own graphic.
    if (m_TargetGraphicSet)
    {
        return m_TargetGraphic.Get();
    }
    const RectTransform* rect = RectTransform::Find(GetSceneObject());
    return rect != nullptr ? rect->GetGraphic() : nullptr;
}

void Selectable::SetTargetGraphic(Graphic* _graphic)
{
    m_TargetGraphic = _graphic;
    m_TargetGraphicSet = true;
    RefreshLook();
}

void Selectable::SetNormalColor(const Color& _color)
{
    m_NormalColor = _color;
    RefreshLook();
}

void Selectable::SetPressedColor(const Color& _color)
{
    m_PressedColor = _color;
    RefreshLook();
}

void Selectable::SetDisabledColor(const Color& _color)
{
    m_DisabledColor = _color;
    RefreshLook();
}

void Selectable::OnPointerDown(PointerEventData& /*_event*/)
{
    ++m_PressCount;
    RefreshLook();
}

void Selectable::OnPointerUp(PointerEventData& /*_event*/)
{
    // OnDisable zeroes the count, so a release arriving after it must not take the count below
    // zero.
    if (m_PressCount > 0)
    {
        --m_PressCount;
    }
    RefreshLook();
}

void Selectable::OnEnable()
{
    RefreshLook();
}

void Selectable::OnDisable()
{
    // Presses in progress will not be heard ending; the look drops back from pressed.
    m_PressCount = 0;
    RefreshLook();
}

void Selectable::LateUpdate()
{
    RefreshLook();
}

void Selectable::RefreshLook()
{
    Graphic* target = TargetGraphic();
    if (target == nullptr)
    {
        return;
    }
    // Checked first, so a held control that becomes unusable shows the disabled colour.
    if (!IsInteractable())
    {
        target->SetTint(m_DisabledColor);
    }
    else
    {
        target->SetTint(m_PressCount > 0 ? m_PressedColor : m_NormalColor);
    }
}

}  // namespace engine
