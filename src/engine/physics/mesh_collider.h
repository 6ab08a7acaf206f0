// MeshCollider: the convex hull of a list of points in the object's local space (always convex,
// so it works on dynamic bodies). A collider without points takes no part.
#pragma once

#include <utility>
#include <vector>

#include "engine/physics/collider.h"

namespace engine
{

class MeshCollider final : public Collider
{
public:
    explicit MeshCollider(std::vector<Vector3> _points = {}) : m_Points(std::move(_points)) {}

    ShapeType GetShapeType() const override { return ShapeType::CONVEX_MESH; }

    const std::vector<Vector3>& Points() const { return m_Points; }
    void SetPoints(std::vector<Vector3> _points);

private:
    std::vector<Vector3> m_Points;
};

}  // namespace engine
