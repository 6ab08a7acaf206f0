// Mouse and finger bookkeeping in front of the event system.
#include "engine/platform/pointer_input.h"

namespace engine
{

PointerInput::PointerInput(const WindowLetterbox& _letterbox)
    : m_Letterbox(_letterbox), m_Fingers(FIRST_FINGER_POINTER_ID, MAX_FINGERS)
{
}

void PointerInput::MouseDown(EventSystem& _events, Vector2 _windowPoint)
{
    if (m_MouseDown)
    {
        // A release we never saw (it happened outside the window while uncaptured): start afresh.
        _events.PointerCancel(MOUSE_POINTER_ID);
        m_MouseDown = false;
    }
    if (const std::optional<Vector2> screen = m_Letterbox.WindowPointToScreen(_windowPoint))
    {
        m_MouseDown = true;
        _events.PointerDown(MOUSE_POINTER_ID, *screen);
    }
}

void PointerInput::MouseMove(EventSystem& _events, Vector2 _windowPoint)
{
    if (m_MouseDown)
    {
        _events.PointerMove(MOUSE_POINTER_ID, m_Letterbox.WindowPointToScreenClamped(_windowPoint));
    }
}

void PointerInput::MouseUp(EventSystem& _events, Vector2 _windowPoint)
{
    if (m_MouseDown)
    {
        m_MouseDown = false;
        _events.PointerUp(MOUSE_POINTER_ID, m_Letterbox.WindowPointToScreenClamped(_windowPoint));
    }
}

void PointerInput::FingerDown(EventSystem& _events, std::int64_t _finger, Vector2 _normalised)
{
    if (const std::optional<int> stale = m_Fingers.Release(_finger))
    {
        _events.PointerCancel(*stale);
    }
    const std::optional<Vector2> screen = m_Letterbox.NormalisedPointToScreen(_normalised);
    if (!screen)
    {
        return;
    }
    if (const std::optional<int> id = m_Fingers.Acquire(_finger))
    {
        _events.PointerDown(*id, *screen);
    }
}

void PointerInput::FingerMove(EventSystem& _events, std::int64_t _finger, Vector2 _normalised)
{
    if (const std::optional<int> id = m_Fingers.Find(_finger))
    {
        _events.PointerMove(*id, m_Letterbox.NormalisedPointToScreenClamped(_normalised));
    }
}

void PointerInput::FingerUp(EventSystem& _events, std::int64_t _finger, Vector2 _normalised)
{
    if (const std::optional<int> id = m_Fingers.Release(_finger))
    {
        _events.PointerUp(*id, m_Letterbox.NormalisedPointToScreenClamped(_normalised));
    }
}

void PointerInput::CancelAll(EventSystem& _events)
{
    if (m_MouseDown)
    {
        m_MouseDown = false;
        _events.PointerCancel(MOUSE_POINTER_ID);
    }
    for (int id = m_Fingers.FirstId(); id < m_Fingers.FirstId() + m_Fingers.Capacity(); ++id)
    {
        if (m_Fingers.IsIdInUse(id))
        {
            _events.PointerCancel(id);
        }
    }
    m_Fingers.ReleaseAll();
}

}  // namespace engine
