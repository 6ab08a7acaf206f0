// PhysicsWorld over Bullet: keeps a Bullet object for every collider and body, mirrors the scene into it
// before each step, writes the results back, and turns trigger contacts into enter / exit events.
//
// Layout in Bullet:
//   - a static collider or any trigger is a btCollisionObject of its own (triggers never respond).
//     Static ones sleep: a pair of sleeping objects keeps its last contacts, which stay true while
//     nothing moves, and anything that moves is woken;
//   - a Rigidbody is a btRigidBody whose shape is a compound of its solid colliders, positioned relative
//     to the body's object; a single centred collider's shape is used directly, and an empty shape
//     stands in while it has none (so it still falls).
// Layers become broadphase groups and masks; an overlap filter also drops pairs that need no work
// (static with static, a body with its own triggers, kinematic or static solids with each other).
#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine
{

namespace
{

// What a Bullet object's user pointer refers to.
constexpr int OWNER_COLLIDER = 1;
constexpr int OWNER_BODY = 2;

// Bullet's usual collision margin; small shapes get a thinner one so they keep their size.
constexpr float DEFAULT_MARGIN = 0.04f;
constexpr float MINIMUM_MARGIN = 0.001f;
// Shapes never shrink below this, so a zero scale cannot produce degenerate maths.
constexpr float MINIMUM_EXTENT = 1e-4f;
// Bodies near a static collider that appears or moves are woken within this distance of it.
constexpr float WAKE_DISTANCE = 0.05f;
constexpr std::size_t INITIAL_PAIR_CAPACITY = 64;

btVector3 ToBullet(const Vector3& _v)
{
    return {_v.x, _v.y, _v.z};
}
btQuaternion ToBullet(const Quaternion& _q)
{
    return {_q.x, _q.y, _q.z, _q.w};
}
Vector3 FromBullet(const btVector3& _v)
{
    return {_v.x(), _v.y(), _v.z()};
}
Quaternion FromBullet(const btQuaternion& _q)
{
    return {_q.x(), _q.y(), _q.z(), _q.w()};
}
btTransform MakeTransform(const Vector3& _position, const Quaternion& _rotation)
{
    return btTransform(ToBullet(_rotation), ToBullet(_position));
}

std::uint32_t LayerBit(int _layer)
{
    return 1u << static_cast<unsigned>(_layer);
}

Vector3 Abs(const Vector3& _v)
{
    return {std::fabs(_v.x), std::fabs(_v.y), std::fabs(_v.z)};
}

float AtLeast(float _value, float _minimum)
{
    return _value > _minimum ? _value : _minimum;
}

bool IsValidLayer(int _layer)
{
    return _layer >= 0 && _layer < SceneObject::LAYER_COUNT;
}

}  // namespace

// ---- records -----------------------------------------------------------------------------------

struct PhysicsWorld::ColliderRecord
{
    enum class Placement
    {
        NONE,        // takes no part (inactive, disabled, or without a shape)
        OWN_OBJECT,  // static collider, or a trigger (riding a body when `body` is set)
        BODY_CHILD,  // solid shape in its body's compound
    };

    Collider* collider = nullptr;
    std::uint64_t sequence = 0;
    std::unique_ptr<btCollisionShape> shape;
    Vector3 shapeScale;  // the lossy scale the shape was built at
    bool shapeDirty = true;

    // As placed in Bullet; compared with the scene at every sync.
    Placement placement = Placement::NONE;
    BodyRecord* body = nullptr;
    int layer = 0;
    bool trigger = false;
    // OWN_OBJECT: the world pose given to the object. BODY_CHILD: the pose relative to the body.
    Vector3 placedPosition;
    Quaternion placedRotation;
    int childIndex = -1;

    btCollisionObject object;
};

struct PhysicsWorld::BodyRecord
{
    Rigidbody* rigidbody = nullptr;
    SceneObject* sceneObject = nullptr;
    btCompoundShape compound;
    btEmptyShape empty;
    std::unique_ptr<btRigidBody> body;
    // Solid colliders in compound order (creation order).
    std::vector<ColliderRecord*> children;
    std::uint32_t layerBits = 0;
    // One centred solid collider is used as the body's shape itself: Bullet then picks its fast
    // shape-to-shape algorithms instead of going through a compound.
    bool direct = false;
    bool inWorld = false;
    bool structureDirty = true;
    bool kinematic = false;
    // The transform pose physics last read or wrote; anything else means code moved the object.
    Vector3 syncedPosition;
    Quaternion syncedRotation;
    // Dynamic: the Bullet pose last written into the transform.
    btTransform writtenTransform = btTransform::getIdentity();
};

// ---- the Bullet side ---------------------------------------------------------------------------

struct PhysicsWorld::Impl
{
    using Placement = ColliderRecord::Placement;

    // A trigger pair, keyed by the colliders' creation order (first < second).
    struct Pair
    {
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        ColliderRecord* a = nullptr;
        ColliderRecord* b = nullptr;
        bool announced = false;  // OnTriggerEnter has been delivered
    };

    struct Event
    {
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        Ref<Collider> a;
        Ref<Collider> b;
    };

    enum class EventKind
    {
        ENTER,
        EXIT,
    };

    struct OverlapFilter final : btOverlapFilterCallback
    {
        bool needBroadphaseCollision(btBroadphaseProxy* _a, btBroadphaseProxy* _b) const override;
    };

    struct RayCollector;
    struct WakeCallback;

    explicit Impl(PhysicsWorld& _owner);
    ~Impl();

    static ColliderRecord* ResolveHit(const btCollisionObject* _object, int _childIndex);
    static ColliderRecord* TriggerOf(const btCollisionObject* _object);
    static bool IsCentred(const ColliderRecord& _record)
    {
        return _record.placedPosition == Vector3::Zero() && _record.placedRotation == Quaternion::Identity();
    }

    BodyRecord* ResolveBody(const Collider& _collider) const;
    std::uint32_t MaskOfLayers(std::uint32_t _layerBits) const;
    std::unique_ptr<btCollisionShape> BuildShape(const ColliderRecord& _record, const Vector3& _scale) const;
    void WorldPose(const ColliderRecord& _record, Vector3& _position, Quaternion& _rotation) const;
    void LocalPose(const ColliderRecord& _record, Vector3& _position, Quaternion& _rotation) const;

    void SyncAll();
    void SyncCollider(ColliderRecord& _record);
    void Place(ColliderRecord& _record, Placement _placement);
    void Unplace(ColliderRecord& _record);
    void UpdatePose(ColliderRecord& _record);
    void AddOwnObject(ColliderRecord& _record);

    void SyncBody(BodyRecord& _body);
    void SyncDirtyBodies();
    void BreakCompound(BodyRecord& _body);
    void RebuildCompound(BodyRecord& _body);
    void ApplyMassAndMode(BodyRecord& _body);
    void ApplyGravity(BodyRecord& _body);
    void AddBody(BodyRecord& _body);
    void RemoveBody(BodyRecord& _body);
    void WakeBodiesAround(const btCollisionObject& _object);
    void RefilterAll();

    void WriteBack();
    void CollectOverlaps();
    void EndPairsOf(const ColliderRecord& _record, std::vector<Event>& _exits);
    Pair* FindPair(std::uint64_t _first, std::uint64_t _second);
    bool IsCurrent(const Event& _event) { return FindPair(_event.first, _event.second) != nullptr; }
    void Deliver(const Event& _event, EventKind _kind);
    void DeliverSide(const Ref<Collider>& _self, const Ref<Collider>& _other, const Event& _event,
                     EventKind _kind);

    bool RayLength(const Ray& _ray, float _maxDistance, float& _length) const;

    PhysicsWorld& owner;
    OverlapFilter filter;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;

    // Declared after the Bullet world so they go first; the destructor takes them out of it.
    std::vector<std::unique_ptr<ColliderRecord>> colliders;  // creation order
    std::vector<std::unique_ptr<BodyRecord>> bodies;         // creation order
    std::unordered_map<const SceneObject*, BodyRecord*> bodyByObject;
    std::uint64_t nextSequence = 1;  // collider creation order

    std::vector<Pair> pairs;  // sorted by (first, second)
    std::vector<Pair> foundPairs;
    std::vector<Pair> mergedPairs;
    std::vector<Event> pendingExits;  // delivered at the next DispatchPhysicsEvents
    std::vector<Event> dispatchExits;
    std::vector<Event> dispatchEnters;
};

PhysicsWorld::Impl::Impl(PhysicsWorld& _owner)
    : owner(_owner), dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration)
{
    world.setGravity(ToBullet(owner.m_Gravity));
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Only awake objects' bounds are refreshed by the step; everything this file moves refreshes its own.
    world.setForceUpdateAllAabbs(false);
    pairs.reserve(INITIAL_PAIR_CAPACITY);
    foundPairs.reserve(INITIAL_PAIR_CAPACITY);
    mergedPairs.reserve(INITIAL_PAIR_CAPACITY);
    pendingExits.reserve(INITIAL_PAIR_CAPACITY);
    dispatchExits.reserve(INITIAL_PAIR_CAPACITY);
    dispatchEnters.reserve(INITIAL_PAIR_CAPACITY);
}

