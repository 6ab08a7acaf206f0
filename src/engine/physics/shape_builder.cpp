// ShapeBuilder: box, sphere, capsule and convex hull shapes sized by the collider and its world scale.
#include "engine/physics/shape_builder.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world_internal.h"
#include "engine/physics/sphere_collider.h"

namespace engine
{

using namespace physics_internal;

namespace
{

// Bullet's usual collision margin; small shapes get a thinner one so they keep their size.
constexpr float DEFAULT_MARGIN = 0.04f;
constexpr float MINIMUM_MARGIN = 0.001f;
// Shapes never shrink below this, so a zero scale cannot produce degenerate maths.
constexpr float MINIMUM_EXTENT = 1e-4f;

Vector3 Abs(const Vector3& _v)
{
    return {std::fabs(_v.x), std::fabs(_v.y), std::fabs(_v.z)};
}

float AtLeast(float _value, float _minimum)
{
    return _value > _minimum ? _value : _minimum;
}

}  // namespace

std::unique_ptr<btCollisionShape> ShapeBuilder::Build(const Collider& _collider, const Vector3& _scale)
{
    const Collider& collider = _collider;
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

}  // namespace engine
