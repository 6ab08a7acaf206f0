// Collider: a scene object's shape for contacts, trigger volumes and ray queries.
//
// A collider with a Rigidbody on its object or an ancestor is a shape of that body (several make
// a compound); without one it is static. It uses its object's layer, takes part only while it is
// enabled and its object is active in the hierarchy, and follows its transform, lossy scale included.
//
// Trigger colliders do not push anything; they report overlaps through OnTriggerEnter / OnTriggerExit,
// which go to the enabled behaviours on each collider's object and on its rigidbody's object.
// At least one side of a pair must have a rigidbody (kinematic counts). When a collider stops taking
// part while it overlaps (disabled, deactivated or destroyed), both sides get OnTriggerExit at once,
// from inside that call, while the leaving collider can still be read.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_world.h"

namespace engine
{

class Rigidbody;

class Collider : public Behaviour
{
public:
    enum class ShapeType
    {
        BOX,
        SPHERE,
        CAPSULE,
        CONVEX_MESH,
    };

    ~Collider() override;

    virtual ShapeType GetShapeType() const = 0;

    bool IsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool _trigger);

    // Centre of the shape in the object's local space (scaled with it).
    const Vector3& Center() const { return m_Center; }
    void SetCenter(const Vector3& _center);

    // The body this collider is a shape of (the first Rigidbody up the hierarchy), or nullptr.
    Rigidbody* AttachedRigidbody() const;

protected:
    Collider() = default;
    // Subclasses call this when a shape parameter changes, so the physics shape is rebuilt.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    void OnAttached() final;
    void OnDetached() final;
    void OnEnable() final;
    void OnDisable() final;
    void Refresh();

    PhysicsWorld* m_Physics = nullptr;
    PhysicsWorld::ColliderRecord* m_Record = nullptr;
    Vector3 m_Center;
    bool m_IsTrigger = false;
};

}  // namespace engine