PhysicsWorld::Impl::~Impl()
{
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
        return body->children.front();
    }
    if (_childIndex < 0 || static_cast<std::size_t>(_childIndex) >= body->children.size())
    {
        return nullptr;
    }
    return body->children[static_cast<std::size_t>(_childIndex)];
}

PhysicsWorld::ColliderRecord* PhysicsWorld::Impl::TriggerOf(const btCollisionObject* _object)
{
    if (_object->getUserIndex() != OWNER_COLLIDER)
    {
        return nullptr;
    }
    auto* record = static_cast<ColliderRecord*>(_object->getUserPointer());
    return record->trigger ? record : nullptr;
}

bool PhysicsWorld::Impl::OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* _a,
                                                                btBroadphaseProxy* _b) const
{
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
    if (a.body == b.body)
    {
        return false;  // two static colliders, or a body and its own triggers
    }
    if (!a.trigger && !b.trigger)
    {
        return a.dynamic || b.dynamic;  // solids only need contacts when something can be pushed
    }
    return true;
}

PhysicsWorld::BodyRecord* PhysicsWorld::Impl::ResolveBody(const Collider& _collider) const
{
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

std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::BuildShape(const ColliderRecord& _record,
                                                                 const Vector3& _scale) const
{
    const Collider& collider = *_record.collider;
    const Vector3 scale = Abs(_scale);
    switch (collider.GetShapeType())
    {
        case Collider::ShapeType::BOX:
        {
            const Vector3 size = Abs(Vector3::Scale(static_cast<const BoxCollider&>(collider).Size(), scale));
            const btVector3 half(AtLeast(size.x * 0.5f, MINIMUM_EXTENT),
                                 AtLeast(size.y * 0.5f, MINIMUM_EXTENT),
                                 AtLeast(size.z * 0.5f, MINIMUM_EXTENT));
            auto box = std::make_unique<btBoxShape>(half);
            // A box's margin lies inside it; it only has to stay clear of the smallest half extent.
            box->setMargin(std::min(DEFAULT_MARGIN, 0.1f * half[half.minAxis()]));
            return box;
        }
        case Collider::ShapeType::SPHERE:
        {
            const float largest = std::max({scale.x, scale.y, scale.z});
            const float radius = std::fabs(static_cast<const SphereCollider&>(collider).Radius()) * largest;
            return std::make_unique<btSphereShape>(AtLeast(radius, MINIMUM_EXTENT));
        }
        case Collider::ShapeType::CAPSULE:
        {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            const float radius =
                AtLeast(std::fabs(capsule.Radius()) * std::max(scale.x, scale.z), MINIMUM_EXTENT);
            const float height = std::fabs(capsule.Height()) * scale.y;
            return std::make_unique<btCapsuleShape>(radius, std::max(0.0f, height - 2.0f * radius));
        }
        case Collider::ShapeType::CONVEX_MESH:
        {
            const auto& points = static_cast<const MeshCollider&>(collider).Points();
            if (points.empty())
            {
                Log::Error("MeshCollider on " + collider.GetSceneObject().Name() +
                           " has no points; it takes no part in physics");
                return nullptr;
            }
            auto hull = std::make_unique<btConvexHullShape>();
            for (const Vector3& point : points)
            {
                hull->addPoint(ToBullet(Vector3::Scale(point, _scale)), false);
            }
            hull->recalcLocalAabb();
            btVector3 low;
            btVector3 high;
            hull->getAabb(btTransform::getIdentity(), low, high);
            const btVector3 extent = high - low - btVector3(2, 2, 2) * hull->getMargin();
            const float thinnest = extent[extent.minAxis()];
            // The margin sits outside a hull, so keep it thin against the hull's own size.
            hull->setMargin(std::clamp(0.05f * thinnest, MINIMUM_MARGIN, DEFAULT_MARGIN));
            return hull;
        }
    }
    return nullptr;
}

void PhysicsWorld::Impl::WorldPose(const ColliderRecord& _record, Vector3& _position,
                                   Quaternion& _rotation) const
{
    const Collider& collider = *_record.collider;
    const Transform& transform = collider.GetTransform();
    _rotation = transform.Rotation();
    _position = transform.Position() + _rotation * Vector3::Scale(collider.Center(), _record.shapeScale);
}

void PhysicsWorld::Impl::LocalPose(const ColliderRecord& _record, Vector3& _position,
                                   Quaternion& _rotation) const
{
    const Collider& collider = *_record.collider;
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

void PhysicsWorld::Impl::SyncAll()
{
    for (std::size_t i = 0; i < colliders.size(); ++i)
    {
        ColliderRecord& record = *colliders[i];
        const bool wasPlaced = record.placement != Placement::NONE;
        SyncCollider(record);
        if (wasPlaced && record.placement == Placement::NONE)
        {
            // Lost its shape (hooks normally handle the rest); the exits wait for the dispatch.
            EndPairsOf(record, pendingExits);
        }
    }
    for (const auto& body : bodies)
    {
        SyncBody(*body);
    }
}

void PhysicsWorld::Impl::SyncCollider(ColliderRecord& _record)
{
    const Collider& collider = *_record.collider;
    if (!collider.IsActiveAndEnabled())
    {
        Unplace(_record);
        return;
    }
    const Vector3 scale = collider.GetTransform().LossyScale();
    if (_record.shapeDirty || scale != _record.shapeScale)
    {
        Unplace(_record);  // Bullet must let go of the old shape first
        _record.shape = BuildShape(_record, scale);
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
    if (placement != _record.placement || body != _record.body || layer != _record.layer ||
        trigger != _record.trigger)
    {
        Unplace(_record);
        _record.body = body;
        _record.layer = layer;
        _record.trigger = trigger;
        Place(_record, placement);
        return;
    }
    UpdatePose(_record);
}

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
            BreakCompound(*_record.body);
            break;
        }
    }
    _record.placement = Placement::NONE;
    _record.body = nullptr;
    _record.childIndex = -1;
}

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
        WakeBodiesAround(_record.object);  // what it leaves
        const btTransform pose = MakeTransform(position, rotation);
        _record.object.setWorldTransform(pose);
        _record.object.setInterpolationWorldTransform(pose);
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

