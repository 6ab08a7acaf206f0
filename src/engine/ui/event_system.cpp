// EventSystem: hit testing over the canvases and routing pointer events to handlers.
#include "engine/ui/event_system.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/i_begin_drag_handler.h"
#include "engine/ui/i_drag_handler.h"
#include "engine/ui/i_end_drag_handler.h"
#include "engine/ui/i_pointer_click_handler.h"
#include "engine/ui/i_pointer_down_handler.h"
#include "engine/ui/i_pointer_up_handler.h"
#include "engine/ui/input_field.h"

namespace engine
{

namespace
{

// Queues raw pointer, text and key input and turns it into handler calls when ProcessInput runs. A
// press hit-tests the canvases, climbs from the hit object to the nearest down, up, click and drag
// handlers, and stores them in a pointer record. Later moves and the release of that pointer go to
// the stored handlers, not to whatever lies under it by then. A move beyond the threshold turns
// the press into a drag, and release or cancel frees the record. Text and keys go to the single
// field being edited.
constexpr std::size_t QUEUE_CAPACITY = 64;
constexpr std::size_t HIT_CAPACITY = 256;
constexpr std::size_t RECEIVER_CAPACITY = 8;

template <class Handler>
bool Handles(const SceneObject& _object)
{
    // Implementing the interface is not enough: the component must also be an active, enabled
    // Behaviour. A disabled handler is therefore passed over, and the search in NearestHandler
    // goes on to the parent.
    for (const auto& component : _object.Components())
    {
        if (dynamic_cast<Handler*>(component.get()) == nullptr)
        {
            continue;
        }
        const auto* behaviour = dynamic_cast<const Behaviour*>(component.get());
        if (behaviour != nullptr && behaviour->IsActiveAndEnabled())
        {
            return true;
        }
    }
    return false;
}

template <class Handler>
SceneObject* NearestHandler(SceneObject* _from)
{
    for (SceneObject* node = _from; node != nullptr; node = node->Parent())
    {
        if (Handles<Handler>(*node))
        {
            return node;
        }
    }
    return nullptr;
}

// One object receives the whole drag, even if it implements just one of the three interfaces. Send
// finds no receivers for the others and does nothing.
SceneObject* NearestDragHandler(SceneObject* _from)
{
    for (SceneObject* node = _from; node != nullptr; node = node->Parent())
    {
        if (Handles<IBeginDragHandler>(*node) || Handles<IDragHandler>(*node) ||
            Handles<IEndDragHandler>(*node))
        {
            return node;
        }
    }
    return nullptr;
}

}  // namespace

EventSystem& EventSystem::For(World& _world)
{
    if (auto* system = _world.GetSystem<EventSystem>())
    {
        return *system;
    }
    return _world.AddSystem<EventSystem>(_world);
}

EventSystem::EventSystem(World& _world) : m_Canvases(CanvasRegistry::For(_world))
{
    // These are starting sizes, not limits: the vectors grow past them if needed, and reusing
    // their storage avoids allocating in ordinary frames.
    m_Queue.reserve(QUEUE_CAPACITY);
    m_Processing.reserve(QUEUE_CAPACITY);
    m_Hits.reserve(HIT_CAPACITY);
    m_Receivers.reserve(RECEIVER_CAPACITY);
}

void EventSystem::PointerDown(int _pointerId, Vector2 _screenPosition)
{
    Enqueue(RawKind::DOWN, _pointerId, _screenPosition);
}

void EventSystem::PointerMove(int _pointerId, Vector2 _screenPosition)
{
    Enqueue(RawKind::MOVE, _pointerId, _screenPosition);
}

void EventSystem::PointerUp(int _pointerId, Vector2 _screenPosition)
{
    Enqueue(RawKind::UP, _pointerId, _screenPosition);
}

void EventSystem::PointerCancel(int _pointerId)
{
    // The position is only a filler; ProcessInput ends a cancelled press at the pointer's last
    // known position.
    Enqueue(RawKind::CANCEL, _pointerId, Vector2());
}

void EventSystem::Enqueue(RawKind _kind, int _pointerId, Vector2 _position)
{
    RawEvent raw;
    raw.kind = _kind;
    raw.pointerId = _pointerId;
    raw.position = _position;
    m_Queue.push_back(std::move(raw));
}

void EventSystem::TypeText(std::string_view _text)
{
    if (_text.empty())
    {
        return;
    }
    RawEvent raw;
    raw.kind = RawKind::TEXT;
    // The text is copied because it is read in a later ProcessInput, when the caller's view may no
    // longer be valid.
    raw.text = std::string(_text);
    m_Queue.push_back(std::move(raw));
}

void EventSystem::PressKey(KEY _key)
{
    RawEvent raw;
    raw.kind = RawKind::KEY_PRESS;
    raw.key = _key;
    m_Queue.push_back(std::move(raw));
}

InputField* EventSystem::EditingField() const
{
    return m_EditingField.Get();
}

void EventSystem::SetEditingField(InputField* _field)
{
    InputField* previous = m_EditingField.Get();
    // The new field is stored before the old one submits. If that submit leads to
    // ClearEditingField for the old field, the pointer no longer matches and the new field stays.
    m_EditingField = _field;
    if (previous != nullptr && previous != _field)
    {
        previous->SubmitText();
    }
}

void EventSystem::ClearEditingField(const InputField* _field)
{
    if (m_EditingField.Get() == _field)
    {
        m_EditingField = nullptr;
    }
}

// ---- hit testing -----------------------------------------------------------------------------

const std::vector<Graphic*>& EventSystem::RaycastAll(Vector2 _screenPosition)
{
    // The result lives in a buffer shared with RaycastTop and the dispatch code, so it holds only
    // until the next hit test. Callers that need it longer should pass their own vector to the
    // other overload.
    RaycastAll(_screenPosition, m_Hits);
    return m_Hits;
}

void EventSystem::RaycastAll(Vector2 _screenPosition, std::vector<Graphic*>& _hits)
{
    _hits.clear();
    for (const Canvas* canvas : m_Canvases.CanvasesInDrawOrder())
    {
        if (!canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas())
        {
            continue;
        }
        canvas->ForEachGraphic(
            [&](Graphic& _graphic, const RectTransform::Placement& _placement,
                const PanelGroup::State& _state)
            {
                if (_graphic.RaycastTarget() && _state.blocksInput &&
                    _placement.ScreenRect().Contains(_screenPosition))
                {
                    _hits.push_back(&_graphic);
                }
            });
    }
    // Collected bottom to top; callers want the top first.
    std::reverse(_hits.begin(), _hits.end());
}

Graphic* EventSystem::RaycastTop(Vector2 _screenPosition)
{
    RaycastAll(_screenPosition, m_Hits);
    return m_Hits.empty() ? nullptr : m_Hits.front();
}

SceneObject* EventSystem::HitObject(Vector2 _position)
{
    Graphic* top = RaycastTop(_position);
    return top != nullptr ? &top->GetSceneObject() : nullptr;
}

// ---- pointer records -------------------------------------------------------------------------

bool EventSystem::IsPointerDown(int _pointerId) const
{
    // A record counts only while held; the id in a free one has no meaning.
    return std::any_of(m_Pointers.begin(), m_Pointers.end(),
                       [&](const Pointer& _pointer) { return _pointer.held && _pointer.id == _pointerId; });
}

int EventSystem::PointersDown() const
{
    return static_cast<int>(std::count_if(m_Pointers.begin(), m_Pointers.end(),
                                          [](const Pointer& _pointer) { return _pointer.held; }));
}

EventSystem::Pointer* EventSystem::Find(int _pointerId)
{
    for (Pointer& pointer : m_Pointers)
    {
        if (pointer.held && pointer.id == _pointerId)
        {
            return &pointer;
        }
    }
    return nullptr;
}

// Takes the first free record and resets it, so no handler or drag state carries over from an
// earlier press. With every record held it returns null; that pointer's later moves and release
// then find no record and are dropped.
EventSystem::Pointer* EventSystem::Allocate(int _pointerId)
{
    for (Pointer& pointer : m_Pointers)
    {
        if (!pointer.held)
        {
            pointer = Pointer();
            pointer.held = true;
            pointer.id = _pointerId;
            return &pointer;
        }
    }
    Log::Error("EventSystem: more than " + std::to_string(MAX_POINTERS) + " pointers down; pointer " +
               std::to_string(_pointerId) + " is ignored");
    return nullptr;
}

// ---- dispatch --------------------------------------------------------------------------------

void EventSystem::ProcessInput(World& /*_world*/)
{
    // Input queued by handlers during this pass waits for the next frame.
    m_Processing.swap(m_Queue);
    // Events run strictly in arrival order, so a down, move and up queued in the same frame still
    // make a complete press. Move, up and cancel for a pointer that is not held are ignored.
    for (const RawEvent& raw : m_Processing)
    {
        switch (raw.kind)
        {
            case RawKind::DOWN:
                HandleDown(raw.pointerId, raw.position);
                break;
            case RawKind::MOVE:
                if (Pointer* pointer = Find(raw.pointerId))
                {
                    HandleMove(*pointer, raw.position);
                }
                break;
            case RawKind::UP:
                if (Pointer* pointer = Find(raw.pointerId))
                {
                    HandleRelease(*pointer, raw.position, false);
                }
                break;
            case RawKind::CANCEL:
                if (Pointer* pointer = Find(raw.pointerId))
                {
                    HandleRelease(*pointer, pointer->position, true);
                }
                break;
            case RawKind::TEXT:
            case RawKind::KEY_PRESS:
                HandleText(raw);
                break;
        }
    }
    // Clearing keeps the storage, which the next swap hands back to the queue. Without it the
    // events just handled would return to the queue and run again.
    m_Processing.clear();
}

PointerEventData EventSystem::MakeData(const Pointer& _pointer, Vector2 _delta, SceneObject* _hit) const
{
    PointerEventData data;
    data.pointerId = _pointer.id;
    data.position = _pointer.position;
    data.pressPosition = _pointer.pressPosition;
    data.delta = _delta;
    data.dragging = _pointer.dragging;
    // The press object is the down handler's object, or the click handler's when no down handler
    // was found or a drag has taken the press away.
    data.pressObject = _pointer.down.Get() != nullptr ? _pointer.down.Get() : _pointer.click.Get();
    data.dragObject = _pointer.drag.Get();
    data.hitObject = _hit;
    return data;
}

// Calls every active handler of one type on a single object, in component order, until one marks
// the data as used. It does not climb to parents; the caller has already picked the object.
template <class Handler, class Call>
void EventSystem::Send(SceneObject* _object, PointerEventData& _data, Call _call)
{
    if (_object == nullptr)
    {
        return;
    }
    // Collected first: a handler may add or remove components of the object it is on.
    std::vector<Ref<Behaviour>> receivers;
    // The shared buffer is swapped out for the length of the call. A handler that causes another
    // Send then gets an empty m_Receivers instead of changing the list being walked here.
    receivers.swap(m_Receivers);
    for (const auto& component : _object->Components())
    {
        if (dynamic_cast<Handler*>(component.get()) == nullptr)
        {
            continue;
        }
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            behaviour != nullptr && behaviour->IsActiveAndEnabled())
        {
            receivers.emplace_back(behaviour);
        }
    }
    _data.used = false;
    for (const Ref<Behaviour>& receiver : receivers)
    {
        Behaviour* behaviour = receiver.Get();
        // Checked again right before the call, since an earlier receiver may have destroyed or
        // disabled this one.
        if (behaviour == nullptr || !behaviour->IsActiveAndEnabled())
        {
            continue;
        }
        // This cast to the handler type succeeds because only components that passed the same cast
        // were collected.
        _call(*dynamic_cast<Handler*>(behaviour));
        if (_data.used)
        {
            break;
        }
    }
    receivers.clear();
    receivers.swap(m_Receivers);
}

