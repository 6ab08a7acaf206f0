// StationMotion: how the piping stations move their tray and bag in their effects: by at most a step
// per physics step, arrived once closer than ARRIVED_DISTANCE.
#pragma once

#include "engine/math/vector3.h"

namespace engine
{
class Transform;
}  // namespace engine

namespace game
{

class StationMotion
{
public:
    static constexpr float ARRIVED_DISTANCE = 0.01f;

    // Moves _from towards _to by at most _step; true once it is there.
    static bool MoveTowards(engine::Vector3& _from, const engine::Vector3& _to, float _step);
    // The tray (by its local position) and the bag (in the world) move together; true once both have
    // arrived. A missing one counts as arrived.
    static bool MoveTrayAndBag(engine::Transform* _tray, const engine::Vector3& _trayTarget,
                               engine::Transform* _bag, const engine::Vector3& _bagTarget, float _step);
};

}  // namespace game
