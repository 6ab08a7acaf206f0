// UpgradeItem: a shop decoration that looks one way until its item is owned and another after.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/progress/acquired_item.h"

namespace game
{

class UpgradeItem : public engine::Behaviour
{
public:
    ACQUIRED_ITEM AcquiredItemType() const { return m_AcquiredItemType; }
    void SetAcquiredItemType(ACQUIRED_ITEM _item) { m_AcquiredItemType = _item; }
    // Either may be left unset.
    void SetDefaultObject(engine::SceneObject* _object) { m_DefaultObject = _object; }
    void SetUpgradeObject(engine::SceneObject* _object) { m_UpgradeObject = _object; }

    // Ownership is asked of the progress manager at its current play count; the argument is not
    // consulted, so a caller cannot show an item the record does not own.
    void CheckUpgrade(int _playCount);

private:
    ACQUIRED_ITEM m_AcquiredItemType = ACQUIRED_ITEM::SPATULA;
    engine::Ref<engine::SceneObject> m_DefaultObject;
    engine::Ref<engine::SceneObject> m_UpgradeObject;
};

}  // namespace game
