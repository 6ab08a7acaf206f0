// Names of the acquired items.
#include "game/progress/acquired_item.h"

#include <array>

namespace game
{

namespace
{
// Each name sits at the index of its enumerator's value, and both functions below rely on that:
// one indexes by the value, the other casts the index back. A new item needs its name at the
// matching place; a missing one would leave an empty name at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(ACQUIRED_ITEM::MAX_COUNT)> NAMES = {
    "SPATULA",
    "POT",
    "OVEN",
    "POSTER_1",
    "COLOR_BOTTLE_STAND",
    "MULTI_COLOR_MACARON",
    "POSTER_2",
    "KITTIN_TOOL_RACK",
    "COMPOSITE_CREAM",
    "DOLL",
    "CASHER",
    "BAG_OF_POWDER_UPGRADE",
    "TABLE",
    "MACARON_BOX_DECORATION",
    "TROPHY",
};
}  // namespace

std::string_view AcquiredItemName(ACQUIRED_ITEM _item)
{
    const auto index = static_cast<std::int32_t>(_item);
    // Checked on the signed value, so a negative one cast into the enum is caught before it
    // becomes a huge index.
    if (index >= 0 && index < static_cast<std::int32_t>(NAMES.size()))
    {
        return NAMES[static_cast<std::size_t>(index)];
    }
    return _item == ACQUIRED_ITEM::MAX_COUNT ? "MAX_COUNT" : "?";
}

std::optional<ACQUIRED_ITEM> AcquiredItemFromName(std::string_view _name)
{
    for (std::size_t i = 0; i < NAMES.size(); ++i)
    {
        if (NAMES[i] == _name)
        {
            return static_cast<ACQUIRED_ITEM>(i);
        }
    }
    return std::nullopt;
}

}  // namespace game
