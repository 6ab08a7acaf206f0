// UpgradeData: one row of the upgrade table, the item owned from a play count on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/sprite.h"
#include "game/progress/acquired_item.h"

namespace game
{

class UpgradeData
{
public:
    // The item is owned from this play count on.
    std::int32_t PlayCount = 0;
    ACQUIRED_ITEM ItemType = ACQUIRED_ITEM::SPATULA;
    // Shown when the item is obtained; the scene resolves it from ImageName.
    std::shared_ptr<const engine::Sprite> Image;
    // true: announced by the bonus window; false: by the upgrade window.
    bool IsShowBonusWindow = false;
    // The picture's name in the authored data.
    std::string ImageName;
};

}  // namespace game
