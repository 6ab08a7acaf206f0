// PointerInput: turns the window's mouse and touch input into the UI's pointer events.
//
// The mouse's left button and the fingers share one set of ids: each press takes the lowest id free from
// 0, reused once it lifts (see TouchIdAllocator). So the mouse alone is pointer 0 and so is the first
// finger on a touch screen. At most MAX_POINTERS are down at once; further presses are ignored until one
// lifts. A press that lands on a letterbox bar is ignored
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
    static constexpr int MAX_POINTERS = EventSystem::MAX_POINTERS;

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

    bool IsMouseDown() const { return m_Ids.Find(TouchIdAllocator::Owner::Mouse()).has_value(); }
    // Mouse and fingers together.
    int PointersDown() const { return m_Ids.InUse(); }

private:
    const WindowLetterbox& m_Letterbox;
    TouchIdAllocator m_Ids;
};

}  // namespace engine
