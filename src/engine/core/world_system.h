// WorldSystem: an engine module (pointer input, physics, animation, rendering) that the world
// calls at fixed points of every frame.
#pragma once

namespace engine
{

class World;

class WorldSystem
{
public:
    virtual ~WorldSystem() = default;

    // (1) Platform input becomes pointer events, dispatched at once.
    virtual void ProcessInput(World& /*_world*/) {}
    // (3) After every FixedUpdate of a fixed step.
    virtual void PhysicsStep(World& /*_world*/, float /*_fixedDeltaTime*/) {}
    // (3) After the physics step: trigger enter / exit callbacks.
    virtual void DispatchPhysicsEvents(World& /*_world*/) {}
    // (6) After routines and delayed calls, with the frame delta.
    virtual void Animate(World& /*_world*/, float /*_deltaTime*/) {}
    // (9) Last.
    virtual void Render(World& /*_world*/) {}
    // Drop cached assets nothing refers to.
    virtual void ReleaseUnusedResources() {}
};

}  // namespace engine
