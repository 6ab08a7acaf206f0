// Mesh bounds, validation and the procedural box and sphere.
#include "engine/render/mesh.h"

#include <cmath>

namespace engine
{

// Builds triangle meshes, keeps their bounds in step with their positions and checks that their
// streams agree. The box and sphere builders fill local position, normal, uv and index vectors,
// then move them into Create, which passes them through the setters. Only setting positions
// touches the bounds, so the other streams may be set in any order. Nothing here runs IsValid by
// itself; a caller that assembles its own streams has to ask for it.
void Mesh::SetPositions(std::vector<Vector3> _positions)
{
    m_Positions = std::move(_positions);
    if (m_Positions.empty())
    {
        m_Bounds = {};
        return;
    }
    // Starting from the first position instead of a default box keeps the origin out of the
    // bounds: points from x = 2 to x = 5 give a box from 2 to 5, not 0 to 5.
    m_Bounds = engine::Bounds(m_Positions.front(), Vector3::Zero());
    for (const Vector3& position : m_Positions)
    {
        m_Bounds.Encapsulate(position);
    }
}

// An empty mesh passes. Without positions a single index is enough to fail, because the range test
// compares against a size of 0.
bool Mesh::IsValid() const
{
    if (m_Indices.size() % 3 != 0)
    {
        return false;
    }
    if (!m_Normals.empty() && m_Normals.size() != m_Positions.size())
    {
        return false;
    }
    if (!m_Uvs.empty() && m_Uvs.size() != m_Positions.size())
    {
        return false;
    }
    for (const std::uint32_t index : m_Indices)
    {
        if (index >= m_Positions.size())
        {
            return false;
        }
    }
    return true;
}

std::shared_ptr<Mesh> Mesh::Create(std::string _name, std::vector<Vector3> _positions,
                                   std::vector<Vector3> _normals, std::vector<Vector2> _uvs,
                                   std::vector<std::uint32_t> _indices)
{
    auto mesh = std::make_shared<Mesh>(std::move(_name));
    mesh->SetPositions(std::move(_positions));
    mesh->SetNormals(std::move(_normals));
    mesh->SetUvs(std::move(_uvs));
    mesh->SetIndices(std::move(_indices));
    return mesh;
}

// Gives 24 vertices and 36 indices: corners are not shared between faces, since each needs three
// different normals and its own uv.
std::shared_ptr<const Mesh> Mesh::CreateBox(std::string _name, Vector3 _size)
{
    struct Face
    {
        Vector3 normal;
        Vector3 right;  // across the face, as seen from outside
        Vector3 up;
    };
    // right x up (left-handed) would point inwards for these, so the quads below wind clockwise
    // seen from outside: bottom-left, top-left, top-right, bottom-right.
    const Face faces[6] = {
        {Vector3::Back(), Vector3::Right(), Vector3::Up()},
        {Vector3::Forward(), Vector3::Left(), Vector3::Up()},
        {Vector3::Right(), Vector3::Forward(), Vector3::Up()},
        {Vector3::Left(), Vector3::Back(), Vector3::Up()},
        {Vector3::Up(), Vector3::Right(), Vector3::Forward()},
        {Vector3::Down(), Vector3::Right(), Vector3::Back()},
    };
    const Vector3 half = _size * 0.5f;

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
    for (const Face& face : faces)
    {
        // Taken before this face adds its vertices, so it is the index of its first corner. The
        // third face starts at 8 and gets the indices 8, 9, 10, 8, 10, 11.
        const auto base = static_cast<std::uint32_t>(positions.size());
        const Vector2 corners[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
        for (const Vector2 corner : corners)
        {
            // Maps a corner from 0..1 to -1..1 along both face axes. On the top face, corner (0,
            // 0) gives (-1, 1, -1), which a size of (2, 4, 6) scales to (-1, 2, -3).
            const Vector3 unit =
                face.normal + face.right * (corner.x * 2.0f - 1.0f) + face.up * (corner.y * 2.0f - 1.0f);
            positions.push_back(Vector3::Scale(unit, half));
            normals.push_back(face.normal);
            uvs.push_back(corner);
        }
        for (const std::uint32_t offset : {0u, 1u, 2u, 0u, 2u, 3u})
        {
            indices.push_back(base + offset);
        }
    }

    return Create(std::move(_name), std::move(positions), std::move(normals), std::move(uvs),
                  std::move(indices));
}

// Lays out a grid of (rings + 1) rows by (segments + 1) columns, then joins neighbouring rows. The
// defaults of 24 segments and 16 rings give 425 vertices and 720 triangles.
std::shared_ptr<const Mesh> Mesh::CreateUvSphere(std::string _name, float _radius, int _segments, int _rings)
{
    const int segments = Mathf::Max(_segments, 3);
    const int rings = Mathf::Max(_rings, 2);

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    for (int ring = 0; ring <= rings; ++ring)
    {
        const float v = static_cast<float>(ring) / static_cast<float>(rings);
        const float polar = v * Mathf::PI;  // 0 at the south pole, pi at the north pole
        // The minus sign starts the rows at the bottom, so v = 0 is the south pole, matching the
        // bottom-left uv origin.
        const float height = -std::cos(polar);
        const float across = std::sin(polar);
        for (int segment = 0; segment <= segments; ++segment)
        {
            const float u = static_cast<float>(segment) / static_cast<float>(segments);
            const float azimuth = u * 2.0f * Mathf::PI;
            // u grows towards +x from the -z side, so the texture reads left to right seen from outside.
            const Vector3 normal(std::sin(azimuth) * across, height, -std::cos(azimuth) * across);
            normals.push_back(normal);
            // The normal has unit length because height and across are the cosine and sine of one
            // angle, so scaling it lands on the sphere.
            positions.push_back(normal * _radius);
            uvs.emplace_back(u, v);
        }
    }

    std::vector<std::uint32_t> indices;
    // The row stride counts the duplicated seam column; using segments alone would skew each row
    // against the next. With 24 segments, ring 1 starts at 25 and the row above it at 50.
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (int ring = 0; ring < rings; ++ring)
    {
        for (int segment = 0; segment < segments; ++segment)
        {
            const std::uint32_t bottomLeft =
                static_cast<std::uint32_t>(ring) * columns + static_cast<std::uint32_t>(segment);
            const std::uint32_t bottomRight = bottomLeft + 1;
            const std::uint32_t topLeft = bottomLeft + columns;
            const std::uint32_t topRight = topLeft + 1;
            // The triangles that would collapse at the poles are left out.
            if (ring != 0)
            {
                // On ring 0 both bottom corners lie at the south pole, so this triangle would have
                // no area there.
                indices.insert(indices.end(), {bottomLeft, topLeft, bottomRight});
            }
            if (ring != rings - 1)
            {
                // In the last band it is the two top corners that meet, at the north pole.
                indices.insert(indices.end(), {bottomRight, topLeft, topRight});
            }
        }
    }

    return Create(std::move(_name), std::move(positions), std::move(normals), std::move(uvs),
                  std::move(indices));
}

}  // namespace engine
