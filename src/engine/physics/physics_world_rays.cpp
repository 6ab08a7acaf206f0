// Ray queries: the closest or every collider along a ray, filtered by layer and by triggers.
#include "engine/physics/physics_world_internal.h"

#include <algorithm>
#include <utility>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine
{

using namespace physics_internal;

// Turns a ray and a distance limit into a bounded segment, runs it through Bullet's ray test and
// lets a collector decide what counts as a hit. Both queries call SyncChanged, then work out the
// segment length, then test; a ray without a direction or a positive distance ends early with no
// hits. The collector screens by object in the broad phase and again by the single collider
// struck. It either keeps the closest hit by lowering Bullet's fraction or, given a list, inserts
// accepted hits by distance. Fractions are relative to the segment, so the test and the conversion
// back to distance must use the same length.
bool PhysicsWorld::Impl::RayLength(const Ray& _ray, float _maxDistance, float& _length) const
{
    // The negated comparison also turns away a NaN distance; infinity passes and is cut to reach
    // below.
    if (!(_maxDistance > 0.0f) || _ray.Direction() == Vector3::Zero())
    {
        return false;
    }
    // An endless ray stops past the far side of everything, which keeps Bullet's hit fractions precise.
    btVector3 low;
    btVector3 high;
    broadphase.getBroadphaseAabb(low, high);
    const btVector3 centre = (low + high) * 0.5f;
    // No point of the bounds is farther from the origin than their centre's distance plus half
    // their diagonal. For bounds (0,0,0) to (6,8,0) and an origin at (3,4,-20) this gives 20 + 5 +
    // 1 = 26, so a limit of 1000 becomes 26 and a limit of 10 stays.
    const float reach = (centre - ToBullet(_ray.Origin())).length() + (high - low).length() * 0.5f + 1.0f;
    _length = std::min(_maxDistance, reach);
    return true;
}

struct PhysicsWorld::Impl::RayCollector final : btCollisionWorld::RayResultCallback
{
    RayCollector(std::uint32_t _mask, bool _hitTriggers, std::vector<RaycastHit>* _all, const Ray& _ray,
                 float _length)
        : mask(_mask), hitTriggers(_hitTriggers), all(_all), ray(_ray), length(_length)
    {
    }

    bool Accepts(const ColliderRecord& _record) const
    {
        return (LayerBit(_record.layer) & mask) != 0 && (hitTriggers || !_record.trigger);
    }

    // The user index tells which record type the user pointer holds, so it must be read before the
    // cast. For a body only layerBits is compared and triggers are not looked at; addSingleResult
    // settles both once the struck collider is known.
    bool needsCollision(btBroadphaseProxy* _proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(_proxy->m_clientObject);
        if (object->getUserIndex() == OWNER_BODY)
        {
            return (static_cast<const BodyRecord*>(object->getUserPointer())->layerBits & mask) != 0;
        }
        return Accepts(*static_cast<const ColliderRecord*>(object->getUserPointer()));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& _hit, bool _normalInWorldSpace) override
    {
        // For a compound shape Bullet reports the child's index through m_triangleIndex; -1 means
        // there was no shape info.
        const int child = _hit.m_localShapeInfo != nullptr ? _hit.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* record = ResolveHit(_hit.m_collisionObject, child);
        if (record == nullptr || !Accepts(*record))
        {
            return m_closestHitFraction;  // look on past it
        }
        btVector3 normal = _normalInWorldSpace ? _hit.m_hitNormalLocal
                                               : _hit.m_collisionObject->getWorldTransform().getBasis() *
                                                     _hit.m_hitNormalLocal;
        if (all != nullptr)
        {
            // Kept sorted as they come (ties in the order found); no sort buffer to allocate.
            RaycastHit hit = MakeHit(*record, _hit.m_hitFraction, normal);
            // With 2, 5 and 5 in the list, a new 5 goes after both and a new 3 goes between 2 and
            // 5.
            const auto at = std::upper_bound(all->begin(), all->end(), hit.distance,
                                             [](float _distance, const RaycastHit& _other)
                                             { return _distance < _other.distance; });
            all->insert(at, std::move(hit));
            // The fraction is never lowered in list mode, so Bullet does not cut off the hits that
            // lie farther away.
            return m_closestHitFraction;
        }
        if (_hit.m_hitFraction < m_closestHitFraction)
        {
            m_closestHitFraction = _hit.m_hitFraction;
            m_collisionObject = _hit.m_collisionObject;
            best = record;
            bestNormal = normal;
        }
        return m_closestHitFraction;
    }

    RaycastHit MakeHit(const ColliderRecord& _record, float _fraction, const btVector3& _normal) const
    {
        RaycastHit hit;
        hit.distance = _fraction * length;
        hit.point = ray.GetPoint(hit.distance);
        hit.normal = FromBullet(_normal).Normalized();
        hit.collider = _record.collider;
        if (_record.body != nullptr)
        {
            hit.rigidbody = _record.body->rigidbody;
        }
        return hit;
    }

    std::uint32_t mask;
    bool hitTriggers;
    std::vector<RaycastHit>* all;
    Ray ray;
    float length;
    // Stays null until a closest hit is accepted, which is how Raycast recognises a miss.
    ColliderRecord* best = nullptr;
    btVector3 bestNormal{0, 0, 0};
};

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& _ray, float _maxDistance, std::uint32_t _layerMask)
{
    // Comes first because both the segment length and the test read the state of the Bullet world.
    m_Impl->SyncChanged();
    float length = 0.0f;
    if (!m_Impl->RayLength(_ray, _maxDistance, length))
    {
        return std::nullopt;
    }
    Impl::RayCollector collector(_layerMask, m_QueriesHitTriggers, nullptr, _ray, length);
    m_Impl->world.rayTest(ToBullet(_ray.Origin()), ToBullet(_ray.GetPoint(length)), collector);
    if (collector.best == nullptr)
    {
        return std::nullopt;
    }
    return collector.MakeHit(*collector.best, collector.m_closestHitFraction, collector.bestNormal);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& _ray, float _maxDistance,
                                                 std::uint32_t _layerMask)
{
    std::vector<RaycastHit> hits;
    RaycastAll(_ray, _maxDistance, _layerMask, hits);
    return hits;
}

void PhysicsWorld::RaycastAll(const Ray& _ray, float _maxDistance, std::uint32_t _layerMask,
                              std::vector<RaycastHit>& _hits)
{
    // Cleared before the early return, so a refused ray leaves the list empty instead of holding
    // earlier results.
    _hits.clear();
    m_Impl->SyncChanged();
    float length = 0.0f;
    if (!m_Impl->RayLength(_ray, _maxDistance, length))
    {
        return;
    }
    Impl::RayCollector collector(_layerMask, m_QueriesHitTriggers, &_hits, _ray, length);
    m_Impl->world.rayTest(ToBullet(_ray.Origin()), ToBullet(_ray.GetPoint(length)), collector);
}

}  // namespace engine
