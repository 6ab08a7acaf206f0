// StationMotion: how the piping stations move their tray and bag in their effects: by at most a step
// per physics step, arrived once closer than ARRIVED_DISTANCE; the start and redo sequences the two
// stations share (see PipingUnit).
#pragma once

#include <cstdint>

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

    // One physics step of bringing the station in: sub-step 0 slides the tray to its local origin,
    // sub-step 1 moves the bag over its first piece and sets it exactly there. True once the bag is
    // there; _subStep is the unit's start-effect counter.
    static bool BringIn(std::int32_t& _subStep, engine::Transform* _tray, engine::Transform* _bag,
                        const engine::Vector3& _bagTarget, float _step);
    // One physics step of the redo after an undo offer: a wait, the tray and the bag going away
    // together, another wait; true when the step is to start again. _subStep and _markTime are the
    // unit's reward-event counter and time mark, _now the time since start.
    static bool TakeAwayForRedo(std::int32_t& _subStep, float& _markTime, float _now, float _wait,
                                engine::Transform* _tray, const engine::Vector3& _trayTarget,
                                engine::Transform* _bag, const engine::Vector3& _bagTarget, float _step);
};

}  // namespace game
