// Cooking step names.
#include "game/cooking/cooking_step.h"

#include <array>

namespace game
{

// Turns a step into text through two static tables, so the returned view stays valid and nothing
// is allocated.
std::string_view CookingStepName(COOKING_STEP _step)
{
    // Indexed by the step's value, so the order must follow COOKING_STEP.
    static constexpr std::array<std::string_view, 6> NAMES = {
        "NONE", "CHANGE_COLOR", "PIPING_MACARON_BATTER", "CHOOSE_INFREDIENTS", "PIPING_CREAM", "RESULT",
    };
    static constexpr std::array<std::string_view, 16> NUMBERS = {"0", "1", "2",  "3",  "4",  "5",  "6",  "7",
                                                                 "8", "9", "10", "11", "12", "13", "14", "15"};
    const auto index = static_cast<std::int32_t>(_step);
    if (index >= 0 && index < static_cast<std::int32_t>(NAMES.size()))
    {
        return NAMES[static_cast<std::size_t>(index)];
    }
    // 6 to 15 have no name: 7 reads as "7", while -1 and 16 end as "?".
    if (index >= 0 && index < static_cast<std::int32_t>(NUMBERS.size()))
    {
        return NUMBERS[static_cast<std::size_t>(index)];
    }
    return "?";
}

}  // namespace game
