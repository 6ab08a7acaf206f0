// Rigidbody: settings kept here, simulation state kept by the world's physics.
#include "engine/physics/rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine
{

// Keeps a body's settings in its own fields and passes everything about its motion to PhysicsWorld
// through m_Record. OnAttached obtains that record and OnDetached gives it back. Without one,
// velocities read as zero, motion commands do nothing and setters only store their values. With
// one, a setter stores the value first and then has Changed apply the settings to the record.
Rigidbody::~Rigidbody()
{
    // Only reached with a record when the object went without the engine's tear-down.
    if (m_Physics != nullptr && m_Record != nullptr)
    {
        m_Physics->UnregisterBody(*m_Record, false);
    }
}

void Rigidbody::OnAttached()
{
    m_Physics = &PhysicsWorld::For(GetWorld());
    m_Record = m_Physics->RegisterBody(*this);
}

void Rigidbody::OnDetached()
{
    if (m_Physics != nullptr && m_Record != nullptr)
    {
        PhysicsWorld::BodyRecord* record = m_Record;
        // Cleared before the call, so anything UnregisterBody reaches that comes back to this
        // object finds no record to act on.
        m_Record = nullptr;
        m_Physics->UnregisterBody(*record, true);
    }
    m_Physics = nullptr;
}

void Rigidbody::SetMass(float _mass)
{
    // The negated comparison also refuses NaN, and isfinite refuses infinity. A refused value
    // changes nothing: after SetMass(2), SetMass(0) logs an error and the mass stays 2.
    if (!(_mass > 0.0f) || !std::isfinite(_mass))
    {
        Log::Error("Rigidbody " + GetSceneObject().Name() + ": mass must be above zero, got " +
                   std::to_string(_mass));
        return;
    }
    m_Mass = _mass;
    Changed();
}

void Rigidbody::SetUseGravity(bool _use)
{
    if (_use == m_UseGravity)
    {
        return;
    }
    m_UseGravity = _use;
    Changed();
}

void Rigidbody::SetIsKinematic(bool _kinematic)
{
    // Repeating the current mode returns here, so the settings are not applied to the record
    // again.
    if (_kinematic == m_IsKinematic)
    {
        return;
    }
    m_IsKinematic = _kinematic;
    Changed();
}

void Rigidbody::SetLinearDamping(float _damping)
{
    // Out-of-range values are clamped, not refused as for mass: 1.5 becomes 1 and -0.2 becomes 0.
    m_LinearDamping = Mathf::Clamp01(_damping);
    Changed();
}

void Rigidbody::SetAngularDamping(float _damping)
{
    m_AngularDamping = Mathf::Clamp01(_damping);
    Changed();
}

Vector3 Rigidbody::Velocity() const
{
    return m_Record != nullptr ? m_Physics->BodyVelocity(*m_Record) : Vector3::Zero();
}

void Rigidbody::SetVelocity(const Vector3& _velocity)
{
    // Without a record the velocity is dropped, not kept for later, so set it once the component
    // is attached.
    if (m_Record != nullptr)
    {
        m_Physics->SetBodyVelocity(*m_Record, _velocity);
    }
}

Vector3 Rigidbody::AngularVelocity() const
{
    return m_Record != nullptr ? m_Physics->BodyAngularVelocity(*m_Record) : Vector3::Zero();
}

void Rigidbody::SetAngularVelocity(const Vector3& _velocity)
{
    if (m_Record != nullptr)
    {
        m_Physics->SetBodyAngularVelocity(*m_Record, _velocity);
    }
}

void Rigidbody::AddForce(const Vector3& _force)
{
    if (m_Record != nullptr)
    {
        m_Physics->AddBodyForce(*m_Record, _force);
    }
}

void Rigidbody::AddImpulse(const Vector3& _impulse)
{
    if (m_Record != nullptr)
    {
        m_Physics->AddBodyImpulse(*m_Record, _impulse);
    }
}

void Rigidbody::Sleep()
{
    if (m_Record != nullptr)
    {
        m_Physics->SleepBody(*m_Record);
    }
}

void Rigidbody::WakeUp()
{
    if (m_Record != nullptr)
    {
        m_Physics->WakeBody(*m_Record);
    }
}

bool Rigidbody::IsSleeping() const
{
    // A component without a record reports that it is awake.
    return m_Record != nullptr && m_Physics->IsBodySleeping(*m_Record);
}

void Rigidbody::Changed()
{
    if (m_Record != nullptr)
    {
        m_Physics->ApplyBodySettings(*m_Record);
    }
}

}  // namespace engine
