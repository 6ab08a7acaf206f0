// Mesh: CPU-side triangle geometry with its local bounds, shared between renderers as
// std::shared_ptr<const Mesh> and uploaded by the renderer when it first draws it.
//
// Front faces wind clockwise when seen from outside (the left-handed convention of the world), so
// for a triangle (a, b, c) Cross(b - a, c - a) points out of the surface. UV (0, 0) is bottom-left.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/bounds.h"

namespace engine
{

class Mesh
{
public:
    explicit Mesh(std::string _name = "Mesh") : m_Name(std::move(_name)) {}

    // The name doubles as the key the renderer caches its uploaded buffers under.
    const std::string& Name() const { return m_Name; }
    void SetName(std::string _name) { m_Name = std::move(_name); }

    const std::vector<Vector3>& Positions() const { return m_Positions; }
    // Recomputes the bounds, so they always enclose the positions.
    void SetPositions(std::vector<Vector3> _positions);
    // Normals and uvs are either empty or one per position.
    const std::vector<Vector3>& Normals() const { return m_Normals; }
    void SetNormals(std::vector<Vector3> _normals) { m_Normals = std::move(_normals); }
    const std::vector<Vector2>& Uvs() const { return m_Uvs; }
    void SetUvs(std::vector<Vector2> _uvs) { m_Uvs = std::move(_uvs); }
    // Three per triangle.
    const std::vector<std::uint32_t>& Indices() const { return m_Indices; }
    void SetIndices(std::vector<std::uint32_t> _indices) { m_Indices = std::move(_indices); }

    int VertexCount() const { return static_cast<int>(m_Positions.size()); }
    int TriangleCount() const { return static_cast<int>(m_Indices.size() / 3); }

    // Local space; an empty mesh has a zero box at the origin.
    const engine::Bounds& Bounds() const { return m_Bounds; }

    // Whole triangles, every index in range, and normals / uvs empty or matching the positions.
    bool IsValid() const;

    // A mesh with all its vertex streams at once.
    static std::shared_ptr<Mesh> Create(std::string _name, std::vector<Vector3> _positions,
                                        std::vector<Vector3> _normals, std::vector<Vector2> _uvs,
                                        std::vector<std::uint32_t> _indices);
    // A box centred on the origin with flat faces (four vertices per face for sharp normals).
    static std::shared_ptr<const Mesh> CreateBox(std::string _name, Vector3 _size = Vector3::One());
    // A sphere centred on the origin; the seam column is duplicated so uvs wrap cleanly.
    // Segment counts below the minimum (3 around, 2 from pole to pole) are raised to it.
    static std::shared_ptr<const Mesh> CreateUvSphere(std::string _name, float _radius = 0.5f,
                                                      int _segments = 24, int _rings = 16);

private:
    std::string m_Name;
    std::vector<Vector3> m_Positions;
    std::vector<Vector3> m_Normals;
    std::vector<Vector2> m_Uvs;
    std::vector<std::uint32_t> m_Indices;
    engine::Bounds m_Bounds;
};

}  // namespace engine
