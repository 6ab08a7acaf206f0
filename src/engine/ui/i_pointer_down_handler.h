// IPointerDownHandler: a behaviour that hears a pointer going down on it (or on a child graphic without a
// handler of its own).
#pragma once

#include "engine/ui/pointer_event_data.h"

namespace engine
{

class IPointerDownHandler
{
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& _event) = 0;
};

}  // namespace engine
