// IDragHandler: a behaviour that hears every move of a pointer that is dragging it.
#pragma once

#include "engine/ui/pointer_event_data.h"

namespace engine
{

class IDragHandler
{
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& _event) = 0;
};

}  // namespace engine