void PhysicsWorld::Impl::SyncBody(BodyRecord& _body)
{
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
    const bool moved = position != _body.syncedPosition || rotation != _body.syncedRotation;
    if (!moved)
    {
        return;
    }
    const btTransform pose = MakeTransform(position, rotation);
    body.setWorldTransform(pose);
    _body.syncedPosition = position;
    _body.syncedRotation = rotation;
    _body.writtenTransform = pose;
    // A kinematic body keeps its interpolation pose where the last step had it: Bullet takes its velocity
    // from the two, so what it hits on the drag path is pushed the right way. A dynamic one teleports,
    // keeping its velocity.
    if (!_body.kinematic)
    {
        body.setInterpolationWorldTransform(pose);
    }
    body.activate(true);
    world.updateSingleAabb(&body);
}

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

void PhysicsWorld::Impl::BreakCompound(BodyRecord& _body)
{
    if (_body.inWorld)
    {
        RemoveBody(_body);
    }
    while (_body.compound.getNumChildShapes() > 0)
    {
        _body.compound.removeChildShapeByIndex(_body.compound.getNumChildShapes() - 1);
    }
    _body.body->setCollisionShape(&_body.empty);
    _body.direct = false;
    _body.structureDirty = true;
}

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
        body.setCcdMotionThreshold(smallest);
        body.setCcdSweptSphereRadius(0.5f * smallest);
    }
    _body.structureDirty = false;
    ApplyMassAndMode(_body);
}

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
    body.updateInertiaTensor();
    body.setDamping(rigidbody.LinearDamping(), rigidbody.AngularDamping());
    ApplyGravity(_body);
}

