// Piping: the press area of a piping station. Holding it pipes; its down and up events are bound by
// the scene to the station's start and end of a press. While its own image is disabled it takes no
// presses. Two optional finger hints show where to press; a press takes them away.
#pragma once

#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/event.h"
#include "engine/ui/i_pointer_down_handler.h"
#include "engine/ui/i_pointer_up_handler.h"
#include "engine/ui/image.h"

namespace game
{

class Piping : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler
{
public:
    // Authoring: the scene binds the station's operations to these.
    engine::Event<>& DownEvent() { return m_DownEvent; }
    engine::Event<>& UpEvent() { return m_UpEvent; }
    void SetFingerRight(engine::Ref<engine::Image> _finger) { m_Finger_Right = std::move(_finger); }
    void SetFingerLeft(engine::Ref<engine::Image> _finger) { m_Finger_Left = std::move(_finger); }

    engine::Image* PressImage() const { return m_Image.Get(); }
    engine::Image* FingerRight() const { return m_Finger_Right.Get(); }
    engine::Image* FingerLeft() const { return m_Finger_Left.Get(); }

    // No presses, no hints.
    void UnenablePiping();
    // Presses taken; the hint on the right when _right, else the one on the left.
    void EnablePiping(bool _right);

    void Awake() override;
    void Start() override;
    void OnPointerDown(engine::PointerEventData& _event) override;
    void OnPointerUp(engine::PointerEventData& _event) override;

private:
    void SetHints(bool _right, bool _left);

    engine::Event<> m_DownEvent;
    engine::Event<> m_UpEvent;
    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::Image> m_Finger_Right;
    engine::Ref<engine::Image> m_Finger_Left;
};

}  // namespace game
