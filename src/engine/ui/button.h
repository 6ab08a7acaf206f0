// Button: a control that raises OnClick when pressed and released over it, if it is usable then
// (interactable, enabled, and no panel group above it turned interaction off).
#pragma once

#include "engine/ui/event.h"
#include "engine/ui/i_pointer_click_handler.h"
#include "engine/ui/selectable.h"

namespace engine
{

class Button : public Selectable, public IPointerClickHandler
{
public:
    Event<>& OnClick() { return m_OnClick; }

    void OnPointerClick(PointerEventData& _event) override;

private:
    Event<> m_OnClick;
};

}  // namespace engine
