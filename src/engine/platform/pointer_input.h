// PointerInput: turns the window's mouse and touch input into the UI's pointer events.
//
// The left mouse button is pointer 0: down, moves while it is held, up. Each finger gets the lowest free
// id from 1 up (so a finger never takes the mouse's id), reused once it lifts; at most MAX_FINGERS are
// tracked, further fingers are ignored until one lifts. A press that lands on a letterbox bar is ignored
// along with everything that pointer does until it is released; moves and releases of a pointer pressed
// on the game are pulled onto the viewport's edge, so a button always hears its release.
// It knows nothing of SDL: the window reads SDL's events and calls in here, so tests can drive it.
#pragma once

#include <cstdint>

#include "engine/math/vector2.h"
#include "engine/platform/touch_id_allocator.h"
#include "engine/platform/window_letterbox.h"
#include "engine/ui/event_system.h"

namespace engine
{

class PointerInput
{
public:
    static constexpr int MOUSE_POINTER_ID = 0;
    static constexpr int FIRST_FINGER_POINTER_ID = 1;
    static constexpr int MAX_FINGERS = EventSystem::MAX_POINTERS - 1;

    // The letterbox says where the game is in the window; it must outlive this.
    explicit PointerInput(const WindowLetterbox& _letterbox);

    // Mouse positions are window points, top-left origin.
    void MouseDown(EventSystem& _events, Vector2 _windowPoint);
    void MouseMove(EventSystem& _events, Vector2 _windowPoint);
    void MouseUp(EventSystem& _events, Vector2 _windowPoint);

    // Finger positions are 0..1 across the window from its top-left corner; fingers are the platform's ids.
    void FingerDown(EventSystem& _events, std::int64_t _finger, Vector2 _normalised);
    void FingerMove(EventSystem& _events, std::int64_t _finger, Vector2 _normalised);
    void FingerUp(EventSystem& _events, std::int64_t _finger, Vector2 _normalised);

    // Every held pointer is cancelled (released without a click), e.g. when the window loses focus.
    void CancelAll(EventSystem& _events);

    bool IsMouseDown() const { return m_MouseDown; }
    int FingersDown() const { return m_Fingers.InUse(); }

private:
    const WindowLetterbox& m_Letterbox;
    bool m_MouseDown = false;
    TouchIdAllocator m_Fingers;
};

}  // namespace engine
