// UpgradeTable look-ups.
#include "game/progress/upgrade_table.h"

namespace game
{

const UpgradeData* UpgradeTable::GetUpgradeData(int _playCount) const
{
    for (const UpgradeData& row : UpgradeList)
    {
        if (row.PlayCount == _playCount)
        {
            // Points into UpgradeList, so it stays valid only until that vector is changed or
            // destroyed.
            return &row;
        }
    }
    return nullptr;
}

bool UpgradeTable::IsUpgraded(ACQUIRED_ITEM _item, int _playCount) const
{
    for (const UpgradeData& row : UpgradeList)
    {
        if (row.ItemType == _item)
        {
            // The threshold is inclusive: a row with PlayCount 10 gives false at 9 and true at 10.
            return _playCount >= row.PlayCount;
        }
    }
    return false;
}

}  // namespace game
