// The private side of PhysicsWorld, shared by its source files and nothing else: the records that pair
// each collider and body with its Bullet object, and the Bullet world itself.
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
//
// The work is split by job: physics_world.cpp (the public calls and the components' calls),
// physics_world_mirror.cpp (the scene into Bullet and the results back), physics_world_triggers.cpp
// (overlaps into enter / exit hooks), physics_world_rays.cpp (ray queries), shape_builder.cpp (shapes).
#pragma once

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/trigger_pair_set.h"

namespace engine
{

class Collider;
class SceneObject;

namespace physics_internal
{

// What a Bullet object's user pointer refers to.
constexpr int OWNER_COLLIDER = 1;
constexpr int OWNER_BODY = 2;

inline btVector3 ToBullet(const Vector3& _v)
{
    return {_v.x, _v.y, _v.z};
}
inline btQuaternion ToBullet(const Quaternion& _q)
{
    return {_q.x, _q.y, _q.z, _q.w};
}
inline Vector3 FromBullet(const btVector3& _v)
{
    return {_v.x(), _v.y(), _v.z()};
}
inline Quaternion FromBullet(const btQuaternion& _q)
{
    return {_q.x(), _q.y(), _q.z(), _q.w()};
}
inline btTransform MakeTransform(const Vector3& _position, const Quaternion& _rotation)
{
    return btTransform(ToBullet(_rotation), ToBullet(_position));
}

inline std::uint32_t LayerBit(int _layer)
{
    return 1u << static_cast<unsigned>(_layer);
}

}  // namespace physics_internal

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
    Vector3 shapeScale;      // the lossy scale the shape was built at
    bool shapeDirty = true;  // also marks a record never synced yet
    // Transform::LatestChangeStamp() when last synced: nothing needs doing while its transform chain
    // has no newer stamp.
    std::uint64_t mirroredStamp = 0;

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
    std::uint64_t mirroredStamp = 0;  // as for a collider record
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

    // A trigger pair's colliders, held while its hooks are due.
    struct Event
    {
        TriggerPair pair;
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
    void WorldPose(const ColliderRecord& _record, Vector3& _position, Quaternion& _rotation) const;
    void LocalPose(const ColliderRecord& _record, Vector3& _position, Quaternion& _rotation) const;

    // Brings Bullet up to date with the scene, looking only at what changed since the last time.
    void SyncChanged();
    bool NeedsSync(const ColliderRecord& _record) const;
    bool NeedsSync(const BodyRecord& _body) const;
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
    ColliderRecord* FindCollider(std::uint64_t _sequence) const;
    Event MakeEvent(const TriggerPair& _pair) const;
    void Deliver(const Event& _event, EventKind _kind);
    void DeliverSide(const Ref<Collider>& _self, const Ref<Collider>& _other, const Event& _event,
                     EventKind _kind);

    bool RayLength(const Ray& _ray, float _maxDistance, float& _length) const;

    PhysicsWorld& owner;
    OverlapFilter filter;
    btDefaultCollisionConfiguration configuration;
    // Sphere against box by its closed form; Bullet's default sends the pair through GJK and, whenever
    // the sphere sits inside the box (a trigger), through a costly penetration search. Declared before
    // the dispatcher, which keeps pointers to them.
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;

    // Declared after the Bullet world so they go first; the destructor takes them out of it.
    std::vector<std::unique_ptr<ColliderRecord>> colliders;  // creation order
    std::vector<std::unique_ptr<BodyRecord>> bodies;         // creation order
    std::unordered_map<const SceneObject*, BodyRecord*> bodyByObject;
    std::uint64_t nextSequence = 1;  // collider creation order
    // Transform::LatestChangeStamp() at the last SyncChanged, and whether a collider has been added or
    // reshaped since: with neither, no collider needs a look.
    std::uint64_t mirroredStamp = 0;
    bool collidersWaiting = false;

    TriggerPairSet triggerPairs;
    std::vector<TriggerPair> foundPairs;     // scratch, kept for its capacity
    std::vector<TriggerPair> endedPairs;     // scratch, kept for its capacity
    std::vector<TriggerPair> enteringPairs;  // scratch, kept for its capacity
    std::vector<Event> pendingExits;         // delivered at the next DispatchPhysicsEvents
    std::vector<Event> dispatchExits;
    std::vector<Event> dispatchEnters;
};

}  // namespace engine
