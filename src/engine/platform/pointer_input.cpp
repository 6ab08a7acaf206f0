// Mouse and finger bookkeeping in front of the event system.
#include "engine/platform/pointer_input.h"

namespace engine
{

namespace
{

using Owner = TouchIdAllocator::Owner;

}  // namespace

// Turns mouse and finger events into pointer events. A press acquires an id for its owner, moves
// look that id up, and a release or cancel gives it back. A move or release whose owner has no id
// is ignored.
PointerInput::PointerInput(const WindowLetterbox& _letterbox) : m_Letterbox(_letterbox), m_Ids(MAX_POINTERS)
{
}

void PointerInput::MouseDown(EventSystem& _events, Vector2 _windowPoint)
{
    // A release we never saw (it happened outside the window while uncaptured): start afresh.
    if (const std::optional<int> stale = m_Ids.Release(Owner::Mouse()))
    {
        // The event system still has the old press open under this id, so it is cancelled before a
        // new one starts.
        _events.PointerCancel(*stale);
    }
    const std::optional<Vector2> screen = m_Letterbox.WindowPointToScreen(_windowPoint);
    // A press with no screen point gets no id, so its later moves and release are dropped too.
    if (!screen)
    {
        return;
    }
    if (const std::optional<int> id = m_Ids.Acquire(Owner::Mouse()))
    {
        _events.PointerDown(*id, *screen);
    }
}

void PointerInput::MouseMove(EventSystem& _events, Vector2 _windowPoint)
{
    if (const std::optional<int> id = m_Ids.Find(Owner::Mouse()))
    {
        // Unlike a press, a move uses the clamped conversion, which gives a point for any
        // position, so a drag that leaves the picture goes on.
        _events.PointerMove(*id, m_Letterbox.WindowPointToScreenClamped(_windowPoint));
    }
}

void PointerInput::MouseUp(EventSystem& _events, Vector2 _windowPoint)
{
    // Release both finds the id and frees it, so a second release without a press does nothing.
    if (const std::optional<int> id = m_Ids.Release(Owner::Mouse()))
    {
        _events.PointerUp(*id, m_Letterbox.WindowPointToScreenClamped(_windowPoint));
    }
}

void PointerInput::FingerDown(EventSystem& _events, std::int64_t _finger, Vector2 _normalised)
{
    // The same finger number pressing again means its release was missed; only that finger's
    // pointer is cancelled.
    if (const std::optional<int> stale = m_Ids.Release(Owner::Finger(_finger)))
    {
        _events.PointerCancel(*stale);
    }
    const std::optional<Vector2> screen = m_Letterbox.NormalisedPointToScreen(_normalised);
    if (!screen)
    {
        return;
    }
    if (const std::optional<int> id = m_Ids.Acquire(Owner::Finger(_finger)))
    {
        _events.PointerDown(*id, *screen);
    }
}

void PointerInput::FingerMove(EventSystem& _events, std::int64_t _finger, Vector2 _normalised)
{
    if (const std::optional<int> id = m_Ids.Find(Owner::Finger(_finger)))
    {
        _events.PointerMove(*id, m_Letterbox.NormalisedPointToScreenClamped(_normalised));
    }
}

void PointerInput::FingerUp(EventSystem& _events, std::int64_t _finger, Vector2 _normalised)
{
    if (const std::optional<int> id = m_Ids.Release(Owner::Finger(_finger)))
    {
        _events.PointerUp(*id, m_Letterbox.NormalisedPointToScreenClamped(_normalised));
    }
}

void PointerInput::CancelAll(EventSystem& _events)
{
    for (int id = 0; id < m_Ids.Capacity(); ++id)
    {
        if (m_Ids.IsIdInUse(id))
        {
            _events.PointerCancel(id);
        }
    }
    // Must follow the loop, which relies on IsIdInUse; releasing first would leave nothing to
    // cancel.
    m_Ids.ReleaseAll();
}

}  // namespace engine
