// AdsEvent: the advertising click and display events; listeners receive the ad kind and its tag.
#pragma once

#include <string>

#include "engine/ui/event.h"
#include "game/services/ad_type.h"

namespace game
{

class AdsEvent : public engine::Event<AD_TYPE, const std::string&>
{
};

}  // namespace game
