#include "game/cooking/station_motion.h"

#include "engine/core/transform.h"

namespace game
{

bool StationMotion::MoveTowards(engine::Vector3& _from, const engine::Vector3& _to, float _step)
{
    _from = engine::Vector3::MoveTowards(_from, _to, _step);
    return engine::Vector3::Distance(_from, _to) < ARRIVED_DISTANCE;
}

bool StationMotion::MoveTrayAndBag(engine::Transform* _tray, const engine::Vector3& _trayTarget,
                                   engine::Transform* _bag, const engine::Vector3& _bagTarget, float _step)
{
    bool trayArrived = true;
    if (_tray != nullptr)
    {
        engine::Vector3 position = _tray->LocalPosition();
        trayArrived = MoveTowards(position, _trayTarget, _step);
        _tray->SetLocalPosition(position);
    }
    bool bagArrived = true;
    if (_bag != nullptr)
    {
        engine::Vector3 position = _bag->Position();
        bagArrived = MoveTowards(position, _bagTarget, _step);
        _bag->SetPosition(position);
    }
    return trayArrived && bagArrived;
}

}  // namespace game
