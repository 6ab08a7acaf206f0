// Rigidbody: makes its object (and the colliders at or below it) a simulated body.
//
// Dynamic bodies move under gravity, forces and contacts and write their world position and rotation
// into the transform after each step; moving the transform from code teleports them. Kinematic bodies
// follow their transform (the drag path) and push dynamic bodies without being pushed back.
// One Rigidbody per object; a second one is refused.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_world.h"

namespace engine
{

class Rigidbody : public Component
{
public:
    static constexpr float DEFAULT_MASS = 1.0f;
    static constexpr float DEFAULT_ANGULAR_DAMPING = 0.05f;

    Rigidbody() = default;
    ~Rigidbody() override;

    // Kilograms, above zero.
    float Mass() const { return m_Mass; }
    void SetMass(float _mass);

    bool UseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool _use);

    // Switching to dynamic starts the body from rest where its transform is; set a velocity
    // afterwards to throw it.
    bool IsKinematic() const { return m_IsKinematic; }
    void SetIsKinematic(bool _kinematic);

    // Fraction of velocity lost per second, 0..1.
    float LinearDamping() const { return m_LinearDamping; }
    void SetLinearDamping(float _damping);
    float AngularDamping() const { return m_AngularDamping; }
    void SetAngularDamping(float _damping);

    // World units per second. A kinematic body reports how fast its transform moved over the last step.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& _velocity);
    // Radians per second about world axes.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& _velocity);

    // A force in newtons through the centre, acting during the next step only.
    void AddForce(const Vector3& _force);
    // Changes the velocity at once by _impulse / mass.
    void AddImpulse(const Vector3& _impulse);

    // Bodies fall asleep by themselves after resting a while; contacts and any change wake them.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

private:
    friend class PhysicsWorld;

    void OnAttached() final;
    void OnDetached() final;
    void Changed();

    PhysicsWorld* m_Physics = nullptr;
    PhysicsWorld::BodyRecord* m_Record = nullptr;
    float m_Mass = DEFAULT_MASS;
    float m_LinearDamping = 0.0f;
    float m_AngularDamping = DEFAULT_ANGULAR_DAMPING;
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
};

}  // namespace engine
