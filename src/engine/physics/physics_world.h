// PhysicsWorld: the world's rigid bodies, trigger events and ray queries, simulated by Bullet.
//
// Created on demand, one per engine::World (PhysicsWorld::For). Every fixed step it
//   1. takes the pose of static colliders, triggers and kinematic bodies from their transforms,
//      and teleports a dynamic body whose transform was moved by code,
//   2. runs one Bullet step of exactly the fixed delta,
//   3. writes dynamic bodies' world position and rotation back into their transforms,
//   4. compares the trigger overlaps with the previous step; DispatchPhysicsEvents then calls
//      OnTriggerExit and OnTriggerEnter, exits first, each in collider creation order.
// Overlaps are found during the step from the poses the step started with, so a dynamic body is
// reported one step after it moved in; kinematic bodies and static colliders are current.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/math/mathf.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "engine/physics/raycast_hit.h"

namespace engine
{

class Collider;
class Rigidbody;
class World;

class PhysicsWorld : public WorldSystem
{
public:
    // Layer masks have one bit per layer (bit n is layer n).
    static constexpr std::uint32_t ALL_LAYERS = ~0u;
    static constexpr Vector3 DEFAULT_GRAVITY{0.0f, -9.81f, 0.0f};

    // The world's physics, added the first time it is asked for.
    static PhysicsWorld& For(World& _world);

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector3 Gravity() const { return m_Gravity; }
    // Wakes every body so resting ones feel the change.
    void SetGravity(const Vector3& _gravity);

    // Which layers touch and trigger each other; all pairs do by default. Symmetric.
    void SetLayerCollision(int _layerA, int _layerB, bool _collide);
    bool GetLayerCollision(int _layerA, int _layerB) const;

    // Whether rays hit trigger colliders (default true).
    bool QueriesHitTriggers() const { return m_QueriesHitTriggers; }
    void SetQueriesHitTriggers(bool _hit) { m_QueriesHitTriggers = _hit; }

    // The closest collider on one of the mask's layers within _maxDistance, if any. Queries see the
    // scene as it is now: transforms moved since the last step and colliders switched off count.
    // A ray that starts inside a collider does not hit that collider.
    std::optional<RaycastHit> Raycast(const Ray& _ray, float _maxDistance = Mathf::INFINITY_VALUE,
                                      std::uint32_t _layerMask = ALL_LAYERS);
    // Every such collider, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& _ray, float _maxDistance = Mathf::INFINITY_VALUE,
                                       std::uint32_t _layerMask = ALL_LAYERS);
    // The same into the caller's buffer (cleared first), so a query every frame need not allocate.
    void RaycastAll(const Ray& _ray, float _maxDistance, std::uint32_t _layerMask,
                    std::vector<RaycastHit>& _hits);

    // Trigger pairs overlapping after the last step (reported or about to be).
    std::size_t TriggerOverlapCount() const;

    void PhysicsStep(World& _world, float _fixedDeltaTime) override;
    void DispatchPhysicsEvents(World& _world) override;

private:
    friend class Collider;
    friend class Rigidbody;

    struct Impl;
    struct ColliderRecord;
    struct BodyRecord;

    // For the components: registration, and the Bullet state they cannot reach themselves.
    ColliderRecord* RegisterCollider(Collider& _collider);
    // _sceneIntact is false when a component is freed without the engine's tear-down (its hierarchy
    // may be half gone): then no hook runs and no transform is read.
    void UnregisterCollider(ColliderRecord& _record, bool _sceneIntact);
    void RefreshCollider(ColliderRecord& _record);
    void MarkShapeChanged(ColliderRecord& _record);

    BodyRecord* RegisterBody(Rigidbody& _rigidbody);
    void UnregisterBody(BodyRecord& _record, bool _sceneIntact);
    void ApplyBodySettings(BodyRecord& _record);
    Vector3 BodyVelocity(const BodyRecord& _record) const;
    void SetBodyVelocity(BodyRecord& _record, const Vector3& _velocity);
    Vector3 BodyAngularVelocity(const BodyRecord& _record) const;
    void SetBodyAngularVelocity(BodyRecord& _record, const Vector3& _velocity);
    void AddBodyForce(BodyRecord& _record, const Vector3& _force);
    void AddBodyImpulse(BodyRecord& _record, const Vector3& _impulse);
    void SleepBody(BodyRecord& _record);
    void WakeBody(BodyRecord& _record);
    bool IsBodySleeping(const BodyRecord& _record) const;

    std::unique_ptr<Impl> m_Impl;
    Vector3 m_Gravity = DEFAULT_GRAVITY;
    std::array<std::uint32_t, 32> m_LayerMasks;  // per layer: the layers it touches
    bool m_QueriesHitTriggers = true;
};

}  // namespace engine
