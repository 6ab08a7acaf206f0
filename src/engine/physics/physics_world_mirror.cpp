// Mirroring the scene into Bullet: colliders and bodies placed, posed and rebuilt as the scene changes,
// and dynamic bodies' poses written back after the step.
#include "engine/physics/physics_world_internal.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_builder.h"

namespace engine
{

using namespace physics_internal;

namespace
{

// Bodies near a static collider that appears or moves are woken within this distance of it.
constexpr float WAKE_DISTANCE = 0.05f;

}  // namespace

// The nearest Rigidbody at or above the collider's object wins. With bodies on both a parent and
// its child, a collider on the child belongs to the child's body, because the walk starts there
// and stops at the first match. Null means the collider is static.
PhysicsWorld::BodyRecord* PhysicsWorld::Impl::ResolveBody(const Collider& _collider) const
{
    // A world without bodies skips the walk up the hierarchy for each collider.
    if (bodyByObject.empty())
    {
        return nullptr;
    }
    for (const SceneObject* node = &_collider.GetSceneObject(); node != nullptr; node = node->Parent())
    {
        const auto found = bodyByObject.find(node);
        if (found != bodyByObject.end())
        {
            return found->second;
        }
    }
    return nullptr;
}

// A body is one broadphase object even when its colliders are on several layers, so its mask is
// the union of theirs. Bits 0b101 give m_LayerMasks[0] | m_LayerMasks[2]; no bits, as for a body
// without solid colliders, give 0.
std::uint32_t PhysicsWorld::Impl::MaskOfLayers(std::uint32_t _layerBits) const
{
    std::uint32_t mask = 0;
    for (int layer = 0; layer < SceneObject::LAYER_COUNT; ++layer)
    {
        if ((_layerBits & LayerBit(layer)) != 0)
        {
            mask |= owner.m_LayerMasks[static_cast<std::size_t>(layer)];
        }
    }
    return mask;
}

// Uses the scale the shape was built at, so shapeScale must be up to date before this is called.
// An unrotated object at x = 5 with centre x = 1 and scale 2 puts the shape at x = 7.
void PhysicsWorld::Impl::WorldPose(const ColliderRecord& _record, Vector3& _position,
                                   Quaternion& _rotation) const
{
    const Collider& collider = *_record.collider;
    const Transform& transform = collider.GetTransform();
    _rotation = transform.Rotation();
    _position = transform.Position() + _rotation * Vector3::Scale(collider.Center(), _record.shapeScale);
}

// Needs _record.body to be set. The offset stays in world units, since the shape already carries
// its scale: with the body at x = 10 and an unrotated collider at x = 12, it is 2 whatever the
// body's scale.
void PhysicsWorld::Impl::LocalPose(const ColliderRecord& _record, Vector3& _position,
                                   Quaternion& _rotation) const
{
    const Collider& collider = *_record.collider;
    // On the body's own object the offset is taken straight from the centre, without a trip
    // through world space. A zero centre thus stays exactly zero, which the exact comparison in
    // IsCentred needs.
    if (&collider.GetSceneObject() == _record.body->sceneObject)
    {
        _position = Vector3::Scale(collider.Center(), _record.shapeScale);
        _rotation = Quaternion::Identity();
        return;
    }
    Vector3 worldPosition;
    Quaternion worldRotation;
    WorldPose(_record, worldPosition, worldRotation);
    const Transform& bodyTransform = _record.body->sceneObject->GetTransform();
    const Quaternion inverse = Quaternion::Inverse(bodyTransform.Rotation());
    _position = inverse * (worldPosition - bodyTransform.Position());
    _rotation = inverse * worldRotation;
}

// ---- mirroring the scene -----------------------------------------------------------------------

// Collider hooks (enable, disable, trigger, centre), and bodies coming and going, sync what they touch at
// once; what is left to find here is transforms moved, scaled, re-parented or re-layered, shapes resized,
// colliders not yet synced, and bodies whose object went active or inactive.
void PhysicsWorld::Impl::SyncChanged()
{
    const std::uint64_t latest = Transform::LatestChangeStamp();
    const bool anyColliderMay = collidersWaiting || latest != mirroredStamp;
    for (std::size_t i = 0; anyColliderMay && i < colliders.size(); ++i)
    {
        ColliderRecord& record = *colliders[i];
        if (!NeedsSync(record))
        {
            continue;
        }
        const bool wasPlaced = record.placement != Placement::NONE;
        SyncCollider(record);
        if (wasPlaced && record.placement == Placement::NONE)
        {
            // Lost its shape (hooks normally handle the rest); the exits wait for the dispatch.
            EndPairsOf(record, pendingExits);
        }
    }
    // Bodies are looked at even when no stamp is newer, since a body may be dirty or its active
    // state may differ from inWorld.
    for (const auto& body : bodies)
    {
        if (NeedsSync(*body))
        {
            SyncBody(*body);
        }
    }
    collidersWaiting = false;
    mirroredStamp = latest;
}

// ChangedSince covers the whole transform chain, so a moved parent counts too. A collider that is
// still dirty because it was inactive is looked at again on each scan.
bool PhysicsWorld::Impl::NeedsSync(const ColliderRecord& _record) const
{
    return _record.shapeDirty || _record.collider->GetTransform().ChangedSince(_record.mirroredStamp);
}

bool PhysicsWorld::Impl::NeedsSync(const BodyRecord& _body) const
{
    const bool active = _body.sceneObject->ActiveInHierarchy() && !_body.rigidbody->IsTearingDown();
    return _body.structureDirty || active != _body.inWorld ||
           _body.sceneObject->GetTransform().ChangedSince(_body.mirroredStamp);
}

// Settles the shape first and the placement after it. Anything that changes what Bullet holds goes
// through Unplace and Place; a mere move takes the cheaper UpdatePose.
void PhysicsWorld::Impl::SyncCollider(ColliderRecord& _record)
{
    _record.mirroredStamp = Transform::LatestChangeStamp();
    const Collider& collider = *_record.collider;
    if (!collider.IsActiveAndEnabled())
    {
        Unplace(_record);
        return;
    }
    const Vector3 scale = collider.GetTransform().LossyScale();
    // An unchanged scale keeps the shape. When Build returns null, the record is no longer dirty,
    // so building is tried again only after the shape is marked changed or the scale differs.
    if (_record.shapeDirty || scale != _record.shapeScale)
    {
        Unplace(_record);  // Bullet must let go of the old shape first
        _record.shape = ShapeBuilder::Build(collider, scale);
        _record.shapeScale = scale;
        _record.shapeDirty = false;
    }
    if (_record.shape == nullptr)
    {
        Unplace(_record);
        return;
    }
    BodyRecord* body = ResolveBody(collider);
    const int layer = collider.GetSceneObject().Layer();
    const bool trigger = collider.IsTrigger();
    const Placement placement = body != nullptr && !trigger ? Placement::BODY_CHILD : Placement::OWN_OBJECT;
    // A rebuilt shape also ends up here: Unplace left the placement at NONE, which never equals
    // the wanted one.
    if (placement != _record.placement || body != _record.body || layer != _record.layer ||
        trigger != _record.trigger)
    {
        // Must run before the new body is stored, because it takes the record out of the old
        // body's children and then clears the pointer. Place in turn reads the new body, layer and
        // trigger flag.
        Unplace(_record);
        _record.body = body;
        _record.layer = layer;
        _record.trigger = trigger;
        Place(_record, placement);
        return;
    }
    UpdatePose(_record);
}

// The record must be unplaced, with its shape, body, layer and trigger flag already set. An own
// object enters Bullet here at once; a body child is only listed, and reaches Bullet when SyncBody
// rebuilds the compound.
void PhysicsWorld::Impl::Place(ColliderRecord& _record, Placement _placement)
{
    _record.placement = _placement;
    if (_placement == Placement::OWN_OBJECT)
    {
        WorldPose(_record, _record.placedPosition, _record.placedRotation);
        btCollisionObject& object = _record.object;
        object.setCollisionShape(_record.shape.get());
        int flags = _record.body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT
                                            : btCollisionObject::CF_STATIC_OBJECT;
        if (_record.trigger)
        {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        object.setCollisionFlags(flags);
        // Static objects sleep, so pairs with sleeping bodies cost nothing (their last contacts stand);
        // whatever they appear at or move away from is woken. A trigger riding a body stays awake.
        object.forceActivationState(_record.body != nullptr ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        const btTransform pose = MakeTransform(_record.placedPosition, _record.placedRotation);
        object.setWorldTransform(pose);
        object.setInterpolationWorldTransform(pose);
        AddOwnObject(_record);
        WakeBodiesAround(object);
        return;
    }
    LocalPose(_record, _record.placedPosition, _record.placedRotation);
    auto& children = _record.body->children;
    // Keeps the children in creation order whatever order they were enabled in: sequence 5 goes
    // between 3 and 7. The compound's child indices follow this order.
    const auto at = std::lower_bound(children.begin(), children.end(), &_record,
                                     [](const ColliderRecord* _a, const ColliderRecord* _b)
                                     { return _a->sequence < _b->sequence; });
    children.insert(at, &_record);
    BreakCompound(*_record.body);
}

void PhysicsWorld::Impl::AddOwnObject(ColliderRecord& _record)
{
    world.addCollisionObject(&_record.object, static_cast<int>(LayerBit(_record.layer)),
                             static_cast<int>(owner.m_LayerMasks[static_cast<std::size_t>(_record.layer)]));
}

// Lets go of the shape completely, so the caller may replace or free it afterwards. Calling it on
// an unplaced record does nothing.
void PhysicsWorld::Impl::Unplace(ColliderRecord& _record)
{
    switch (_record.placement)
    {
        case Placement::NONE:
            return;
        case Placement::OWN_OBJECT:
            world.removeCollisionObject(&_record.object);
            break;
        case Placement::BODY_CHILD:
        {
            auto& children = _record.body->children;
            children.erase(std::remove(children.begin(), children.end(), &_record), children.end());
            // The compound, or the body itself in direct mode, still points to this shape, so it
            // is broken now and not at the next sync.
            BreakCompound(*_record.body);
            break;
        }
    }
    _record.placement = Placement::NONE;
    _record.body = nullptr;
    _record.childIndex = -1;
}

// Poses are compared exactly, so a collider whose transform was stamped without a real change
// leaves Bullet alone and wakes nobody.
void PhysicsWorld::Impl::UpdatePose(ColliderRecord& _record)
{
    Vector3 position;
    Quaternion rotation;
    if (_record.placement == Placement::OWN_OBJECT)
    {
        WorldPose(_record, position, rotation);
        if (position == _record.placedPosition && rotation == _record.placedRotation)
        {
            return;
        }
        _record.placedPosition = position;
        _record.placedRotation = rotation;
        // Has to come before setWorldTransform, as the search box is taken from the object's
        // current pose.
        WakeBodiesAround(_record.object);  // what it leaves
        const btTransform pose = MakeTransform(position, rotation);
        _record.object.setWorldTransform(pose);
        _record.object.setInterpolationWorldTransform(pose);
        // Refreshes the broadphase box now, so a lookup before the next step already finds the
        // object in its new place.
        world.updateSingleAabb(&_record.object);
        WakeBodiesAround(_record.object);  // what it reaches
        return;
    }
    if (_record.placement != Placement::BODY_CHILD)
    {
        return;
    }
    LocalPose(_record, position, rotation);
    if (position == _record.placedPosition && rotation == _record.placedRotation)
    {
        return;
    }
    _record.placedPosition = position;
    _record.placedRotation = rotation;
    BodyRecord& body = *_record.body;
    if (body.direct)
    {
        BreakCompound(body);  // no longer centred: it needs the compound
    }
    else if (!body.structureDirty && _record.childIndex >= 0)
    {
        body.compound.updateChildTransform(_record.childIndex, MakeTransform(position, rotation), true);
        if (body.inWorld)
        {
            world.updateSingleAabb(body.body.get());
        }
    }
}

// The structure comes first: a rebuild leaves the body outside the world, and the branch below
// then adds it again with its new shape and layers. AddBody also takes the current pose, so no
// move check is needed after it.
void PhysicsWorld::Impl::SyncBody(BodyRecord& _body)
{
    _body.mirroredStamp = Transform::LatestChangeStamp();
    if (_body.structureDirty)
    {
        RebuildCompound(_body);
    }
    const bool active = _body.sceneObject->ActiveInHierarchy() && !_body.rigidbody->IsTearingDown();
    if (!active)
    {
        if (_body.inWorld)
        {
            RemoveBody(_body);
        }
        return;
    }
    if (!_body.inWorld)
    {
        AddBody(_body);
        return;
    }
    btRigidBody& body = *_body.body;
    const Transform& transform = _body.sceneObject->GetTransform();
    const Vector3 position = transform.Position();
    const Quaternion rotation = transform.Rotation();
    // The synced pose is the one physics last read or wrote, so WriteBack's own changes do not
    // look like a move made by code.
    const bool moved = position != _body.syncedPosition || rotation != _body.syncedRotation;
    if (!moved)
    {
        return;
    }
    const btTransform pose = MakeTransform(position, rotation);
    body.setWorldTransform(pose);
    _body.syncedPosition = position;
    _body.syncedRotation = rotation;
    // Without this, WriteBack would take the teleport for a result of the step and write it into
    // the transform again.
    _body.writtenTransform = pose;
    // A kinematic body keeps its interpolation pose where the last step had it: Bullet takes its velocity
    // from the two, so what it hits on the drag path is pushed the right way. A dynamic one teleports,
    // keeping its velocity.
    if (!_body.kinematic)
    {
        body.setInterpolationWorldTransform(pose);
    }
    // The forced form is needed because Bullet ignores a plain activate on kinematic objects.
    body.activate(true);
    world.updateSingleAabb(&body);
}

// Rebuilds the bodies whose colliders or structure changed, without searching the others for moved
// transforms.
void PhysicsWorld::Impl::SyncDirtyBodies()
{
    for (const auto& body : bodies)
    {
        if (body->structureDirty)
        {
            SyncBody(*body);
        }
    }
}

// Leaves the body out of the world with the empty shape, holding no collider's shape, until
// SyncBody rebuilds it. The btRigidBody itself stays, and its velocity with it. The children keep
// their old indices meanwhile, which is why UpdatePose checks structureDirty before using one.
void PhysicsWorld::Impl::BreakCompound(BodyRecord& _body)
{
    if (_body.inWorld)
    {
        RemoveBody(_body);
    }
    // Children are taken from the end because Bullet fills a gap by moving the last child into it.
    while (_body.compound.getNumChildShapes() > 0)
    {
        _body.compound.removeChildShapeByIndex(_body.compound.getNumChildShapes() - 1);
    }
    _body.body->setCollisionShape(&_body.empty);
    _body.direct = false;
    _body.structureDirty = true;
}

// Makes compound index i match children[i] and gathers the layers for AddBody. The compound is
// filled in direct mode too, though the body then uses the child's shape. Mass comes last, since
// the inertia depends on the shape chosen here.
void PhysicsWorld::Impl::RebuildCompound(BodyRecord& _body)
{
    if (_body.inWorld)
    {
        RemoveBody(_body);
    }
    while (_body.compound.getNumChildShapes() > 0)
    {
        _body.compound.removeChildShapeByIndex(_body.compound.getNumChildShapes() - 1);
    }
    _body.layerBits = 0;
    for (std::size_t i = 0; i < _body.children.size(); ++i)
    {
        ColliderRecord& child = *_body.children[i];
        child.childIndex = static_cast<int>(i);
        _body.compound.addChildShape(MakeTransform(child.placedPosition, child.placedRotation),
                                     child.shape.get());
        _body.layerBits |= LayerBit(child.layer);
    }
    btRigidBody& body = *_body.body;
    _body.direct = _body.children.size() == 1 && IsCentred(*_body.children.front());
    if (_body.children.empty())
    {
        body.setCollisionShape(&_body.empty);
        // A threshold of zero switches continuous collision off.
        body.setCcdMotionThreshold(0.0f);
    }
    else
    {
        body.setCollisionShape(_body.direct ? _body.children.front()->shape.get() : &_body.compound);
        // Continuous collision for fast small pieces, so they cannot pass through a thin pot wall.
        btVector3 low;
        btVector3 high;
        body.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 half = (high - low) * 0.5f;
        const float smallest = half[half.minAxis()];
        // Bullet sweeps the body only in steps where it moves further than this. Full extents of
        // 0.2, 1 and 0.4 have the smallest half 0.1, so the sweep starts above 0.1 per step, with
        // a sphere of radius 0.05.
        body.setCcdMotionThreshold(smallest);
        body.setCcdSweptSphereRadius(0.5f * smallest);
    }
    _body.structureDirty = false;
    ApplyMassAndMode(_body);
}

// Relies on direct and children being settled by RebuildCompound. The flags and the mass are set
// in opposite order in the two branches, because setMassProps changes the static flag itself.
void PhysicsWorld::Impl::ApplyMassAndMode(BodyRecord& _body)
{
    const Rigidbody& rigidbody = *_body.rigidbody;
    btRigidBody& body = *_body.body;
    _body.kinematic = rigidbody.IsKinematic();
    if (_body.kinematic)
    {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        // Zero mass marks it static; it is kinematic instead, and Bullet must keep stepping it.
        body.setCollisionFlags((body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                               ~btCollisionObject::CF_STATIC_OBJECT);
        // It may sleep once it has stood still a while; every move wakes it.
        body.forceActivationState(ACTIVE_TAG);
    }
    else
    {
        const float mass = rigidbody.Mass();
        // Without solid colliders the inertia stays zero, which Bullet treats as no response to
        // torque.
        btVector3 inertia(0, 0, 0);
        if (_body.direct)
        {
            _body.children.front()->shape->calculateLocalInertia(mass, inertia);  // exact for one shape
        }
        else if (!_body.children.empty())
        {
            _body.compound.calculateLocalInertia(mass, inertia);  // Bullet's box approximation
        }
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(mass, inertia);
    }
    // The world-space inertia is derived from the local one, so it has to be renewed after
    // setMassProps.
    body.updateInertiaTensor();
    body.setDamping(rigidbody.LinearDamping(), rigidbody.AngularDamping());
    ApplyGravity(_body);
}

// Bullet multiplies the acceleration by the body's current mass, so the mass must be set before
// this.
void PhysicsWorld::Impl::ApplyGravity(BodyRecord& _body)
{
    const bool falls = _body.rigidbody->UseGravity() && !_body.kinematic;
    _body.body->setGravity(falls ? ToBullet(owner.m_Gravity) : btVector3(0, 0, 0));
}

// Needs a rebuilt structure, as the shape and layerBits are used as they are. The pose is set
// before addRigidBody, which places the broadphase box from it, and both poses are equal so that
// no velocity is read from a jump.
void PhysicsWorld::Impl::AddBody(BodyRecord& _body)
{
    const Transform& transform = _body.sceneObject->GetTransform();
    _body.syncedPosition = transform.Position();
    _body.syncedRotation = transform.Rotation();
    const btTransform pose = MakeTransform(_body.syncedPosition, _body.syncedRotation);
    btRigidBody& body = *_body.body;
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    _body.writtenTransform = pose;
    world.addRigidBody(&body, static_cast<int>(_body.layerBits),
                       static_cast<int>(MaskOfLayers(_body.layerBits)));
    _body.inWorld = true;
    body.activate(true);
}

// Takes the body out of the simulation only; the btRigidBody and its shapes stay for the next
// AddBody.
void PhysicsWorld::Impl::RemoveBody(BodyRecord& _body)
{
    world.removeRigidBody(_body.body.get());
    _body.inWorld = false;
}

struct PhysicsWorld::Impl::WakeCallback final : btBroadphaseAabbCallback
{
    bool process(const btBroadphaseProxy* _proxy) override
    {
        auto* object = static_cast<btCollisionObject*>(_proxy->m_clientObject);
        // The user index tells what the user pointer refers to; a collider's own object carries a
        // ColliderRecord instead and is passed over.
        if (object->getUserIndex() == OWNER_BODY)
        {
            static_cast<BodyRecord*>(object->getUserPointer())->body->activate(true);
        }
        return true;
    }
};

// A sleeping body keeps its last contacts, so without this it would go on resting on a floor that
// has moved away. The margin catches bodies that rest just short of touching: a box from 0 to 1 is
// searched from -0.05 to 1.05. Being a box test, it may also wake a near neighbour.
void PhysicsWorld::Impl::WakeBodiesAround(const btCollisionObject& _object)
{
    btVector3 low;
    btVector3 high;
    _object.getCollisionShape()->getAabb(_object.getWorldTransform(), low, high);
    const btVector3 margin(WAKE_DISTANCE, WAKE_DISTANCE, WAKE_DISTANCE);
    WakeCallback callback;
    broadphase.aabbTest(low - margin, high + margin, callback);
}

// Own objects are added again with their layer's current mask, and bodies with a mask worked out
// anew in AddBody, which also wakes them and takes their transform's present pose. Body children
// have no broadphase entry and are covered by their body.
void PhysicsWorld::Impl::RefilterAll()
{
    // Broadphase pairs are only re-judged when an object is added, so re-add everything.
    for (const auto& record : colliders)
    {
        if (record->placement == Placement::OWN_OBJECT)
        {
            world.removeCollisionObject(&record->object);
            AddOwnObject(*record);
        }
    }
    for (const auto& body : bodies)
    {
        if (body->inWorld)
        {
            RemoveBody(*body);
            AddBody(*body);
        }
    }
}

// ---- after the step ----------------------------------------------------------------------------

void PhysicsWorld::Impl::WriteBack()
{
    for (const auto& record : bodies)
    {
        BodyRecord& body = *record;
        // A kinematic body is led by its transform, so nothing is written back for it.
        if (!body.inWorld || body.kinematic)
        {
            continue;
        }
        const btTransform& pose = body.body->getWorldTransform();
        if (pose == body.writtenTransform)
        {
            continue;  // asleep or resting exactly
        }
        // Two poses are remembered: Bullet's exact one, to tell whether the next step moved the
        // body, and below it the transform's rounded one, to tell whether code did.
        body.writtenTransform = pose;
        Transform& transform = body.sceneObject->GetTransform();
        transform.SetPosition(FromBullet(pose.getOrigin()));
        transform.SetRotation(FromBullet(pose.getRotation()));
        // Read back: under a parent the transform rounds, and only a real move may count as a teleport.
        body.syncedPosition = transform.Position();
        body.syncedRotation = transform.Rotation();
    }
}

}  // namespace engine
