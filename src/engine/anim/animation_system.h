// AnimationSystem: advances every animator and legacy clip player at step (6) of the frame, after
// routines and delayed calls and before LateUpdate. Created on demand by the first driver attached.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/world_system.h"

namespace engine
{

class AnimationDriver;
class World;

class AnimationSystem : public WorldSystem
{
public:
    // The world's animation system, added if it has none yet.
    static AnimationSystem& For(World& _world);

    AnimationSystem();

    void Animate(World& _world, float _deltaTime) override;

    void Register(AnimationDriver& _driver);
    void Unregister(AnimationDriver& _driver);
    std::size_t DriverCount() const { return m_Count; }

private:
    void Compact();

    // Creation order; unregistered drivers leave a null until the next pass compacts the list.
    std::vector<AnimationDriver*> m_Drivers;
    std::size_t m_Count = 0;
    bool m_HasHoles = false;
    int m_PassDepth = 0;
};

}  // namespace engine