void PhysicsWorld::Impl::ApplyGravity(BodyRecord& _body)
{
    const bool falls = _body.rigidbody->UseGravity() && !_body.kinematic;
    _body.body->setGravity(falls ? ToBullet(owner.m_Gravity) : btVector3(0, 0, 0));
}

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
        if (object->getUserIndex() == OWNER_BODY)
        {
            static_cast<BodyRecord*>(object->getUserPointer())->body->activate(true);
        }
        return true;
    }
};

void PhysicsWorld::Impl::WakeBodiesAround(const btCollisionObject& _object)
{
    btVector3 low;
    btVector3 high;
    _object.getCollisionShape()->getAabb(_object.getWorldTransform(), low, high);
    const btVector3 margin(WAKE_DISTANCE, WAKE_DISTANCE, WAKE_DISTANCE);
    WakeCallback callback;
    broadphase.aabbTest(low - margin, high + margin, callback);
}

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
        if (!body.inWorld || body.kinematic)
        {
            continue;
        }
        const btTransform& pose = body.body->getWorldTransform();
        if (pose == body.writtenTransform)
        {
            continue;  // asleep or resting exactly
        }
        body.writtenTransform = pose;
        Transform& transform = body.sceneObject->GetTransform();
        transform.SetPosition(FromBullet(pose.getOrigin()));
        transform.SetRotation(FromBullet(pose.getRotation()));
        // Read back: under a parent the transform rounds, and only a real move may count as a teleport.
        body.syncedPosition = transform.Position();
        body.syncedRotation = transform.Rotation();
    }
}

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

