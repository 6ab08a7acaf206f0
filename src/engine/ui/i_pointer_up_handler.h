// IPointerUpHandler: a behaviour that hears the release of a press it took, wherever the pointer is by then.
#pragma once

#include "engine/ui/pointer_event_data.h"

namespace engine
{

class IPointerUpHandler
{
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& _event) = 0;
};

}  // namespace engine
