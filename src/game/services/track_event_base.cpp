// TrackEventBase: the destructor lives here so the vtable has one home.
#include "game/services/track_event_base.h"

namespace game
{

TrackEventBase::~TrackEventBase() = default;

}  // namespace game
