// PhysicsWorld over Bullet: the Bullet world's set-up, the public calls, and what the components ask of it.
#include "engine/physics/physics_world_internal.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine
{

using namespace physics_internal;

namespace
{

// Keeps a Bullet world in step with the engine's colliders and rigidbodies. Each registered
// component gets a heap record owned by Impl, and Bullet's user pointers lead back from a
// collision object to that record. Component calls either act at once or leave a mark for a later
// sync. PhysicsStep then applies pending changes, advances Bullet, and runs the write-back and
// overlap passes in that order. Records must leave the Bullet world before they are freed, because
// Bullet holds plain pointers into them.
constexpr std::size_t INITIAL_PAIR_CAPACITY = 64;

// Bullet's default pools hold 4096 contacts and 4096 pair algorithms, about 4 MiB, while the shop's
// scenes touch a few dozen; past a pool Bullet takes from the heap, so nothing is lost but memory.
btDefaultCollisionConstructionInfo CollisionPools()
{
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 128;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
    return info;
}

bool IsValidLayer(int _layer)
{
    // Callers check this before casting to an array index; a layer of -1 would otherwise become a
    // huge std::size_t.
    return _layer >= 0 && _layer < SceneObject::LAYER_COUNT;
}

}  // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld& _owner)
    : owner(_owner),
      configuration(CollisionPools()),
      dispatcher(&configuration),
      world(&dispatcher, &broadphase, &solver, &configuration)
{
    // Bullet picks an algorithm by the ordered pair of shape types, so both orders are registered.
    // The swapped flag tells the box-first variant that its sphere is the second object.
    boxSphere.m_swapped = true;
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    world.setGravity(ToBullet(owner.m_Gravity));
    // A custom callback replaces Bullet's own group and mask test, so OverlapFilter has to repeat
    // that test itself.
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Only awake objects' bounds are refreshed by the step; everything this file moves refreshes its own.
    world.setForceUpdateAllAabbs(false);
    triggerPairs.Reserve(INITIAL_PAIR_CAPACITY);
    foundPairs.reserve(INITIAL_PAIR_CAPACITY);
    endedPairs.reserve(INITIAL_PAIR_CAPACITY);
    enteringPairs.reserve(INITIAL_PAIR_CAPACITY);
    pendingExits.reserve(INITIAL_PAIR_CAPACITY);
    dispatchExits.reserve(INITIAL_PAIR_CAPACITY);
    dispatchEnters.reserve(INITIAL_PAIR_CAPACITY);
}

PhysicsWorld::Impl::~Impl()
{
    // This body runs before the members are destroyed, so the Bullet world is still alive to
    // release its objects. Only colliders placed as their own object are removed here; those that
    // are shapes of a body go with that body.
    for (const auto& record : colliders)
    {
        if (record->placement == Placement::OWN_OBJECT)
        {
            world.removeCollisionObject(&record->object);
        }
    }
    for (const auto& body : bodies)
    {
        if (body->inWorld)
        {
            world.removeRigidBody(body->body.get());
        }
    }
}

// Finds which collider a Bullet object and child index stand for. The user index must be read
// before the user pointer is cast, since it tells whether the pointer is a ColliderRecord or a
// BodyRecord.
PhysicsWorld::ColliderRecord* PhysicsWorld::Impl::ResolveHit(const btCollisionObject* _object,
                                                             int _childIndex)
{
    if (_object->getUserIndex() == OWNER_COLLIDER)
    {
        return static_cast<ColliderRecord*>(_object->getUserPointer());
    }
    const auto* body = static_cast<const BodyRecord*>(_object->getUserPointer());
    if (body->direct)
    {
        // A direct body has no compound around its shape, so the child index means nothing here
        // and the first child is the answer.
        return body->children.front();
    }
    // For a compound of three colliders, indices 0 to 2 pick a child, while -1 or 3 gives nullptr.
    // The negative test comes first because the cast would turn -1 into a large positive number.
    if (_childIndex < 0 || static_cast<std::size_t>(_childIndex) >= body->children.size())
    {
        return nullptr;
    }
    return body->children[static_cast<std::size_t>(_childIndex)];
}

// Bodies give nullptr without a cast, since a trigger is looked for only among objects owned by a
// single collider.
PhysicsWorld::ColliderRecord* PhysicsWorld::Impl::TriggerOf(const btCollisionObject* _object)
{
    if (_object->getUserIndex() != OWNER_COLLIDER)
    {
        return nullptr;
    }
    auto* record = static_cast<ColliderRecord*>(_object->getUserPointer());
    return record->trigger ? record : nullptr;
}

// Decides whether two objects with overlapping bounds become a pair at all. A pair refused here
// gets neither contacts nor trigger overlaps, so the layer masks, body ownership and trigger rules
// all meet in this method.
bool PhysicsWorld::Impl::OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* _a,
                                                                btBroadphaseProxy* _b) const
{
    // Both sides must accept each other; one refusing mask is enough to drop the pair.
    if ((_a->m_collisionFilterGroup & _b->m_collisionFilterMask) == 0 ||
        (_b->m_collisionFilterGroup & _a->m_collisionFilterMask) == 0)
    {
        return false;
    }
    struct Side
    {
        const BodyRecord* body = nullptr;
        bool trigger = false;
        bool dynamic = false;
    };
    auto describe = [](const btBroadphaseProxy* _proxy)
    {
        const auto* object = static_cast<const btCollisionObject*>(_proxy->m_clientObject);
        Side side;
        if (object->getUserIndex() == OWNER_BODY)
        {
            side.body = static_cast<const BodyRecord*>(object->getUserPointer());
            side.dynamic = !side.body->kinematic;
        }
        else
        {
            const auto* record = static_cast<const ColliderRecord*>(object->getUserPointer());
            side.body = record->body;
            side.trigger = record->trigger;
        }
        return side;
    };
    const Side a = describe(_a);
    const Side b = describe(_b);
    // A collider without a rigidbody has a null body, so two static ones compare equal here. A
    // static trigger therefore does not report static colliders.
    if (a.body == b.body)
    {
        return false;  // two static colliders, or a body and its own triggers
    }
    if (!a.trigger && !b.trigger)
    {
        // A kinematic body against a static wall gives false, and so do two kinematic bodies;
        // either of them against a dynamic body gives true.
        return a.dynamic || b.dynamic;  // solids only need contacts when something can be pushed
    }
    // At least one side is a trigger and the bodies differ, so the pair is kept even when nothing
    // is dynamic. This is how a kinematic body can set off a static trigger.
    return true;
}

