// RaycastHit: one thing a ray query found, where it was struck and which body it belongs to.
#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace engine
{

class Collider;
class Rigidbody;

struct RaycastHit
{
    Vector3 point;
    // Unit surface normal at the hit, in world space.
    Vector3 normal;
    // From the ray's origin to the point, in world units.
    float distance = 0.0f;
    Ref<Collider> collider;
    // The body the collider is a shape of; empty for a static collider.
    Ref<Rigidbody> rigidbody;
};

}  // namespace engine
