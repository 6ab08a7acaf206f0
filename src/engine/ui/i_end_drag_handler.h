// IEndDragHandler: a behaviour that hears the release (or cancel) that ends a drag.
#pragma once

#include "engine/ui/pointer_event_data.h"

namespace engine
{

class IEndDragHandler
{
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& _event) = 0;
};

}  // namespace engine
