// IPointerClickHandler: a behaviour that hears a press and a release over the same object.
#pragma once

#include "engine/ui/pointer_event_data.h"

namespace engine
{

class IPointerClickHandler
{
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& _event) = 0;
};

}  // namespace engine
