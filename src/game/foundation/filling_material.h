// FillingMaterial: one fruit type of a filling and how many pieces of it.
#pragma once

#include <cstdint>

#include "game/foundation/fruit_type.h"

namespace game
{

class FillingMaterial
{
public:
    FRUIT_TYPE Type = FRUIT_TYPE::APRICOT;
    std::int32_t Count = 0;
};

}  // namespace game
