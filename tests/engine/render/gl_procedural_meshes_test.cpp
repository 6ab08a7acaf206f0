// Procedural meshes: shape, size and the surface rules the renderer relies on (unit normals, outward
// winding that agrees with the normals, closed solids without holes).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "engine/core/log_sinks.h"
#include "engine/render/procedural_meshes.h"

namespace engine
{
namespace
{

using Key = std::tuple<long, long, long>;

// Seams and creases repeat positions, so edges are matched on welded positions.
Key Weld(Vector3 _point)
{
    constexpr float GRID = 1e4f;
    return {std::lround(_point.x * GRID), std::lround(_point.y * GRID), std::lround(_point.z * GRID)};
}

float SignedVolume(const Mesh& _mesh)
{
    const auto& p = _mesh.Positions();
    const auto& index = _mesh.Indices();
    double volume = 0.0;
    for (std::size_t i = 0; i + 2 < index.size(); i += 3)
    {
        volume += Vector3::Dot(p[index[i]], Vector3::Cross(p[index[i + 1]], p[index[i + 2]]));
    }
    return static_cast<float>(volume / 6.0);
}

struct Case
{
    std::string_view name;
    Vector3 min;
    Vector3 max;
    bool closed;
    // Of the ideal shape; 0 where there is no simple formula (only the sign is checked then).
    float volume;
};

const Case CASES[] = {
    {ProceduralMeshes::DISC, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, false, 0.0f},
    {ProceduralMeshes::RING, {-0.5f, -0.1f, -0.5f}, {0.5f, 0.1f, 0.5f}, true, 2.0f * 9.8696f * 0.4f * 0.01f},
    {ProceduralMeshes::SHELL, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.3f, 0.5f}, true, 0.0f},
    {ProceduralMeshes::BLOB, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true, 0.5236f},
    {ProceduralMeshes::CYLINDER, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true, 0.7854f},
    {ProceduralMeshes::BOX, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true, 1.0f},
    {ProceduralMeshes::BOWL, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.35f, 0.5f}, true, 0.0f},
    {ProceduralMeshes::POT, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.6f, 0.5f}, true, 0.0f},
    {ProceduralMeshes::CAPSULE, {-0.25f, -0.5f, -0.25f}, {0.25f, 0.5f, 0.25f}, true, 0.16362f},
    {ProceduralMeshes::TRAY, {-0.5f, 0.0f, -0.35f}, {0.5f, 0.06f, 0.35f}, true, 0.042f},
};

TEST(ProceduralMeshes, EveryNamedMeshIsWellFormed)
{
    ASSERT_EQ(ProceduralMeshes::Names().size(), std::size(CASES));
    for (const Case& c : CASES)
    {
        SCOPED_TRACE(std::string(c.name));
        const std::shared_ptr<const Mesh> mesh = ProceduralMeshes::Get(c.name);
        ASSERT_NE(mesh, nullptr);
        ASSERT_TRUE(mesh->IsValid());
        ASSERT_GT(mesh->TriangleCount(), 0);
        ASSERT_EQ(mesh->Normals().size(), mesh->Positions().size());
        ASSERT_EQ(mesh->Uvs().size(), mesh->Positions().size());

        EXPECT_TRUE(Vector3::Approximately(mesh->Bounds().Min(), c.min, 1e-4f));
        EXPECT_TRUE(Vector3::Approximately(mesh->Bounds().Max(), c.max, 1e-4f));

        int badNormals = 0;
        for (const Vector3& normal : mesh->Normals())
        {
            badNormals += std::abs(normal.Magnitude() - 1.0f) > 1e-4f ? 1 : 0;
        }
        EXPECT_EQ(badNormals, 0) << "normals that are not unit length";
        int badUvs = 0;
        for (const Vector2& uv : mesh->Uvs())
        {
            badUvs += (uv.x < 0.0f || uv.x > 1.0f || uv.y < 0.0f || uv.y > 1.0f) ? 1 : 0;
        }
        EXPECT_EQ(badUvs, 0) << "uvs outside 0..1";

        // Each triangle's winding normal must lean the same way as the normals of its corners.
        const auto& p = mesh->Positions();
        const auto& n = mesh->Normals();
        const auto& index = mesh->Indices();
        int degenerate = 0;
        int disagreeing = 0;
        std::map<std::pair<Key, Key>, int> edges;
        for (std::size_t i = 0; i < index.size(); i += 3)
        {
            const Vector3 face = Vector3::Cross(p[index[i + 1]] - p[index[i]], p[index[i + 2]] - p[index[i]]);
            if (face.Magnitude() < 1e-9f)
            {
                ++degenerate;
                continue;
            }
            for (int corner = 0; corner < 3; ++corner)
            {
                disagreeing += Vector3::Dot(face.Normalized(), n[index[i + corner]]) < 0.5f ? 1 : 0;
                ++edges[{Weld(p[index[i + corner]]), Weld(p[index[i + (corner + 1) % 3]])}];
            }
        }
        EXPECT_EQ(degenerate, 0);
        EXPECT_EQ(disagreeing, 0) << "corners whose normal disagrees with the triangle's winding";

        if (c.closed)
        {
            // A closed, consistently wound surface uses every edge once in each direction.
            int unmatched = 0;
            for (const auto& [edge, count] : edges)
            {
                const auto reverse = edges.find({edge.second, edge.first});
                unmatched += (count != 1 || reverse == edges.end() || reverse->second != 1) ? 1 : 0;
            }
            EXPECT_EQ(unmatched, 0) << "edges that are open or shared by more than two triangles";
            // Outward winding encloses a positive volume.
            const float volume = SignedVolume(*mesh);
            EXPECT_GT(volume, 0.0f);
            if (c.volume > 0.0f)
            {
                // Flat facets lie inside the curved surface, so a round solid comes out a few per cent
                // short; a wrong size or a missing part is far more.
                EXPECT_NEAR(volume, c.volume, c.volume * 0.07f);
            }
        }
    }
}

