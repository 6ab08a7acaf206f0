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
            if (!(point.getDistance() < 0.0f))
            {
                continue;  // kept by Bullet while near, but not overlapping
            }
            ColliderRecord* a = ResolveHit(objectA, point.m_index0);
            ColliderRecord* b = ResolveHit(objectB, point.m_index1);
            if (a == nullptr || b == nullptr || a == b)
            {
                continue;
            }
            if (b->sequence < a->sequence)
            {
                std::swap(a, b);
            }
            foundPairs.push_back(Pair{a->sequence, b->sequence, a, b, false});
        }
    }
    auto less = [](const Pair& _x, const Pair& _y)
    { return _x.first != _y.first ? _x.first < _y.first : _x.second < _y.second; };
    std::sort(foundPairs.begin(), foundPairs.end(), less);
    foundPairs.erase(std::unique(foundPairs.begin(), foundPairs.end(),
                                 [](const Pair& _x, const Pair& _y)
                                 { return _x.first == _y.first && _x.second == _y.second; }),
                     foundPairs.end());

    mergedPairs.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < pairs.size() || j < foundPairs.size())
    {
        if (j == foundPairs.size() || (i < pairs.size() && less(pairs[i], foundPairs[j])))
        {
            const Pair& ended = pairs[i++];
            if (ended.announced)
            {
                pendingExits.push_back(
                    Event{ended.first, ended.second, ended.a->collider, ended.b->collider});
            }
        }
        else if (i == pairs.size() || less(foundPairs[j], pairs[i]))
        {
            mergedPairs.push_back(foundPairs[j++]);
        }
        else
        {
            Pair kept = foundPairs[j++];
            kept.announced = pairs[i++].announced;
            mergedPairs.push_back(kept);
        }
    }
    pairs.swap(mergedPairs);
}

void PhysicsWorld::Impl::EndPairsOf(const ColliderRecord& _record, std::vector<Event>& _exits)
{
    for (const Pair& pair : pairs)
    {
        if ((pair.a == &_record || pair.b == &_record) && pair.announced)
        {
            _exits.push_back(Event{pair.first, pair.second, pair.a->collider, pair.b->collider});
        }
    }
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                               [&](const Pair& _pair) { return _pair.a == &_record || _pair.b == &_record; }),
                pairs.end());
}

PhysicsWorld::Impl::Pair* PhysicsWorld::Impl::FindPair(std::uint64_t _first, std::uint64_t _second)
{
    const auto found = std::lower_bound(
        pairs.begin(), pairs.end(), std::make_pair(_first, _second),
        [](const Pair& _pair, const std::pair<std::uint64_t, std::uint64_t>& _key)
        { return _pair.first != _key.first ? _pair.first < _key.first : _pair.second < _key.second; });
    if (found == pairs.end() || found->first != _first || found->second != _second)
    {
        return nullptr;
    }
    return &*found;
}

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
        const Ref<SceneObject> alive(receiver);
        // By index: a hook may add components while we walk.
        for (std::size_t i = 0; alive && i < receiver->Components().size(); ++i)
        {
            auto* behaviour = dynamic_cast<Behaviour*>(receiver->Components()[i].get());
            if (behaviour == nullptr || !behaviour->IsActiveAndEnabled() || behaviour->IsTearingDown() ||
                !receiver->ActiveInHierarchy())
            {
                continue;
            }
            // An earlier hook may have destroyed a side or ended the overlap.
            if (!_self || !_other || (_kind == EventKind::ENTER && !IsCurrent(_event)))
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
    return m_Impl->pairs.size();
}

void PhysicsWorld::DispatchPhysicsEvents(World& /*_world*/)
{
    Impl& impl = *m_Impl;
    impl.dispatchExits.clear();
    impl.dispatchExits.swap(impl.pendingExits);
    for (const Impl::Event& exit : impl.dispatchExits)
    {
        impl.Deliver(exit, Impl::EventKind::EXIT);
    }
    impl.dispatchExits.clear();

    impl.dispatchEnters.clear();
    for (const Impl::Pair& pair : impl.pairs)
    {
        if (!pair.announced)
        {
            impl.dispatchEnters.push_back(
                Impl::Event{pair.first, pair.second, pair.a->collider, pair.b->collider});
        }
    }
    for (const Impl::Event& enter : impl.dispatchEnters)
    {
        Impl::Pair* pair = impl.FindPair(enter.first, enter.second);
        if (pair == nullptr || pair->announced)
        {
            continue;  // ended by an earlier hook
        }
        pair->announced = true;
        impl.Deliver(enter, Impl::EventKind::ENTER);
    }
    impl.dispatchEnters.clear();
}

}  // namespace engine
