// UpgradeTable: the authored rows saying which item is owned from which play count.
#pragma once

#include <vector>

#include "game/progress/upgrade_data.h"

namespace game
{

class UpgradeTable
{
public:
    std::vector<UpgradeData> UpgradeList;

    // The first row unlocked exactly at this play count, or nullptr.
    const UpgradeData* GetUpgradeData(int _playCount) const;
    // Decided by the first row naming the item; false when no row names it.
    bool IsUpgraded(ACQUIRED_ITEM _item, int _playCount) const;
};

}  // namespace game