void EventSystem::HandleDown(int _pointerId, Vector2 _position)
{
    if (Pointer* stale = Find(_pointerId))
    {
        // Its release never arrived; end that press before starting a new one.
        HandleRelease(*stale, stale->position, true);
    }
    Pointer* pointer = Allocate(_pointerId);
    if (pointer == nullptr)
    {
        return;
    }
    pointer->position = _position;
    pointer->pressPosition = _position;

    SceneObject* hit = HitObject(_position);
    // Editing ends before the handlers are looked up, so the lookup sees components that the
    // submit has enabled or disabled.
    EndEditUnlessOn(hit);
    // Each kind is searched separately, so a press on a button inside a draggable area can store
    // the button for the click and the area for the drag.
    pointer->down = NearestHandler<IPointerDownHandler>(hit);
    pointer->up = NearestHandler<IPointerUpHandler>(hit);
    pointer->click = NearestHandler<IPointerClickHandler>(hit);
    pointer->drag = NearestDragHandler(hit);

    PointerEventData data = MakeData(*pointer, Vector2(), hit);
    Send<IPointerDownHandler>(pointer->down.Get(), data,
                              [&](IPointerDownHandler& _handler) { _handler.OnPointerDown(data); });
}

void EventSystem::EndEditUnlessOn(SceneObject* _hit)
{
    InputField* field = m_EditingField.Get();
    if (field == nullptr)
    {
        return;
    }
    // A hit on the field's own object or on anything beneath it keeps the edit going. A press on
    // empty space has no hit, so the loop is skipped and the field submits.
    for (SceneObject* node = _hit; node != nullptr; node = node->Parent())
    {
        if (node == &field->GetSceneObject())
        {
            return;
        }
    }
    // Cleared before the submit, so a handler that starts editing another field during it is not
    // overwritten afterwards.
    m_EditingField = nullptr;
    field->SubmitText();
}

