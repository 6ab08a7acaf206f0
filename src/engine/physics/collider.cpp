// Collider: registration with the world's physics and the settings every shape shares.
#include "engine/physics/collider.h"

#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody.h"

namespace engine
{

// Links a collider to its world's PhysicsWorld, which owns the record m_Record points to.
// OnAttached obtains both pointers and OnDetached drops them, while changes in between are passed
// on through Refresh or ShapeChanged. Those two do nothing without a record, so the setters also
// work before attachment.
Collider::~Collider()
{
    // Only reached with a record when the object went without the engine's tear-down.
    if (m_Physics != nullptr && m_Record != nullptr)
    {
        m_Physics->UnregisterCollider(*m_Record, false);
    }
}

void Collider::SetIsTrigger(bool _trigger)
{
    if (_trigger == m_IsTrigger)
    {
        return;
    }
    m_IsTrigger = _trigger;
    Refresh();
}

void Collider::SetCenter(const Vector3& _center)
{
    m_Center = _center;
    Refresh();
}

Rigidbody* Collider::AttachedRigidbody() const
{
    return GetSceneObject().GetComponentInParent<Rigidbody>();
}

void Collider::ShapeChanged()
{
    if (m_Physics != nullptr && m_Record != nullptr)
    {
        m_Physics->MarkShapeChanged(*m_Record);
    }
}

void Collider::OnAttached()
{
    m_Physics = &PhysicsWorld::For(GetWorld());
    m_Record = m_Physics->RegisterCollider(*this);
}

void Collider::OnDetached()
{
    if (m_Physics != nullptr && m_Record != nullptr)
    {
        // m_Record is cleared first because unregistering frees the record and then sends exit
        // events, whose handlers may call back into this collider.
        PhysicsWorld::ColliderRecord* record = m_Record;
        m_Record = nullptr;
        m_Physics->UnregisterCollider(*record, true);
    }
    m_Physics = nullptr;
}

void Collider::OnEnable()
{
    Refresh();
}

void Collider::OnDisable()
{
    Refresh();
}

void Collider::Refresh()
{
    if (m_Physics != nullptr && m_Record != nullptr)
    {
        m_Physics->RefreshCollider(*m_Record);
    }
}

}  // namespace engine
