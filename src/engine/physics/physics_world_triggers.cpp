// Trigger overlaps: found in Bullet's contacts after each step, compared with the step before, and
// delivered as OnTriggerEnter / OnTriggerExit.
#include "engine/physics/physics_world_internal.h"

#include <algorithm>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine
{

using namespace physics_internal;

// Turns Bullet's contact points into pairs of collider sequences, keeps the overlapping pairs in
// triggerPairs and tells behaviours when an overlap starts or ends. Collecting calls no hooks:
// ended pairs become queued exit events, while new pairs wait in the set until they are announced.
// DispatchPhysicsEvents later delivers the exits it took from the queue, then the enters. Hooks
// can destroy objects or end overlaps midway, so events hold references that can turn empty, and
// delivery checks them again before each hook. endedPairs is scratch space shared by two methods,
// each of which clears it before use.
void PhysicsWorld::Impl::CollectOverlaps()
{
    foundPairs.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i)
    {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* objectA = manifold->getBody0();
        const btCollisionObject* objectB = manifold->getBody1();
        if (TriggerOf(objectA) == nullptr && TriggerOf(objectB) == nullptr)
        {
            continue;
        }
        for (int j = 0; j < manifold->getNumContacts(); ++j)
        {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            // The distance is negative when the shapes reach into each other: -0.01 counts as an
            // overlap, while 0 and 0.02 do not.
            if (!(point.getDistance() < 0.0f))
            {
                continue;  // kept by Bullet while near, but not overlapping
            }
            const ColliderRecord* a = ResolveHit(objectA, point.m_index0);
            const ColliderRecord* b = ResolveHit(objectB, point.m_index1);
            if (a != nullptr && b != nullptr)
            {
                // One pair is pushed per overlapping point, so foundPairs can hold the same pair
                // several times when it reaches Update.
                foundPairs.push_back(TriggerPairSet::Of(a->sequence, b->sequence));
            }
        }
    }
    endedPairs.clear();
    triggerPairs.Update(foundPairs, endedPairs);
    for (const TriggerPair& ended : endedPairs)
    {
        pendingExits.push_back(MakeEvent(ended));
    }
}

// Call this while the record is still in colliders. MakeEvent looks both sides up there, and an
// event with an empty side reaches no behaviour on either side.
void PhysicsWorld::Impl::EndPairsOf(const ColliderRecord& _record, std::vector<Event>& _exits)
{
    endedPairs.clear();
    triggerPairs.RemoveCollider(_record.sequence, endedPairs);
    for (const TriggerPair& ended : endedPairs)
    {
        _exits.push_back(MakeEvent(ended));
    }
}

PhysicsWorld::ColliderRecord* PhysicsWorld::Impl::FindCollider(std::uint64_t _sequence) const
{
    // Records are kept in creation order, which is sequence order.
    const auto found = std::lower_bound(colliders.begin(), colliders.end(), _sequence,
                                        [](const std::unique_ptr<ColliderRecord>& _record, std::uint64_t _key)
                                        { return _record->sequence < _key; });
    // The search stops at the first sequence not below the key, so the match must be checked:
    // among 3, 7 and 9, asking for 7 finds it, while asking for 5 lands on 7 and gives null.
    return found != colliders.end() && (*found)->sequence == _sequence ? found->get() : nullptr;
}

PhysicsWorld::Impl::Event PhysicsWorld::Impl::MakeEvent(const TriggerPair& _pair) const
{
    const ColliderRecord* a = FindCollider(_pair.first);
    const ColliderRecord* b = FindCollider(_pair.second);
    return Event{_pair, a != nullptr ? a->collider : nullptr, b != nullptr ? b->collider : nullptr};
}

// The receivers of a hear about b first, then those of b about a. If a hook on the first side ends
// the overlap, the second side gets no enter.
void PhysicsWorld::Impl::Deliver(const Event& _event, EventKind _kind)
{
    DeliverSide(_event.a, _event.b, _event, _kind);
    DeliverSide(_event.b, _event.a, _event, _kind);
}

void PhysicsWorld::Impl::DeliverSide(const Ref<Collider>& _self, const Ref<Collider>& _other,
                                     const Event& _event, EventKind _kind)
{
    Collider* self = _self.Get();
    if (self == nullptr)
    {
        return;
    }
    // The collider's own object, and its rigidbody's object when that is another one.
    SceneObject* receivers[2] = {&self->GetSceneObject(), nullptr};
    if (const Rigidbody* rigidbody = self->AttachedRigidbody())
    {
        if (&rigidbody->GetSceneObject() != receivers[0])
        {
            receivers[1] = &rigidbody->GetSceneObject();
        }
    }
    for (SceneObject* receiver : receivers)
    {
        if (receiver == nullptr)
        {
            continue;
        }
        // A hook may destroy the receiver, so the loop tests this reference before it reads the
        // component list again.
        const Ref<SceneObject> alive(receiver);
        // By index: a hook may add components while we walk.
        for (std::size_t i = 0; alive && i < receiver->Components().size(); ++i)
        {
            auto* behaviour = dynamic_cast<Behaviour*>(receiver->Components()[i].get());
            // Checked anew for each component, because an earlier hook may have disabled this
            // behaviour or deactivated the object.
            if (behaviour == nullptr || !behaviour->IsActiveAndEnabled() || behaviour->IsTearingDown() ||
                !receiver->ActiveInHierarchy())
            {
                continue;
            }
            // An earlier hook may have destroyed a side or ended the overlap.
            if (!_self || !_other || (_kind == EventKind::ENTER && !triggerPairs.Contains(_event.pair)))
            {
                return;
            }
            if (_kind == EventKind::ENTER)
            {
                behaviour->OnTriggerEnter(*_other);
            }
            else
            {
                behaviour->OnTriggerExit(*_other);
            }
        }
    }
}

std::size_t PhysicsWorld::TriggerOverlapCount() const
{
    return m_Impl->triggerPairs.Count();
}

void PhysicsWorld::DispatchPhysicsEvents(World& /*_world*/)
{
    Impl& impl = *m_Impl;
    impl.dispatchExits.clear();
    // The swap empties pendingExits before the first hook runs. Exits queued during a hook then
    // wait for the next dispatch and do not change the list being walked.
    impl.dispatchExits.swap(impl.pendingExits);
    for (const Impl::Event& exit : impl.dispatchExits)
    {
        impl.Deliver(exit, Impl::EventKind::EXIT);
    }
    impl.dispatchExits.clear();

    impl.dispatchEnters.clear();
    impl.enteringPairs.clear();
    // Collected after the exit hooks have run, so pairs those hooks ended are not taken up. The
    // events are all built before the first enter hook, which keeps the walk below independent of
    // changes to the pair set.
    impl.triggerPairs.CollectUnannounced(impl.enteringPairs);
    for (const TriggerPair& entered : impl.enteringPairs)
    {
        impl.dispatchEnters.push_back(impl.MakeEvent(entered));
    }
    for (const Impl::Event& enter : impl.dispatchEnters)
    {
        if (!impl.triggerPairs.Announce(enter.pair))
        {
            continue;  // ended by an earlier hook
        }
        impl.Deliver(enter, Impl::EventKind::ENTER);
    }
    impl.dispatchEnters.clear();
}

}  // namespace engine