void EventSystem::HandleText(const RawEvent& _raw)
{
    InputField* field = m_EditingField.Get();
    if (field == nullptr)
    {
        return;
    }
    if (_raw.kind == RawKind::TEXT)
    {
        field->AppendText(_raw.text);
    }
    else if (_raw.key == KEY::BACKSPACE)
    {
        field->DeleteBackward();
    }
    else
    {
        // Any key other than backspace submits the text.
        field->SubmitText();
    }
}

void EventSystem::HandleMove(Pointer& _pointer, Vector2 _position)
{
    const Vector2 delta = _position - _pointer.position;
    if (delta == Vector2())
    {
        return;
    }
    // Stored even when no drag follows, so the next delta covers only the newest step. With a
    // threshold of 10, a press at x 100 moved to 106 and then 112 starts dragging on the second
    // move, with a delta of 6 rather than 12.
    _pointer.position = _position;
    const bool canDrag = _pointer.drag.Get() != nullptr;
    if (!canDrag ||
        (!_pointer.dragging && Vector2::Distance(_position, _pointer.pressPosition) <= m_DragThreshold))
    {
        return;
    }

    SceneObject* hit = HitObject(_position);
    if (!_pointer.dragging)
    {
        _pointer.dragging = true;
        // A drag started by a parent (a draggable area) takes the press from the control under the finger.
        if (_pointer.click != _pointer.drag)
        {
            // Without this, letting go over the same control after a drag would still click it.
            // When one object handles both click and drag it keeps its click, even after dragging.
            _pointer.click.Reset();
        }
        if (_pointer.down != _pointer.drag)
        {
            _pointer.down.Reset();
        }
        if (_pointer.up.Get() != nullptr && _pointer.up != _pointer.drag)
        {
            // The control gets its up call now, so it does not stay pressed during the drag. The
            // record is reset first, so the release does not send a second one.
            SceneObject* upTarget = _pointer.up.Get();
            _pointer.up.Reset();
            PointerEventData up = MakeData(_pointer, delta, hit);
            Send<IPointerUpHandler>(upTarget, up,
                                    [&](IPointerUpHandler& _handler) { _handler.OnPointerUp(up); });
        }
        PointerEventData begin = MakeData(_pointer, delta, hit);
        Send<IBeginDragHandler>(_pointer.drag.Get(), begin,
                                [&](IBeginDragHandler& _handler) { _handler.OnBeginDrag(begin); });
    }
    // The move that begins the drag also delivers OnDrag with the same delta, so a handler should
    // not apply the delta in both calls.
    PointerEventData data = MakeData(_pointer, delta, hit);
    Send<IDragHandler>(_pointer.drag.Get(), data, [&](IDragHandler& _handler) { _handler.OnDrag(data); });
}

