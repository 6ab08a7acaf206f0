// EventSystem: turns raw pointer input (fingers, the mouse, tests, the autoplay bot) into UI events.
//
// Input is queued with PointerDown / PointerMove / PointerUp / PointerCancel and handled at the start of
// the next frame (ProcessInput), each event dispatched at once; input queued by a handler waits a frame.
//
// Hit test: the top-most graphic under the point that is a raycast target, active and enabled, and has
// no panel group above it with blocks-input off. Top-most follows drawing order: canvases by sort order,
// then depth-first hierarchy order (children over their parent, later siblings over earlier ones).
// Alpha does not matter: a transparent graphic still catches pointers unless a group turns blocking off.
//
// Routing: an event goes to the nearest object, from the hit graphic's object up the hierarchy, with an
// active, enabled behaviour implementing that event's handler; every such behaviour on that object hears
// it, in component order, until one calls Use(). The targets are chosen from the graphic under the press.
//   Down  goes to the nearest down handler. The pointer is captured: its Up, drag and click targets are
//         fixed at the press, so a press area hears its release even after the pointer left it.
//   Move  past the drag threshold (distance from the press position, strictly greater) starts a drag on
//         the nearest object handling begin-drag, drag or end-drag: BeginDrag, then Drag for that move;
//         each later move sends Drag. A drag takes the press from every other target: an up target that is
//         not the drag object hears Up at once, and a click target that is not the drag object will not
//         click (a button inside a draggable area).
//   Up    (at a new position, first handled as a move) sends, in this order: Up to the up target, EndDrag
//         to the drag object if dragging, then Click to the click target if the nearest click handler under
//         the release point is that same object. So a press that wandered off and came back still clicks,
//         also after dragging itself.
//   Cancel sends Up and EndDrag, never Click.
// Keyboard: typed text, enter and backspace are queued with the pointers, in order, and go to the input
// field being edited (the last one that started an edit). A press anywhere but on that field ends its
// edit first, as tapping away from a field does.
// Pointers are independent; up to MAX_POINTERS may be down at once, with any ids (reused after release).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/world_system.h"
#include "engine/math/vector2.h"
#include "engine/ui/pointer_event_data.h"

namespace engine
{

class CanvasRegistry;
class Graphic;
class InputField;
class World;

class EventSystem : public WorldSystem
{
public:
    static constexpr int MAX_POINTERS = 10;
    static constexpr float DEFAULT_DRAG_THRESHOLD = 10.0f;

    static EventSystem& For(World& _world);
    explicit EventSystem(World& _world);

    void PointerDown(int _pointerId, Vector2 _screenPosition);
    void PointerMove(int _pointerId, Vector2 _screenPosition);
    void PointerUp(int _pointerId, Vector2 _screenPosition);
    void PointerCancel(int _pointerId);

    // The keys an edit hears besides typed text.
    enum class KEY
    {
        ENTER,
        BACKSPACE,
    };
    // UTF-8 text as the keyboard (or an input method) produced it.
    void TypeText(std::string_view _text);
    void PressKey(KEY _key);

    // The field being edited, or null. Set by the field when its edit starts; a new edit ends the
    // previous one.
    InputField* EditingField() const;
    void SetEditingField(InputField* _field);
    // Called by a field whose edit ended.
    void ClearEditingField(const InputField* _field);

    // Pixels.
    float DragThreshold() const { return m_DragThreshold; }
    void SetDragThreshold(float _pixels) { m_DragThreshold = _pixels > 0.0f ? _pixels : 0.0f; }

    // Graphics under the point that take pointers, top-most first. The list is reused by the next call.
    const std::vector<Graphic*>& RaycastAll(Vector2 _screenPosition);
    void RaycastAll(Vector2 _screenPosition, std::vector<Graphic*>& _hits);
    // The top-most graphic under the point, or null.
    Graphic* RaycastTop(Vector2 _screenPosition);
    bool IsPointerOverUI(Vector2 _screenPosition) { return RaycastTop(_screenPosition) != nullptr; }

    bool IsPointerDown(int _pointerId) const;
    int PointersDown() const;
    int QueuedEventCount() const { return static_cast<int>(m_Queue.size()); }

    void ProcessInput(World& _world) override;

private:
    enum class RawKind
    {
        DOWN,
        MOVE,
        UP,
        CANCEL,
        TEXT,
        KEY_PRESS,
    };

    struct RawEvent
    {
        RawKind kind = RawKind::DOWN;
        int pointerId = 0;
        Vector2 position;
        std::string text;
        KEY key = KEY::ENTER;
    };

    struct Pointer
    {
        bool held = false;  // the slot is in use
        int id = 0;
        bool dragging = false;
        Vector2 position;
        Vector2 pressPosition;
        Ref<SceneObject> down;
        Ref<SceneObject> up;
        Ref<SceneObject> click;
        Ref<SceneObject> drag;
    };

    void Enqueue(RawKind _kind, int _pointerId, Vector2 _position);
    Pointer* Find(int _pointerId);
    Pointer* Allocate(int _pointerId);

    void HandleDown(int _pointerId, Vector2 _position);
    void HandleText(const RawEvent& _raw);
    // A press off the field being edited ends that edit.
    void EndEditUnlessOn(SceneObject* _hit);
    void HandleMove(Pointer& _pointer, Vector2 _position);
    void HandleRelease(Pointer& _pointer, Vector2 _position, bool _cancelled);

    PointerEventData MakeData(const Pointer& _pointer, Vector2 _delta, SceneObject* _hit) const;
    SceneObject* HitObject(Vector2 _position);

    // Calls _call(handler) on each active, enabled behaviour of _object implementing Handler.
    template <class Handler, class Call>
    void Send(SceneObject* _object, PointerEventData& _data, Call _call);

    CanvasRegistry& m_Canvases;
    float m_DragThreshold = DEFAULT_DRAG_THRESHOLD;
    std::array<Pointer, MAX_POINTERS> m_Pointers;
    std::vector<RawEvent> m_Queue;
    std::vector<RawEvent> m_Processing;
    std::vector<Graphic*> m_Hits;
    std::vector<Ref<Behaviour>> m_Receivers;
    Ref<InputField> m_EditingField;
};

}  // namespace engine
