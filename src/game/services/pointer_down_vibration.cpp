// PointerDownVibration.
#include "game/services/pointer_down_vibration.h"

#include "engine/core/scene_object.h"
#include "game/services/vibration_manager.h"

namespace game
{

// Looks the button up once in Awake, then checks its state at every press, so a missing, disabled
// or non-interactable button gives no vibration.
void PointerDownVibration::Awake() { m_MyButton = GetSceneObject().GetComponent<engine::Button>(); }

void PointerDownVibration::OnPointerDown(engine::PointerEventData& /*_event*/)
{
    const engine::Button* button = m_MyButton.Get();
    if (button != nullptr && button->Enabled() && button->Interactable())
    {
        VibrationManager::Instance().PlayOneShot();
    }
}

}  // namespace game