void EventSystem::HandleRelease(Pointer& _pointer, Vector2 _position, bool _cancelled)
{
    // A release at a new place is first treated as a move, so a quick swipe with no move event in
    // between can still start a drag and deliver its last step.
    if (!_cancelled && _position != _pointer.position)
    {
        HandleMove(_pointer, _position);
    }
    // A cancelled press has no hit object. It still sends up and end-drag so handlers can reset
    // themselves, but never a click.
    SceneObject* hit = _cancelled ? nullptr : HitObject(_position);

    PointerEventData up = MakeData(_pointer, Vector2(), hit);
    Send<IPointerUpHandler>(_pointer.up.Get(), up,
                            [&](IPointerUpHandler& _handler) { _handler.OnPointerUp(up); });

    if (_pointer.dragging)
    {
        PointerEventData end = MakeData(_pointer, Vector2(), hit);
        Send<IEndDragHandler>(_pointer.drag.Get(), end,
                              [&](IEndDragHandler& _handler) { _handler.OnEndDrag(end); });
    }

    // Checked after Up and EndDrag, whose handlers may have switched the click handler under the pointer off.
    SceneObject* click = _pointer.click.Get();
    // The click needs the release to resolve to the same handler as the press. Sliding from a
    // button's label to its icon still clicks, while sliding onto another button does not.
    if (!_cancelled && click != nullptr && NearestHandler<IPointerClickHandler>(hit) == click)
    {
        PointerEventData data = MakeData(_pointer, Vector2(), hit);
        Send<IPointerClickHandler>(click, data,
                                   [&](IPointerClickHandler& _handler) { _handler.OnPointerClick(data); });
    }
    // Freed last, so the pointer still counts as down while the handlers above run.
    _pointer = Pointer();
}

}  // namespace engine