bool PhysicsWorld::Impl::RayLength(const Ray& _ray, float _maxDistance, float& _length) const
{
    if (!(_maxDistance > 0.0f) || _ray.Direction() == Vector3::Zero())
    {
        return false;
    }
    // An endless ray stops past the far side of everything, which keeps Bullet's hit fractions precise.
    btVector3 low;
    btVector3 high;
    broadphase.getBroadphaseAabb(low, high);
    const btVector3 centre = (low + high) * 0.5f;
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
            const auto at = std::upper_bound(all->begin(), all->end(), hit.distance,
                                             [](float _distance, const RaycastHit& _other)
                                             { return _distance < _other.distance; });
            all->insert(at, std::move(hit));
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
    ColliderRecord* best = nullptr;
    btVector3 bestNormal{0, 0, 0};
};

// ---- PhysicsWorld ------------------------------------------------------------------------------

PhysicsWorld& PhysicsWorld::For(World& _world)
{
    if (auto* existing = _world.GetSystem<PhysicsWorld>())
    {
        return *existing;
    }
    return _world.AddSystem<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld()
{
    m_LayerMasks.fill(ALL_LAYERS);
    m_Impl = std::make_unique<Impl>(*this);
}

PhysicsWorld::~PhysicsWorld()
{
    // Components that outlive the physics (the world tears scenes down first, so rarely) let go of it.
    for (const auto& record : m_Impl->colliders)
    {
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
        m_Impl->ApplyGravity(*body);
        if (!body->kinematic)
        {
            body->body->activate(true);
        }
    }
}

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

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& _ray, float _maxDistance, std::uint32_t _layerMask)
{
    m_Impl->SyncAll();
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
    _hits.clear();
    m_Impl->SyncAll();
    float length = 0.0f;
    if (!m_Impl->RayLength(_ray, _maxDistance, length))
    {
        return;
    }
    Impl::RayCollector collector(_layerMask, m_QueriesHitTriggers, &_hits, _ray, length);
    m_Impl->world.rayTest(ToBullet(_ray.Origin()), ToBullet(_ray.GetPoint(length)), collector);
}