// ---- PhysicsWorld ------------------------------------------------------------------------------

PhysicsWorld& PhysicsWorld::For(World& _world)
{
    // The system is created on first use, and later calls for the same world return that same
    // instance.
    if (auto* existing = _world.GetSystem<PhysicsWorld>())
    {
        return *existing;
    }
    return _world.AddSystem<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld()
{
    m_LayerMasks.fill(ALL_LAYERS);
    // Impl's constructor reads m_Gravity through the owner reference, so that member has to be
    // initialised before this line.
    m_Impl = std::make_unique<Impl>(*this);
}

PhysicsWorld::~PhysicsWorld()
{
    // Components that outlive the physics (the world tears scenes down first, so rarely) let go of it.
    for (const auto& record : m_Impl->colliders)
    {
        // With both pointers null, the collider's destructor and setters skip their physics calls
        // instead of reaching into a destroyed world.
        record->collider->m_Physics = nullptr;
        record->collider->m_Record = nullptr;
    }
    for (const auto& body : m_Impl->bodies)
    {
        body->rigidbody->m_Physics = nullptr;
        body->rigidbody->m_Record = nullptr;
    }
}

void PhysicsWorld::SetGravity(const Vector3& _gravity)
{
    m_Gravity = _gravity;
    m_Impl->world.setGravity(ToBullet(_gravity));
    for (const auto& body : m_Impl->bodies)
    {
        // Bodies carry the flag that disables world gravity, so setting it on the Bullet world
        // does not reach them and each one is updated here.
        m_Impl->ApplyGravity(*body);
        if (!body->kinematic)
        {
            // A sleeping body is not integrated, so without waking it would hang where it is under
            // the new gravity.
            body->body->activate(true);
        }
    }
}

// The table is kept symmetric: turning off layers 2 and 5 clears 5's bit in mask 2 and 2's bit in
// mask 5. The overlap filter needs both directions, and GetLayerCollision relies on this to read
// only one.
void PhysicsWorld::SetLayerCollision(int _layerA, int _layerB, bool _collide)
{
    if (!IsValidLayer(_layerA) || !IsValidLayer(_layerB))
    {
        Log::Error("SetLayerCollision: layers must be 0..31, got " + std::to_string(_layerA) + " and " +
                   std::to_string(_layerB));
        return;
    }
    const auto a = static_cast<std::size_t>(_layerA);
    const auto b = static_cast<std::size_t>(_layerB);
    if (_collide)
    {
        m_LayerMasks[a] |= LayerBit(_layerB);
        m_LayerMasks[b] |= LayerBit(_layerA);
    }
    else
    {
        m_LayerMasks[a] &= ~LayerBit(_layerB);
        m_LayerMasks[b] &= ~LayerBit(_layerA);
    }
    // Objects already in the world were filtered with the old masks, so the change has to be
    // applied to them as well.
    m_Impl->RefilterAll();
}

bool PhysicsWorld::GetLayerCollision(int _layerA, int _layerB) const
{
    if (!IsValidLayer(_layerA) || !IsValidLayer(_layerB))
    {
        return false;
    }
    return (m_LayerMasks[static_cast<std::size_t>(_layerA)] & LayerBit(_layerB)) != 0;
}

void PhysicsWorld::PhysicsStep(World& /*_world*/, float _fixedDeltaTime)
{
    // Written as a negated comparison so that NaN is rejected along with zero and negative steps.
    if (!(_fixedDeltaTime > 0.0f))
    {
        return;
    }
    // Pending component changes go in before the step so that it simulates the current shapes and
    // placements.
    m_Impl->SyncChanged();
    // Exactly one step of the fixed delta: no sub-steps, no interpolation.
    m_Impl->world.stepSimulation(_fixedDeltaTime, 0, _fixedDeltaTime);
    m_Impl->WriteBack();
    // Overlaps are collected last, so they reflect this step's movement.
    m_Impl->CollectOverlaps();
}

// ---- for the components ------------------------------------------------------------------------

PhysicsWorld::ColliderRecord* PhysicsWorld::RegisterCollider(Collider& _collider)
{
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &_collider;
    record->sequence = m_Impl->nextSequence++;
    // The record lives on the heap behind a unique_ptr, so this pointer and the one returned stay
    // valid when the colliders vector grows.
    record->object.setUserPointer(record.get());
    record->object.setUserIndex(OWNER_COLLIDER);
    ColliderRecord* added = record.get();
    m_Impl->colliders.push_back(std::move(record));
    // Registration does not place the collider in Bullet; the flag leaves that to a later sync,
    // unless RefreshCollider gets there first.
    m_Impl->collidersWaiting = true;
    return added;
}

void PhysicsWorld::UnregisterCollider(ColliderRecord& _record, bool _sceneIntact)
{
    Impl& impl = *m_Impl;
    std::vector<Impl::Event> exits;
    // Unplacing comes before the erase below, as Bullet would otherwise keep a pointer to freed
    // memory.
    impl.Unplace(_record);
    impl.EndPairsOf(_record, exits);
    auto& colliders = impl.colliders;
    const auto found =
        std::find_if(colliders.begin(), colliders.end(),
                     [&](const std::unique_ptr<ColliderRecord>& _owned) { return _owned.get() == &_record; });
    if (found != colliders.end())
    {
        colliders.erase(found);  // frees the record; Bullet no longer refers to it
    }
    if (_sceneIntact)
    {
        impl.SyncDirtyBodies();
        // Exit events go out last and from a local list, when the record is gone and the bodies
        // are up to date, so handlers meet a consistent world. When the scene is not intact the
        // events are dropped.
        for (const Impl::Event& exit : exits)
        {
            impl.Deliver(exit, Impl::EventKind::EXIT);
        }
    }
}

void PhysicsWorld::RefreshCollider(ColliderRecord& _record)
{
    Impl& impl = *m_Impl;
    const bool wasPlaced = _record.placement != Impl::Placement::NONE;
    impl.SyncCollider(_record);
    impl.SyncDirtyBodies();
    // Only the change from placed to not placed ends overlaps here, for example when an enabled
    // collider is disabled. A collider that merely moves between bodies stays placed and gets no
    // exits from this branch.
    if (wasPlaced && _record.placement == Impl::Placement::NONE)
    {
        std::vector<Impl::Event> exits;
        impl.EndPairsOf(_record, exits);
        for (const Impl::Event& exit : exits)
        {
            impl.Deliver(exit, Impl::EventKind::EXIT);
        }
    }
}

void PhysicsWorld::MarkShapeChanged(ColliderRecord& _record)
{
    // The rebuild is deferred, so setting a capsule's radius and then its height just raises the
    // same flags twice.
    _record.shapeDirty = true;
    m_Impl->collidersWaiting = true;
}

PhysicsWorld::BodyRecord* PhysicsWorld::RegisterBody(Rigidbody& _rigidbody)
{
    Impl& impl = *m_Impl;
    SceneObject& object = _rigidbody.GetSceneObject();
    // One body per scene object: a second Rigidbody gets nullptr, and its component has to cope
    // with having no record.
    if (impl.bodyByObject.find(&object) != impl.bodyByObject.end())
    {
        Log::Error("Rigidbody on " + object.Name() + ": the object already has one; this one is ignored");
        return nullptr;
    }
    auto record = std::make_unique<BodyRecord>();
    record->rigidbody = &_rigidbody;
    record->sceneObject = &object;
    // There is no motion state, so Bullet does not move the scene object by itself. The empty
    // shape stands in until colliders are attached.
    const btRigidBody::btRigidBodyConstructionInfo info(_rigidbody.Mass(), nullptr, &record->empty);
    record->body = std::make_unique<btRigidBody>(info);
    record->body->setUserPointer(record.get());
    record->body->setUserIndex(OWNER_BODY);
    // Gravity is set per body (UseGravity), so the world must not overwrite it.
    record->body->setFlags(record->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    BodyRecord* added = record.get();
    impl.bodyByObject.emplace(&object, added);
    impl.bodies.push_back(std::move(record));
    impl.ApplyMassAndMode(*added);

    // Colliders at or below the object become its shapes now.
    for (std::size_t i = 0; i < impl.colliders.size(); ++i)
    {
        ColliderRecord& collider = *impl.colliders[i];
        const SceneObject& owner = collider.collider->GetSceneObject();
        if (&owner == &object || owner.IsChildOf(object))
        {
            // The new body is not passed in, because SyncCollider works out the owner itself.
            // Colliders below a nested Rigidbody also come through here and need not end up on
            // this body.
            impl.SyncCollider(collider);
        }
    }
    impl.SyncDirtyBodies();
    return added;
}

void PhysicsWorld::UnregisterBody(BodyRecord& _record, bool _sceneIntact)
{
    Impl& impl = *m_Impl;
    // The lookup entry goes first, so the collider syncs below cannot find the departing body
    // through it.
    impl.bodyByObject.erase(_record.sceneObject);
    if (_record.inWorld)
    {
        impl.RemoveBody(_record);
    }
    // Its colliders go to an ancestor's body or become static (or, mid-free, just let go).
    for (std::size_t i = 0; i < impl.colliders.size(); ++i)
    {
        ColliderRecord& collider = *impl.colliders[i];
        if (collider.body == &_record)
        {
            if (_sceneIntact)
            {
                impl.SyncCollider(collider);
            }
            else
            {
                impl.Unplace(collider);
            }
        }
    }
    impl.BreakCompound(_record);
    auto& bodies = impl.bodies;
    const auto found =
        std::find_if(bodies.begin(), bodies.end(),
                     [&](const std::unique_ptr<BodyRecord>& _owned) { return _owned.get() == &_record; });
    if (found != bodies.end())
    {
        // This frees the record and its btRigidBody, so it has to follow the removal from the
        // world and the release of its colliders.
        bodies.erase(found);
    }
    if (_sceneIntact)
    {
        impl.SyncDirtyBodies();
    }
}

void PhysicsWorld::ApplyBodySettings(BodyRecord& _record)
{
    Impl& impl = *m_Impl;
    btRigidBody& body = *_record.body;
    // The record holds the mode last applied and the component the mode wanted, so they are
    // compared before the settings are applied.
    const bool modeChanged = _record.kinematic != _record.rigidbody->IsKinematic();
    if (!modeChanged)
    {
        impl.ApplyMassAndMode(_record);
        if (!_record.kinematic)
        {
            // A body asleep under its old settings would not respond to the new ones until
            // something else woke it.
            body.activate(true);
        }
        return;
    }
    // Bullet only turns a kinematic body dynamic (and back) cleanly when it leaves the world and re-enters.
    const bool wasInWorld = _record.inWorld;
    if (wasInWorld)
    {
        impl.RemoveBody(_record);
    }
    impl.ApplyMassAndMode(_record);
    // Velocity and forces from the previous mode are wiped, so a body that turns dynamic starts at
    // rest.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    if (wasInWorld)
    {
        impl.AddBody(_record);
    }
}

Vector3 PhysicsWorld::BodyVelocity(const BodyRecord& _record) const
{
    return FromBullet(_record.body->getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(BodyRecord& _record, const Vector3& _velocity)
{
    _record.body->setLinearVelocity(ToBullet(_velocity));
    // Setting a velocity does not wake a body in Bullet, and a sleeping one would not move.
    _record.body->activate(true);
}

Vector3 PhysicsWorld::BodyAngularVelocity(const BodyRecord& _record) const
{
    return FromBullet(_record.body->getAngularVelocity());
}

void PhysicsWorld::SetBodyAngularVelocity(BodyRecord& _record, const Vector3& _velocity)
{
    _record.body->setAngularVelocity(ToBullet(_velocity));
    _record.body->activate(true);
}

void PhysicsWorld::AddBodyForce(BodyRecord& _record, const Vector3& _force)
{
    if (_record.kinematic)
    {
        return;
    }
    // The force goes through the centre, so it adds no spin, and it acts over the next step: 10 on
    // a mass of 2 for 0.02 seconds adds 0.1 to the speed.
    _record.body->applyCentralForce(ToBullet(_force));
    _record.body->activate(true);
}

void PhysicsWorld::AddBodyImpulse(BodyRecord& _record, const Vector3& _impulse)
{
    if (_record.kinematic)
    {
        return;
    }
    // An impulse changes the velocity at once, whatever the step length: 6 on a mass of 2 adds 3.
    _record.body->applyCentralImpulse(ToBullet(_impulse));
    _record.body->activate(true);
}

void PhysicsWorld::SleepBody(BodyRecord& _record)
{
    if (_record.kinematic)
    {
        return;
    }
    // Velocities are cleared before sleeping so that a later wake does not resume the old motion.
    _record.body->setLinearVelocity(btVector3(0, 0, 0));
    _record.body->setAngularVelocity(btVector3(0, 0, 0));
    _record.body->setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::WakeBody(BodyRecord& _record)
{
    if (!_record.kinematic)
    {
        _record.body->activate(true);
    }
}

bool PhysicsWorld::IsBodySleeping(const BodyRecord& _record) const
{
    // Kinematic bodies always report awake, matching SleepBody, which ignores them. A body that
    // Bullet merely considers ready to sleep also counts as awake.
    return !_record.kinematic && _record.body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
