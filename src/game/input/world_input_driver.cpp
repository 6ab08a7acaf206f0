// Pointer ids, the event system's queue and the world's frames.
#include "game/input/world_input_driver.h"

#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/ui/event_system.h"

namespace game
{

WorldInputDriver::WorldInputDriver(engine::World& _world)
    : m_World(_world), m_Ids(engine::EventSystem::MAX_POINTERS)
{
}

std::optional<int> WorldInputDriver::Press(Pointer _pointer, engine::Vector2 _screenPoint)
{
    engine::EventSystem& events = engine::EventSystem::For(m_World);
    // A release that never arrived: that press ends before the new one starts.
    if (const std::optional<int> stale = m_Ids.Release(_pointer))
    {
        events.PointerCancel(*stale);
    }
    // Like a press on the window's letterbox bars, a press off the game screen reaches nothing.
    if (!IsOnScreen(_screenPoint))
    {
        return std::nullopt;
    }
    const std::optional<int> id = m_Ids.Acquire(_pointer);
    if (id)
    {
        events.PointerDown(*id, _screenPoint);
    }
    return id;
}

void WorldInputDriver::Move(Pointer _pointer, engine::Vector2 _screenPoint)
{
    if (const std::optional<int> id = m_Ids.Find(_pointer))
    {
        engine::EventSystem::For(m_World).PointerMove(*id, ClampedToScreen(_screenPoint));
    }
}

void WorldInputDriver::Release(Pointer _pointer, engine::Vector2 _screenPoint)
{
    if (const std::optional<int> id = m_Ids.Release(_pointer))
    {
        engine::EventSystem::For(m_World).PointerUp(*id, ClampedToScreen(_screenPoint));
    }
}

void WorldInputDriver::CancelAll()
{
    engine::EventSystem& events = engine::EventSystem::For(m_World);
    for (int id = 0; id < m_Ids.Capacity(); ++id)
    {
        if (m_Ids.IsIdInUse(id))
        {
            events.PointerCancel(id);
        }
    }
    m_Ids.ReleaseAll();
}

void WorldInputDriver::Step(int _frames)
{
    if (!m_RunFrame)
    {
        m_World.RunFrames(_frames);
        return;
    }
    for (int frame = 0; frame < _frames; ++frame)
    {
        m_RunFrame();
    }
}

ScreenPoint WorldInputDriver::ClickUI(std::string_view _name, Pointer _pointer)
{
    return HoldUI(_name, 1, _pointer);
}

ScreenPoint WorldInputDriver::HoldUI(std::string_view _name, int _frames, Pointer _pointer)
{
    ScreenPoint point = FindUI(_name);
    if (point.Found() && !Hold(point.Position, _frames, _pointer))
    {
        point = ScreenPoint::Refused(_name);
    }
    return point;
}

bool WorldInputDriver::IsOnScreen(engine::Vector2 _screenPoint) const
{
    const engine::Screen& screen = m_World.GetScreen();
    return _screenPoint.x >= 0.0f && _screenPoint.y >= 0.0f &&
           _screenPoint.x <= static_cast<float>(screen.Width()) &&
           _screenPoint.y <= static_cast<float>(screen.Height());
}

engine::Vector2 WorldInputDriver::ClampedToScreen(engine::Vector2 _screenPoint) const
{
    const engine::Screen& screen = m_World.GetScreen();
    return {engine::Mathf::Clamp(_screenPoint.x, 0.0f, static_cast<float>(screen.Width())),
            engine::Mathf::Clamp(_screenPoint.y, 0.0f, static_cast<float>(screen.Height()))};
}

}  // namespace game
