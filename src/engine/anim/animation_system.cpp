// AnimationSystem: the per-frame pass over the drivers.
#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/animation_driver.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine
{

namespace
{
constexpr std::size_t INITIAL_CAPACITY = 256;
}  // namespace

AnimationSystem& AnimationSystem::For(World& _world)
{
    if (auto* system = _world.GetSystem<AnimationSystem>())
    {
        return *system;
    }
    return _world.AddSystem<AnimationSystem>();
}

AnimationSystem::AnimationSystem()
{
    m_Drivers.reserve(INITIAL_CAPACITY);
}

void AnimationSystem::Animate(World& /*_world*/, float _deltaTime)
{
    Compact();
    ++m_PassDepth;
    // Drivers created by an event during the pass wait for the next frame; the list may grow
    // (and move) under us, so it is read by index every time.
    const std::size_t count = m_Drivers.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        AnimationDriver* driver = m_Drivers[i];
        if (driver == nullptr || !driver->IsActiveAndEnabled())
        {
            continue;
        }
        // Destroyed by an earlier driver's event this frame: it goes at the end of the frame, unplayed.
        if (driver->IsDestroyPending() || driver->GetSceneObject().IsDestroyPending())
        {
            continue;
        }
        driver->Advance(_deltaTime);
    }
    --m_PassDepth;
}

void AnimationSystem::Register(AnimationDriver& _driver)
{
    _driver.m_SystemSlot = m_Drivers.size();
    m_Drivers.push_back(&_driver);
    ++m_Count;
}

void AnimationSystem::Unregister(AnimationDriver& _driver)
{
    const std::size_t slot = _driver.m_SystemSlot;
    if (slot < m_Drivers.size() && m_Drivers[slot] == &_driver)
    {
        m_Drivers[slot] = nullptr;
        m_HasHoles = true;
        --m_Count;
    }
}

void AnimationSystem::Compact()
{
    if (!m_HasHoles || m_PassDepth > 0)
    {
        return;
    }
    m_Drivers.erase(std::remove(m_Drivers.begin(), m_Drivers.end(), nullptr), m_Drivers.end());
    for (std::size_t i = 0; i < m_Drivers.size(); ++i)
    {
        m_Drivers[i]->m_SystemSlot = i;
    }
    m_HasHoles = false;
}

}  // namespace engine
