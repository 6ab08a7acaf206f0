// PointerDownVibration: on a button's object, plays the standard tick when a pointer goes down on
// it while the button is enabled and interactable.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/i_pointer_down_handler.h"

namespace game
{

class PointerDownVibration : public engine::Behaviour, public engine::IPointerDownHandler
{
public:
    void Awake() override;
    void OnPointerDown(engine::PointerEventData& _event) override;

private:
    engine::Ref<engine::Button> m_MyButton;
};

}  // namespace game
