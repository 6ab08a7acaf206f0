/*
 * Steps a piping station's tray and bag through their entrance and their redo exit, a little per
 * call. Nothing is kept here between calls: the caller owns the sub-step counter and the time
 * mark, passes them by reference and calls again until the result is true. Both sequences move
 * things through MoveTrayAndBag, and neither sets the counter back to 0, so the caller must do
 * that before another run.
 */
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
    // Both moves are already done by now, so an unfinished tray never holds the bag back.
    return trayArrived && bagArrived;
}

bool StationMotion::BringIn(std::int32_t& _subStep, engine::Transform* _tray, engine::Transform* _bag,
                            const engine::Vector3& _bagTarget, float _step)
{
    if (_subStep == 0)
    {
        // The null bag counts as arrived, so the tray alone decides.
        if (MoveTrayAndBag(_tray, engine::Vector3::Zero(), nullptr, _bagTarget, _step))
        {
            _subStep = 1;
        }
        return false;
    }
    if (!MoveTrayAndBag(nullptr, engine::Vector3::Zero(), _bag, _bagTarget, _step))
    {
        return false;
    }
    if (_bag != nullptr)
    {
        // Arrival is accepted from just under 0.01 away; this removes that remainder.
        _bag->SetPosition(_bagTarget);
    }
    return true;
}

bool StationMotion::TakeAwayForRedo(std::int32_t& _subStep, float& _markTime, float _now, float _wait,
                                    engine::Transform* _tray, const engine::Vector3& _trayTarget,
                                    engine::Transform* _bag, const engine::Vector3& _bagTarget, float _step)
{
    switch (_subStep)
    {
        case 0:
            if (_now - _markTime > _wait)
            {
                _subStep = 1;
            }
            return false;
        case 1:
            if (MoveTrayAndBag(_tray, _trayTarget, _bag, _bagTarget, _step))
            {
                _subStep = 2;
                // Restarts the mark so that the second wait counts from the arrival.
                _markTime = _now;
            }
            return false;
        default:
            return _now - _markTime > _wait;
    }
}

}  // namespace game
