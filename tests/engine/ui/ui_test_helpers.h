// Test helpers for the UI: building canvases and elements in a few lines, and behaviours that write the
// pointer events they hear into a shared journal.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/rect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/i_begin_drag_handler.h"
#include "engine/ui/i_drag_handler.h"
#include "engine/ui/i_end_drag_handler.h"
#include "engine/ui/i_pointer_click_handler.h"
#include "engine/ui/i_pointer_down_handler.h"
#include "engine/ui/i_pointer_up_handler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace uitest
{

using Journal = std::vector<std::string>;

// A canvas without a scaler, so canvas units are screen pixels (1080 x 1920 unless the test resizes).
inline engine::Canvas& MakeCanvas(engine::World& _world, const std::string& _name, int _sortOrder = 0)
{
    engine::Canvas& canvas = _world.ActiveScene().CreateObject(_name).AddComponent<engine::Canvas>();
    canvas.SetSortOrder(_sortOrder);
    return canvas;
}

// Places an element by its bottom-left corner and size inside its parent's rectangle.
inline void Place(engine::RectTransform& _rect, const engine::Rect& _area)
{
    _rect.SetAnchorMin(engine::Vector2(0.0f, 0.0f));
    _rect.SetAnchorMax(engine::Vector2(0.0f, 0.0f));
    _rect.SetPivot(engine::Vector2(0.0f, 0.0f));
    _rect.SetAnchoredPosition(_area.Position());
    _rect.SetSizeDelta(_area.Size());
}

// A child object with a graphic (an Image unless asked otherwise) covering _area of its parent.
template <class T = engine::Image>
T& MakeElement(engine::SceneObject& _parent, const std::string& _name, const engine::Rect& _area)
{
    engine::SceneObject& object = _parent.GetScene().CreateObject(_name, &_parent);
    T& graphic = object.AddComponent<T>();
    Place(*object.GetComponent<engine::RectTransform>(), _area);
    return graphic;
}

class ProbeBase : public engine::Behaviour
{
public:
    ProbeBase(std::shared_ptr<Journal> _journal, std::string _name)
        : m_Journal(std::move(_journal)), m_Name(std::move(_name))
    {
    }

    // Calls Use() on every event it hears.
    bool useEvents = false;
    std::vector<engine::PointerEventData> heard;

protected:
    void Note(const char* _event, engine::PointerEventData& _data)
    {
        std::string line = m_Name + "." + _event;
        if (_data.pointerId != 0)
        {
            line += "#" + std::to_string(_data.pointerId);
        }
        m_Journal->push_back(line);
        heard.push_back(_data);
        if (useEvents)
        {
            _data.Use();
        }
    }

private:
    std::shared_ptr<Journal> m_Journal;
    std::string m_Name;
};

// Down, up and click: a button-like press area.
class PressProbe : public ProbeBase,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler
{
public:
    using ProbeBase::ProbeBase;
    void OnPointerDown(engine::PointerEventData& _data) override { Note("Down", _data); }
    void OnPointerUp(engine::PointerEventData& _data) override { Note("Up", _data); }
    void OnPointerClick(engine::PointerEventData& _data) override { Note("Click", _data); }
};

class ClickProbe : public ProbeBase, public engine::IPointerClickHandler
{
public:
    using ProbeBase::ProbeBase;
    void OnPointerClick(engine::PointerEventData& _data) override { Note("Click", _data); }
};

class DragProbe : public ProbeBase,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler
{
public:
    using ProbeBase::ProbeBase;
    void OnBeginDrag(engine::PointerEventData& _data) override { Note("BeginDrag", _data); }
    void OnDrag(engine::PointerEventData& _data) override { Note("Drag", _data); }
    void OnEndDrag(engine::PointerEventData& _data) override { Note("EndDrag", _data); }
};

// Every handler: a press area that can also be dragged.
class PointerProbe : public PressProbe,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler
{
public:
    using PressProbe::PressProbe;
    void OnBeginDrag(engine::PointerEventData& _data) override { Note("BeginDrag", _data); }
    void OnDrag(engine::PointerEventData& _data) override { Note("Drag", _data); }
    void OnEndDrag(engine::PointerEventData& _data) override { Note("EndDrag", _data); }
};

// A world with a pixel canvas, the event system and a journal; pointer helpers run one frame each.
struct UiWorld
{
    engine::World world;
    engine::Canvas& canvas = MakeCanvas(world, "Canvas");
    engine::EventSystem& events = engine::EventSystem::For(world);
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    engine::SceneObject& Root() { return canvas.GetSceneObject(); }

    // A full-screen child of the canvas without a graphic.
    engine::SceneObject& MakeElementObject(const std::string& _name)
    {
        engine::SceneObject& object = world.ActiveScene().CreateObject(_name, &Root());
        Place(object.AddComponent<engine::RectTransform>(), engine::Rect(0.0f, 0.0f, 1080.0f, 1920.0f));
        return object;
    }

    template <class Probe = PressProbe>
    Probe& AddProbe(engine::SceneObject& _object, const std::string& _name)
    {
        return _object.AddComponent<Probe>(journal, _name);
    }

    void Down(engine::Vector2 _at, int _id = 0)
    {
        events.PointerDown(_id, _at);
        world.Frame();
    }
    void Move(engine::Vector2 _to, int _id = 0)
    {
        events.PointerMove(_id, _to);
        world.Frame();
    }
    void Up(engine::Vector2 _at, int _id = 0)
    {
        events.PointerUp(_id, _at);
        world.Frame();
    }
    void Tap(engine::Vector2 _at, int _id = 0)
    {
        events.PointerDown(_id, _at);
        events.PointerUp(_id, _at);
        world.Frame();
    }
    // The journal so far, emptied.
    Journal Take()
    {
        Journal taken = std::move(*journal);
        journal->clear();
        return taken;
    }
    // Names of the hit objects, top-most first.
    std::vector<std::string> HitNames(engine::Vector2 _at)
    {
        std::vector<std::string> names;
        for (const engine::Graphic* graphic : events.RaycastAll(_at))
        {
            names.push_back(graphic->GetSceneObject().Name());
        }
        return names;
    }
};

}  // namespace uitest
