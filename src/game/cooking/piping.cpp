// Piping: the press area's switch and its two events.
#include "game/cooking/piping.h"

#include "engine/core/scene_object.h"

namespace game
{

void Piping::Awake()
{
    // Fetched in Awake because Start already switches this image off.
    m_Image = GetSceneObject().GetComponent<engine::Image>();
}

void Piping::Start()
{
    UnenablePiping();
}

void Piping::SetHints(bool _right, bool _left)
{
    if (engine::Image* finger = m_Finger_Right.Get())
    {
        finger->GetSceneObject().SetActive(_right);
    }
    if (engine::Image* finger = m_Finger_Left.Get())
    {
        finger->GetSceneObject().SetActive(_left);
    }
}

void Piping::UnenablePiping()
{
    if (engine::Image* image = m_Image.Get())
    {
        image->SetEnabled(false);
    }
    SetHints(false, false);
}

void Piping::EnablePiping(bool _right)
{
    if (engine::Image* image = m_Image.Get())
    {
        image->SetEnabled(true);
    }
    // Exactly one hint is lit: true gives right on and left off, false the reverse.
    SetHints(_right, !_right);
}

void Piping::OnPointerDown(engine::PointerEventData& /*_event*/)
{
    // The hints go out at the first press and a release does not bring them back; only the next
    // EnablePiping does. They are cleared before the listeners run.
    SetHints(false, false);
    m_DownEvent.Invoke();
}

void Piping::OnPointerUp(engine::PointerEventData& /*_event*/)
{
    m_UpEvent.Invoke();
}

}  // namespace game
