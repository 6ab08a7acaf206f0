// DragInputManager: pointer events recorded per id; an ended drag reads END for one physics step.
#include "game/input/drag_input_manager.h"

#include "engine/core/scene_object.h"
#include "engine/ui/pointer_event_data.h"

namespace game
{

// Turns pointer callbacks into per-id records that game code polls. The handlers pass id, state
// and position to InsertInfo, which updates the matching record or appends one. A release leaves
// its record in the list, so the table shrinks only in StopCollection.
void DragInputManager::Awake()
{
    SingleInstance::Awake();
    m_RectTransform =
        engine::Ref<engine::RectTransform>(GetSceneObject().GetComponent<engine::RectTransform>());
}

void DragInputManager::FixedUpdate()
{
    // END is cleared here and not by a reader, so everything that polls before this step sees the
    // same release.
    for (PointerInfo& info : m_TouchList)
    {
        if (info.State == POINTER_STATE::END)
        {
            info.State = POINTER_STATE::NONE;
        }
    }
}

void DragInputManager::OnPointerDown(engine::PointerEventData& _event)
{
    InsertInfo(_event.pointerId, POINTER_STATE::BEGIN, _event.position);
}

void DragInputManager::OnPointerUp(engine::PointerEventData& _event)
{
    // A press released without a drag goes straight to NONE; of the handlers, only OnEndDrag
    // records END.
    InsertInfo(_event.pointerId, POINTER_STATE::NONE, _event.position);
}

void DragInputManager::OnBeginDrag(engine::PointerEventData& _event)
{
    InsertInfo(_event.pointerId, POINTER_STATE::DRAG, _event.position);
}

void DragInputManager::OnDrag(engine::PointerEventData& _event)
{
    InsertInfo(_event.pointerId, POINTER_STATE::DRAG, _event.position);
}

void DragInputManager::OnEndDrag(engine::PointerEventData& _event)
{
    InsertInfo(_event.pointerId, POINTER_STATE::END, _event.position);
}

void DragInputManager::InsertInfo(int _id, POINTER_STATE _state, engine::Vector2 _pos)
{
    if (!m_IsCollectTouch)
    {
        return;
    }
    if (PointerInfo* info = GetPointerInfo(_id))
    {
        // The old position must be saved before it is overwritten: events at (10, 5) and then (14,
        // 5) leave a difference of (4, 0).
        info->PrevPosition = info->Position;
        info->Position = _pos;
        const bool pressedAgain = _state == POINTER_STATE::BEGIN && info->State == POINTER_STATE::BEGIN;
        info->State = pressedAgain ? POINTER_STATE::STAY : _state;
        return;
    }
    // Growing a deque at its end keeps references to existing elements valid, so records already
    // handed out by GetPointerInfo survive a new pointer.
    PointerInfo& added = m_TouchList.emplace_back();
    added.State = _state;
    added.Id = _id;
    added.Position = _pos;
}

PointerInfo* DragInputManager::GetPointerInfo(int _id)
{
    for (PointerInfo& info : m_TouchList)
    {
        if (info.Id == _id)
        {
            return &info;
        }
    }
    return nullptr;
}

void DragInputManager::PointerStay(int _id)
{
    // Ids are unique in the list, so only the first record can match.
    for (PointerInfo& info : m_TouchList)
    {
        if (info.Id != _id)
        {
            break;
        }
        info.State = POINTER_STATE::STAY;
    }
}

void DragInputManager::StopCollection()
{
    if (!m_IsCollectTouch)
    {
        return;
    }
    m_IsCollectTouch = false;
    // Destroys the records, so a pointer from GetPointerInfo must not be used after this.
    m_TouchList.clear();
}

int DragInputManager::TouchListCount()
{
    return Instance != nullptr ? static_cast<int>(Instance->m_TouchList.size()) : 0;
}

}  // namespace game
