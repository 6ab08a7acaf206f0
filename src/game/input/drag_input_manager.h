// DragInputManager: the pointer events on the play area as a small table of records that game code
// polls: per pointer id, where it is, where it was and whether it was just pressed, is dragging, or
// was released. The fruit step polls the first finger's (or the mouse's) record every frame.
//
// Its element covers the play area and lies under every button and press area, so it hears the
// pointers nothing else took. Records are kept in the order their ids first appeared and handed out
// as live records; they stay valid until StopCollection forgets them all.
#pragma once

#include <deque>

#include "engine/core/ref.h"
#include "engine/core/single_instance.h"
#include "engine/math/vector2.h"
#include "engine/ui/i_begin_drag_handler.h"
#include "engine/ui/i_drag_handler.h"
#include "engine/ui/i_end_drag_handler.h"
#include "engine/ui/i_pointer_down_handler.h"
#include "engine/ui/i_pointer_up_handler.h"
#include "engine/ui/rect_transform.h"
#include "game/input/pointer_info.h"

namespace game
{

class DragInputManager : public engine::SingleInstance<DragInputManager>,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler
{
public:
    // Not enforced: every new pointer id adds a record until the list is cleared.
    static constexpr int MAX_TOUCH_LIST_SIZE = 10;

    engine::RectTransform* GetRectTransform() const { return m_RectTransform.Get(); }

    void Awake() override;
    void FixedUpdate() override;

    void OnPointerDown(engine::PointerEventData& _event) override;
    void OnPointerUp(engine::PointerEventData& _event) override;
    void OnBeginDrag(engine::PointerEventData& _event) override;
    void OnDrag(engine::PointerEventData& _event) override;
    void OnEndDrag(engine::PointerEventData& _event) override;

    void InsertInfo(int _id, POINTER_STATE _state, engine::Vector2 _pos);
    // The live record of the pointer, or null when it has none.
    PointerInfo* GetPointerInfo(int _id);
    PointerInfo* GetPointerInfo() { return GetPointerInfo(0); }
    void PointerStay(int _id);
    void PointerStay() { PointerStay(0); }
    void StartCollection() { m_IsCollectTouch = true; }
    void StopCollection();
    bool IsCollectTouch() const { return m_IsCollectTouch; }

    // 0 when there is no manager.
    static int TouchListCount();

private:
    std::deque<PointerInfo> m_TouchList;
    engine::Ref<engine::RectTransform> m_RectTransform;
    bool m_IsCollectTouch = true;
};

}  // namespace game
