// IBeginDragHandler: a behaviour that hears a pressed pointer first move past the drag threshold.
#pragma once

#include "engine/ui/pointer_event_data.h"

namespace engine
{

class IBeginDragHandler
{
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& _event) = 0;
};

}  // namespace engine