TEST(ProceduralMeshes, StraightEdgesStayCloseToTheCurvesTheyStandFor)
{
    // A unit-sized shape is drawn a hundred or two pixels across: a triangle whose edges stray further
    // than this from the true surface (about two pixels there) shows as a corner in the outline.
    // Diagonals count too: across a band they stray the most.
    constexpr float MOST_STRAY = 0.015f;
    struct Case
    {
        std::string_view name;
        // The true surface's radius about its core, and the distance of a point from that core.
        float radius;
        float (*fromCore)(Vector3 _point);
    };
    const Case cases[] = {
        {ProceduralMeshes::BLOB, 0.5f, [](Vector3 _p) { return _p.Magnitude(); }},
        {ProceduralMeshes::RING, 0.1f,
         [](Vector3 _p)
         {
             const float across = std::sqrt(_p.x * _p.x + _p.z * _p.z) - 0.4f;
             return std::sqrt(across * across + _p.y * _p.y);
         }},
        {ProceduralMeshes::CYLINDER, 0.5f, [](Vector3 _p) { return std::sqrt(_p.x * _p.x + _p.z * _p.z); }},
        {ProceduralMeshes::CAPSULE, 0.25f,
         [](Vector3 _p)
         {
             const float along = std::clamp(_p.y, -0.25f, 0.25f);
             return (_p - Vector3(0.0f, along, 0.0f)).Magnitude();
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name));
        const std::shared_ptr<const Mesh> mesh = ProceduralMeshes::Get(c.name);
        ASSERT_NE(mesh, nullptr);
        const auto& p = mesh->Positions();
        const auto& index = mesh->Indices();
        const auto onSurface = [&](Vector3 _point)
        { return std::abs(c.fromCore(_point) - c.radius) < 1e-4f; };
        float worst = 0.0f;
        bool anyEdge = false;
        for (std::size_t i = 0; i < index.size(); i += 3)
        {
            for (int corner = 0; corner < 3; ++corner)
            {
                const Vector3 a = p[index[i + corner]];
                const Vector3 b = p[index[i + (corner + 1) % 3]];
                if (onSurface(a) && onSurface(b))
                {
                    anyEdge = true;
                    worst = std::max(worst, c.radius - c.fromCore((a + b) * 0.5f));
                }
            }
        }
        EXPECT_TRUE(anyEdge);
        EXPECT_LE(worst, MOST_STRAY);
    }
}

TEST(ProceduralMeshes, DiscFacesUpAndCoversItsCircle)
{
    const auto disc = ProceduralMeshes::Get(ProceduralMeshes::DISC);
    ASSERT_NE(disc, nullptr);
    float area = 0.0f;
    const auto& p = disc->Positions();
    const auto& index = disc->Indices();
    for (std::size_t i = 0; i < index.size(); i += 3)
    {
        const Vector3 face = Vector3::Cross(p[index[i + 1]] - p[index[i]], p[index[i + 2]] - p[index[i]]);
        EXPECT_GT(face.y, 0.0f);
        area += face.Magnitude() * 0.5f;
    }
    // An inscribed polygon falls a little short of the circle; a wrong radius misses by far more.
    EXPECT_NEAR(area, Mathf::PI * 0.25f, 0.02f);
}

TEST(ProceduralMeshes, GetBuildsOnceAndRefusesUnknownNames)
{
    EXPECT_EQ(ProceduralMeshes::Get(ProceduralMeshes::BOWL), ProceduralMeshes::Get(ProceduralMeshes::BOWL));
    EXPECT_NE(ProceduralMeshes::Get(ProceduralMeshes::BOWL), ProceduralMeshes::Get(ProceduralMeshes::POT));

    ScopedLogCapture capture;
    EXPECT_EQ(ProceduralMeshes::Get("teapot"), nullptr);
    EXPECT_TRUE(capture->Contains("ProceduralMeshes: no mesh called 'teapot'"));
}

TEST(ProceduralMeshes, LatheCreaseSplitsNormals)
{
    // A cylinder's rim is a crease: the vertices there come twice, once facing out and once facing up.
    const auto cylinder = ProceduralMeshes::Cylinder("c", 1.0f, 2.0f, 8);
    int facingOut = 0;
    int facingUp = 0;
    for (int i = 0; i < cylinder->VertexCount(); ++i)
    {
        const Vector3 position = cylinder->Positions()[static_cast<std::size_t>(i)];
        const Vector3 normal = cylinder->Normals()[static_cast<std::size_t>(i)];
        if (std::abs(position.y - 1.0f) < 1e-5f &&
            std::abs(Vector3(position.x, 0.0f, position.z).Magnitude() - 1.0f) < 1e-5f)
        {
            facingUp += Vector3::Approximately(normal, Vector3::Up(), 1e-5f) ? 1 : 0;
            facingOut += std::abs(normal.y) < 1e-5f ? 1 : 0;
        }
    }
    EXPECT_EQ(facingUp, 9);  // eight segments plus the repeated seam column
    EXPECT_EQ(facingOut, 9);
}

}  // namespace
}  // namespace engine
