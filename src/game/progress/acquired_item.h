// The shop decorations and unlocks. Member names are sent as text with the upgrade analytics event.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game
{

enum class ACQUIRED_ITEM : std::int32_t
{
    SPATULA = 0,
    POT = 1,
    OVEN = 2,
    POSTER_1 = 3,
    COLOR_BOTTLE_STAND = 4,
    MULTI_COLOR_MACARON = 5,
    POSTER_2 = 6,
    KITTIN_TOOL_RACK = 7,
    COMPOSITE_CREAM = 8,
    DOLL = 9,
    CASHER = 10,
    BAG_OF_POWDER_UPGRADE = 11,
    TABLE = 12,
    MACARON_BOX_DECORATION = 13,
    TROPHY = 14,
    MAX_COUNT = 15,
};

// The member's name, e.g. "OVEN"; "MAX_COUNT" for the count, "?" outside the enumeration.
std::string_view AcquiredItemName(ACQUIRED_ITEM _item);
// The item named exactly so (SPATULA .. TROPHY); none for any other text, MAX_COUNT included.
std::optional<ACQUIRED_ITEM> AcquiredItemFromName(std::string_view _name);

}  // namespace game
