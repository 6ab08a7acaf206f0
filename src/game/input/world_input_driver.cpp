// Pointer ids, the event system's queue and the world's frames.
#include "game/input/world_input_driver.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"

namespace game
{

// The id table is sized to EventSystem::MAX_POINTERS, the same bound CancelAll walks when it looks
// for ids in use.
WorldInputDriver::WorldInputDriver(engine::World& _world)
    : m_World(_world), m_Ids(engine::EventSystem::MAX_POINTERS)
{
}

// An empty result means no press was sent, either because the point lay off the screen or because
// Acquire gave no id. Move and Release for that pointer then do nothing, since both depend on the
// id taken here.
std::optional<int> WorldInputDriver::Press(Pointer _pointer, engine::Vector2 _screenPoint)
{
    engine::EventSystem& events = engine::EventSystem::For(m_World);
    // A release that never arrived: that press ends before the new one starts.
    if (const std::optional<int> stale = m_Ids.Release(_pointer))
    {
        // This comes before the screen check, so even a press that lands off the screen ends what
        // the same pointer still held.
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
        // A drag that leaves the screen goes on along its edge: on a screen 1080 wide, x = 1100 is
        // sent as 1080. Press refuses such a point instead.
        engine::EventSystem::For(m_World).PointerMove(*id, ClampedToScreen(_screenPoint));
    }
}

void WorldInputDriver::Release(Pointer _pointer, engine::Vector2 _screenPoint)
{
    // Taking the id out of the table also frees it, so a second release of the same pointer finds
    // nothing and sends nothing.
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
    // The table is emptied only after the loop, which needs it to tell which ids are still down.
    m_Ids.ReleaseAll();
}

void WorldInputDriver::Type(std::string_view _text)
{
    engine::EventSystem::For(m_World).TypeText(_text);
}

void WorldInputDriver::PressKey(KEY _key)
{
    engine::EventSystem::For(m_World).PressKey(_key);
}

void WorldInputDriver::Step(int _frames)
{
    // Without a frame runner the world runs the whole batch itself; with one, the runner is called
    // once per frame, and not at all for a count of zero or less.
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
    // A point that was found can still be refused when the hold fails, so callers must test the
    // returned point rather than rely on FindUI having succeeded.
    if (point.Found() && !Hold(point.Position, _frames, _pointer))
    {
        point = ScreenPoint::Refused(_name);
    }
    return point;
}

ScreenPoint WorldInputDriver::EnterTextUI(std::string_view _name, std::string_view _text)
{
    const ScreenPoint point = ClickUI(_name);
    if (!point.Found())
    {
        return point;
    }
    const engine::SceneObject* object = ScreenLocator::FindByName(m_World, _name);
    const engine::InputField* field =
        object != nullptr ? object->GetComponent<engine::InputField>() : nullptr;
    // Keys and text go to the event system without naming a field, so typing starts only once this
    // field is known to be editing.
    if (field == nullptr || !field->IsEditing())
    {
        return {LOCATE_RESULT::REFUSED, point.Position,
                "the input field " + std::string(_name) + " did not start an edit when clicked"};
    }
    // One backspace for each character the field shows.
    int characters = 0;
    for (const char byte : field->GetText())
    {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter
        // such as C3 A9 counts once and gets one backspace.
        characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
    }
    for (int i = 0; i < characters; ++i)
    {
        PressKey(KEY::BACKSPACE);
    }
    // A frame runs between the erasing and the typing.
    Step(1);
    TypeAndEnter(_text);
    return point;
}

ScreenPoint WorldInputDriver::ChooseOptionUI(std::string_view _name, int _index)
{
    const ScreenPoint point = ClickUI(_name);
    if (!point.Found())
    {
        return point;
    }
    // The item is looked up after the click, because that click is what opens the list.
    const engine::SceneObject* object = ScreenLocator::FindByName(m_World, _name);
    const engine::Dropdown* dropdown = object != nullptr ? object->GetComponent<engine::Dropdown>() : nullptr;
    const engine::Button* item = dropdown != nullptr ? dropdown->Item(_index) : nullptr;
    const engine::RectTransform* rect =
        item != nullptr ? item->GetSceneObject().GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr)
    {
        return {LOCATE_RESULT::MISSING, point.Position,
                std::string(_name) + " has no list item for option " + std::to_string(_index)};
    }
    const ScreenPoint itemPoint = ScreenLocator::OfUI(m_World, *rect);
    if (!itemPoint.Found())
    {
        return itemPoint;
    }
    if (!Click(itemPoint.Position))
    {
        return ScreenPoint::Refused(_name);
    }
    // On success the caller gets the point of the list item, not that of the dropdown clicked
    // first.
    return itemPoint;
}

bool WorldInputDriver::IsOnScreen(engine::Vector2 _screenPoint) const
{
    const engine::Screen& screen = m_World.GetScreen();
    // The far edges count as on screen, which agrees with ClampedToScreen, whose results can equal
    // the full width or height. A NaN coordinate fails the comparisons and is off screen.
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
