// AcquiredDataManager: the progress record (sales, play count, upgrades).
// For now it only counts the refreshes of the shown decorations that the stage asks for.
#pragma once

#include "engine/core/single_instance.h"

namespace game
{

class AcquiredDataManager : public engine::SingleInstance<AcquiredDataManager>
{
public:
    void UpdateUpgradeItem() { ++m_UpgradeRefreshCount; }
    int UpgradeRefreshCount() const { return m_UpgradeRefreshCount; }

private:
    int m_UpgradeRefreshCount = 0;
};

}  // namespace game
