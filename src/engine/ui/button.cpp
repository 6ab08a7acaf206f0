// Button: clicking.
#include "engine/ui/button.h"

namespace engine
{

void Button::OnPointerClick(PointerEventData& /*_event*/)
{
    if (!IsActiveAndEnabled() || !IsInteractable())
    {
        return;
    }
    m_OnClick.Invoke();
}

}  // namespace engine