std::size_t PhysicsWorld::TriggerOverlapCount() const
{
    return m_Impl->pairs.size();
}

void PhysicsWorld::PhysicsStep(World& /*_world*/, float _fixedDeltaTime)
{
    if (!(_fixedDeltaTime > 0.0f))
    {
        return;
    }
    m_Impl->SyncAll();
    // Exactly one step of the fixed delta: no sub-steps, no interpolation.
    m_Impl->world.stepSimulation(_fixedDeltaTime, 0, _fixedDeltaTime);
    m_Impl->WriteBack();
    m_Impl->CollectOverlaps();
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

// ---- for the components ------------------------------------------------------------------------

PhysicsWorld::ColliderRecord* PhysicsWorld::RegisterCollider(Collider& _collider)
{
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &_collider;
    record->sequence = m_Impl->nextSequence++;
    record->object.setUserPointer(record.get());
    record->object.setUserIndex(OWNER_COLLIDER);
    ColliderRecord* added = record.get();
    m_Impl->colliders.push_back(std::move(record));
    return added;
}

void PhysicsWorld::UnregisterCollider(ColliderRecord& _record, bool _sceneIntact)
{
    Impl& impl = *m_Impl;
    std::vector<Impl::Event> exits;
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
    _record.shapeDirty = true;
}

PhysicsWorld::BodyRecord* PhysicsWorld::RegisterBody(Rigidbody& _rigidbody)
{
    Impl& impl = *m_Impl;
    SceneObject& object = _rigidbody.GetSceneObject();
    if (impl.bodyByObject.find(&object) != impl.bodyByObject.end())
    {
        Log::Error("Rigidbody on " + object.Name() + ": the object already has one; this one is ignored");
        return nullptr;
    }
    auto record = std::make_unique<BodyRecord>();
    record->rigidbody = &_rigidbody;
    record->sceneObject = &object;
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
            impl.SyncCollider(collider);
        }
    }
    impl.SyncDirtyBodies();
    return added;
}

void PhysicsWorld::UnregisterBody(BodyRecord& _record, bool _sceneIntact)
{
    Impl& impl = *m_Impl;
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
    const bool modeChanged = _record.kinematic != _record.rigidbody->IsKinematic();
    if (!modeChanged)
    {
        impl.ApplyMassAndMode(_record);
        if (!_record.kinematic)
        {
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
    _record.body->applyCentralForce(ToBullet(_force));
    _record.body->activate(true);
}

void PhysicsWorld::AddBodyImpulse(BodyRecord& _record, const Vector3& _impulse)
{
    if (_record.kinematic)
    {
        return;
    }
    _record.body->applyCentralImpulse(ToBullet(_impulse));
    _record.body->activate(true);
}

void PhysicsWorld::SleepBody(BodyRecord& _record)
{
    if (_record.kinematic)
    {
        return;
    }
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
    return !_record.kinematic && _record.body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
