// The cooking steps. Their member names are sent as text with analytics events, exactly as spelt.
#pragma once

#include <cstdint>
#include <string_view>

namespace game
{

enum class COOKING_STEP : std::int32_t
{
    NONE = 0,
    CHANGE_COLOR = 1,
    PIPING_MACARON_BATTER = 2,
    CHOOSE_INFREDIENTS = 3,
    PIPING_CREAM = 4,
    RESULT = 5,
};

// The member's name, e.g. "CHOOSE_INFREDIENTS"; a value outside the enumeration reads as its number.
std::string_view CookingStepName(COOKING_STEP _step);

}  // namespace game
