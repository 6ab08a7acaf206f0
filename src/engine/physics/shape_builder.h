// ShapeBuilder: the Bullet shape for a collider at a given world scale.
#pragma once

#include <memory>

#include "engine/math/vector3.h"

class btCollisionShape;

namespace engine
{

class Collider;

class ShapeBuilder
{
public:
    // The shape with the lossy scale baked in (Bullet's own shape scaling is not used), or nullptr
    // (with an error line) when the collider cannot make one.
    static std::unique_ptr<btCollisionShape> Build(const Collider& _collider, const Vector3& _scale);
};

}  // namespace engine
