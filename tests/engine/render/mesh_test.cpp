// Mesh geometry: procedural shapes, validation, and the bounds box tests used for coarse picking.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/math/math_test_helpers.h"
#include "engine/render/bounds.h"
#include "engine/render/mesh.h"

namespace
{

using engine::Bounds;
using engine::Mesh;
using engine::Vector3;
using engine_test::VectorNear;

TEST(Mesh, ProceduralShapesAreClosedOutwardFacingAndBounded)
{
    struct Case
    {
        const char* name;
        std::shared_ptr<const Mesh> mesh;
        Vector3 expectedCenter;
        Vector3 expectedExtents;
        int expectedTriangles;
    };
    // A box has six faces of two triangles. A sphere has two per segment and ring, less one per
    // segment at each pole, where a quad shrinks to a triangle: 12 * 8 * 2 - 24 = 168. For the
    // coarsest sphere that leaves 6; its triangle reaches from z = -1 to 0.5, hence centre -0.25
    // and extent 0.75, and its half width is the square root of 0.75.
    const Case cases[] = {
        {"box", Mesh::CreateBox("box", {2, 1, 4}), {}, {1, 0.5f, 2}, 12},
        {"sphere", Mesh::CreateUvSphere("sphere", 1.5f, 12, 8), {}, {1.5f, 1.5f, 1.5f}, 12 * 8 * 2 - 2 * 12},
        // Counts below the minimum are raised to 3 segments and 2 rings: two poles over a triangle whose
        // first corner faces -z, so the box is only as wide as that triangle.
        {"coarsest sphere",
         Mesh::CreateUvSphere("tiny", 1.0f, 0, 0),
         {0, 0, -0.25f},
         {std::sqrt(0.75f), 1, 0.75f},
         3 * 2 * 2 - 2 * 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Mesh& mesh = *c.mesh;
        // Stops here on bad geometry, because the loop below uses the indices to look up positions
        // without checking them.
        ASSERT_TRUE(mesh.IsValid());
        EXPECT_EQ(mesh.TriangleCount(), c.expectedTriangles);
        // One normal per position is needed below, where both are read with the same index.
        EXPECT_EQ(mesh.Normals().size(), mesh.Positions().size());
        EXPECT_EQ(mesh.Uvs().size(), mesh.Positions().size());
        EXPECT_PRED_FORMAT3(VectorNear, mesh.Bounds().center, c.expectedCenter, 1e-5f);
        EXPECT_PRED_FORMAT3(VectorNear, mesh.Bounds().extents, c.expectedExtents, 1e-5f);

        float area = 0.0f;
        for (int triangle = 0; triangle < mesh.TriangleCount(); ++triangle)
        {
            // Three indices in a row make a triangle: corner 1 of triangle 2 is entry 2 * 3 + 1 =
            // 7.
            const auto index = [&](int _corner)
            { return mesh.Indices()[static_cast<std::size_t>(triangle * 3 + _corner)]; };
            const Vector3 a = mesh.Positions()[index(0)];
            const Vector3 b = mesh.Positions()[index(1)];
            const Vector3 c2 = mesh.Positions()[index(2)];
            // Not normalised: the direction gives the facing, and the length is twice the
            // triangle's area.
            const Vector3 faceNormal = Vector3::Cross(b - a, c2 - a);
            // Clockwise seen from outside: the face normal points the way the vertex normals do,
            // and away from the centre of these convex shapes.
            const Vector3 vertexNormals =
                mesh.Normals()[index(0)] + mesh.Normals()[index(1)] + mesh.Normals()[index(2)];
            // The comparison is strict, so a triangle collapsed to a line or point fails as well,
            // its cross product being zero. That would catch leftover degenerate triangles at the
            // poles.
            EXPECT_GT(Vector3::Dot(faceNormal, vertexNormals), 0.0f) << "triangle " << triangle;
            // The sum of the corners is three times the triangle's centre, measured from the
            // origin. It points outward only because these shapes surround the origin.
            EXPECT_GT(Vector3::Dot(faceNormal, a + b + c2), 0.0f) << "triangle " << triangle;
            area += faceNormal.Magnitude() * 0.5f;
        }
        EXPECT_GT(area, 0.0f);
        for (const Vector3 normal : mesh.Normals())
        {
            EXPECT_NEAR(normal.Magnitude(), 1.0f, 1e-5f);
        }
    }
}

TEST(Mesh, SpherePointsLieOnTheRadiusAndBoxFacesAreFlat)
{
    const auto sphere = Mesh::CreateUvSphere("sphere", 2.0f, 10, 6);
    for (std::size_t i = 0; i < sphere->Positions().size(); ++i)
    {
        EXPECT_NEAR(sphere->Positions()[i].Magnitude(), 2.0f, 1e-5f);
        // On a sphere around the origin the normal is the position divided by the radius, here 2.
        EXPECT_PRED_FORMAT3(VectorNear, sphere->Normals()[i], sphere->Positions()[i] / 2.0f, 1e-5f);
    }
    const auto box = Mesh::CreateBox("box", {2, 2, 2});
    EXPECT_EQ(box->VertexCount(), 24) << "four corners per face, for sharp edges";
    for (std::size_t i = 0; i < box->Positions().size(); ++i)
    {
        // Every corner lies on the face its normal names.
        EXPECT_NEAR(Vector3::Dot(box->Positions()[i], box->Normals()[i]), 1.0f, 1e-6f);
    }
}

TEST(Mesh, ValidationCatchesBrokenGeometry)
{
    struct Case
    {
        const char* name;
        std::vector<std::uint32_t> indices;
        // Only the number of normals and uvs varies between cases, so the arrays are made from
        // counts when the mesh is built.
        std::size_t normalCount;
        std::size_t uvCount;
        bool valid;
    };
    // The mesh has three positions, so 2 is the highest index allowed and 3 is already past the
    // end. Normals and uvs may be left out, but when present there must be exactly as many as
    // positions.
    const Case cases[] = {
        {"whole triangle", {0, 1, 2}, 3, 3, true},      {"no normals or uvs", {0, 1, 2}, 0, 0, true},
        {"index past the end", {0, 1, 3}, 3, 3, false}, {"incomplete triangle", {0, 1, 2, 0}, 3, 3, false},
        {"too few normals", {0, 1, 2}, 2, 3, false},    {"too many uvs", {0, 1, 2}, 3, 4, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Mesh mesh("triangle");
        mesh.SetPositions({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
        mesh.SetIndices(c.indices);
        mesh.SetNormals(std::vector<Vector3>(c.normalCount, Vector3::Back()));
        mesh.SetUvs(std::vector<engine::Vector2>(c.uvCount));
        EXPECT_EQ(mesh.IsValid(), c.valid);
    }
}

TEST(Mesh, BoundsTrackThePositions)
{
    Mesh mesh;
    EXPECT_EQ(mesh.Bounds(), Bounds());
    mesh.SetPositions({{1, 2, 3}, {-1, 5, 3}, {0, 2, 7}});
    // The box takes the lowest and highest value on each axis separately, so neither corner has to
    // be one of the points: (-1, 2, 3) is not in the list.
    EXPECT_EQ(mesh.Bounds(), Bounds::FromMinMax({-1, 2, 3}, {1, 5, 7}));
    mesh.SetPositions({{4, 4, 4}});
    // New positions replace the old box instead of growing it, and a single point gives a box of
    // zero size.
    EXPECT_EQ(mesh.Bounds(), Bounds({4, 4, 4}, Vector3::Zero()));
    mesh.SetPositions({});
    // Clearing the positions returns the mesh to the default bounds it started with.
    EXPECT_EQ(mesh.Bounds(), Bounds());
}

TEST(Bounds, RayTestReportsTheEntryDistance)
{
    const Bounds box = Bounds::FromMinMax({-1, -1, -1}, {1, 1, 1});
    struct Case
    {
        const char* name;
        Vector3 origin;
        Vector3 direction;
        bool hit;
        float distance;
    };
    // From (-3, -3, -3) to the corner (-1, -1, -1) is 2 along each axis, so 2 * sqrt(3), about
    // 3.46.
    const float diagonal = std::sqrt(3.0f) * 2.0f;
    // Distances are true lengths, not multiples of the direction: from y = 9 down to the top face
    // at 1 is 8, although the direction is 10 long. A ray starting inside enters at 0. The last
    // one gains only 0.1 in z per unit of x, so it is at z = -2.6 when it leaves the box's x
    // range, still short of -1.
    const Case cases[] = {
        {"straight on", {0, 0, -5}, {0, 0, 1}, true, 4.0f},
        {"from above, long direction", {0.5f, 9, 0.5f}, {0, -10, 0}, true, 8.0f},
        {"diagonal onto a corner", {-3, -3, -3}, {1, 1, 1}, true, diagonal},
        {"grazing an edge", {1, 1, -5}, {0, 0, 1}, true, 4.0f},
        {"from inside", {0.2f, 0.3f, 0}, {1, 0, 0}, true, 0.0f},
        {"pointing away", {0, 0, -5}, {0, 0, -1}, false, 0.0f},
        {"parallel beside it", {0, 1.5f, -5}, {0, 0, 1}, false, 0.0f},
        {"passing a corner", {-3, 0, -3}, {1, 0, 0.1f}, false, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts at a value no hit can give, so a hit that does not write the distance fails, even
        // in the case that expects 0.
        float distance = -1.0f;
        EXPECT_EQ(box.IntersectRay(engine::Ray(c.origin, c.direction), distance), c.hit);
        if (c.hit)
        {
            EXPECT_NEAR(distance, c.distance, 1e-4f);
        }
    }
}

TEST(Bounds, ContainmentOverlapAndGrowthIncludeTheFaces)
{
    Bounds box = Bounds::FromMinMax({1, 1, 1}, {-1, -1, -1});
    EXPECT_EQ(box, Bounds(Vector3::Zero(), Vector3::One())) << "corners given in either order";
    EXPECT_TRUE(box.Contains({1, 1, 1}));
    EXPECT_FALSE(box.Contains({1.01f, 0, 0}));
    // This box spans x 1 to 3 and meets the first one only in the plane x = 1. Centred at 2.5 it
    // begins at 1.5, which leaves a gap.
    EXPECT_TRUE(box.Intersects(Bounds({2, 0, 0}, Vector3::One()))) << "touching faces";
    EXPECT_FALSE(box.Intersects(Bounds({2.5f, 0, 0}, Vector3::One())));

    // Only the sides the point lies beyond move: the upper x goes to 3 and the lower z to -2.
    box.Encapsulate(Vector3(3, 0, -2));
    EXPECT_EQ(box, Bounds::FromMinMax({-1, -1, -2}, {3, 1, 1}));
    // The added box covers y 4 to 6 and lies within the current one on x and z, so just the upper
    // y changes.
    box.Encapsulate(Bounds({0, 5, 0}, {1, 1, 1}));
    EXPECT_EQ(box, Bounds::FromMinMax({-1, -1, -2}, {3, 6, 1}));
    box.Encapsulate(Vector3(0, 0, 0));
    EXPECT_EQ(box, Bounds::FromMinMax({-1, -1, -2}, {3, 6, 1})) << "a point inside changes nothing";
}

TEST(Bounds, TransformedBoxHoldsEveryRotatedCorner)
{
    const Bounds box({1, 0, 0}, {1, 0.5f, 0.25f});
    // Rotation about two axes, uneven scale and an offset are combined, so no face of the moved
    // box stays aligned with an axis.
    const engine::Matrix4x4 matrix =
        engine::Matrix4x4::TRS({0, 2, 0}, engine::Quaternion::Euler(0, 45, 30), {1, 2, 3});
    const Bounds moved = box.Transformed(matrix);
    // Tight: every transformed corner is inside, and each face of the result is touched by one.
    Vector3 low(1e9f, 1e9f, 1e9f);
    Vector3 high(-1e9f, -1e9f, -1e9f);
    // The three low bits of the counter choose the side on x, y and z. Corner 5, binary 101, gives
    // (+1, -1, +1).
    for (int corner = 0; corner < 8; ++corner)
    {
        const Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                           (corner & 4) ? 1.0f : -1.0f);
        const Vector3 point = matrix.MultiplyPoint3x4(box.center + Vector3::Scale(box.extents, sign));
        low = {std::fmin(low.x, point.x), std::fmin(low.y, point.y), std::fmin(low.z, point.z)};
        high = {std::fmax(high.x, point.x), std::fmax(high.y, point.y), std::fmax(high.z, point.z)};
    }
    // Comparing for equality on both ends checks two things: a box too small would miss a corner,
    // and one too large would not be touched by any.
    EXPECT_PRED_FORMAT3(VectorNear, moved.Min(), low, 1e-5f);
    EXPECT_PRED_FORMAT3(VectorNear, moved.Max(), high, 1e-5f);
}

}  // namespace
