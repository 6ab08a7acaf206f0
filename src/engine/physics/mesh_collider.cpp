// MeshCollider: new points rebuild the hull.
#include "engine/physics/mesh_collider.h"

#include <utility>

namespace engine
{

void MeshCollider::SetPoints(std::vector<Vector3> _points)
{
    m_Points = std::move(_points);
    ShapeChanged();
}

}  // namespace engine
