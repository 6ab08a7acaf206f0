// Mesh renderers: shared and per-renderer materials, material swaps and world-space bounds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/math/math_test_helpers.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace
{

using engine::Color;
using engine::Material;
using engine::MeshRenderer;
using engine::Vector3;
using engine_test::VectorNear;

// Each test gets a fresh world, so no renderer or material carries over from one test to the next.
struct MeshRendererFixture : ::testing::Test
{
    engine::World world;

    // Puts a renderer on a new object in the active scene, directly in the scene when no parent is
    // given. The object belongs to the world, so the returned reference must not outlive the
    // fixture.
    MeshRenderer& MakeRenderer(const std::string& _name, engine::SceneObject* _parent = nullptr)
    {
        return world.ActiveScene().CreateObject(_name, _parent).AddComponent<MeshRenderer>();
    }
};

TEST_F(MeshRendererFixture, SharedMaterialChangesShowOnEveryRendererButNotOnCopies)
{
    auto dough = std::make_shared<Material>("dough", Color(1.0f, 0.8f, 0.9f));
    MeshRenderer& left = MakeRenderer("left shell");
    MeshRenderer& right = MakeRenderer("right shell");
    MeshRenderer& cloned = MakeRenderer("cloned shell");
    left.SetSharedMaterial(dough);
    right.SetSharedMaterial(dough);
    // The clone is taken before the colour changes below, so it should keep the original (1.0,
    // 0.8, 0.9).
    cloned.SetSharedMaterial(dough->Clone());

    const Color pistachio(0.7f, 0.9f, 0.6f);
    // Nothing is set on the renderers again: left and right hold the same Material object and see
    // the change through it.
    dough->SetColor(pistachio);
    EXPECT_EQ(left.SharedMaterial()->GetColor(), pistachio);
    EXPECT_EQ(right.SharedMaterial()->GetColor(), pistachio);
    EXPECT_EQ(cloned.SharedMaterial()->GetColor(), Color(1.0f, 0.8f, 0.9f));

    // A per-renderer copy taken through InstanceMaterial leaves the shared one and its other users alone,
    // and later calls keep returning that same copy.
    const std::shared_ptr<Material> own = right.InstanceMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, dough);
    // The suffix sets a renderer's own copy apart from one made with Clone, which keeps the name
    // as it is.
    EXPECT_EQ(own->Name(), "dough (Instance)");
    own->SetColor(Color::Red());
    EXPECT_EQ(right.InstanceMaterial(), own);
    EXPECT_EQ(dough->GetColor(), pistachio);
    EXPECT_EQ(left.SharedMaterial()->GetColor(), pistachio);
    // Once a renderer has its own copy, SharedMaterial returns that copy too, so the red shows
    // here while left still reads pistachio.
    EXPECT_EQ(right.SharedMaterial()->GetColor(), Color::Red());

    // Putting a shared material back ends the copy: the next InstanceMaterial copies the new one.
    right.SetSharedMaterial(dough);
    dough->SetColor(Color::Blue());
    EXPECT_EQ(right.SharedMaterial()->GetColor(), Color::Blue());
    EXPECT_NE(right.InstanceMaterial(), dough);
    // InstanceMaterial on the line before made a new copy after dough had turned blue. Reading
    // blue here shows that the earlier red copy was not brought back.
    EXPECT_EQ(right.SharedMaterial()->GetColor(), Color::Blue());
}

TEST_F(MeshRendererFixture, CloneCarriesEverySetting)
{
    Material cream("cream", Color(0.9f, 0.95f, 1.0f, 0.8f));
    cream.SetTextureKey("textures/swirl");
    cream.SetGlossiness(0.8f);
    cream.SetRimStrength(0.35f);
    cream.SetRimColor(Color::Gray());
    // The checks on the copy compare floats exactly, because the values are copied and not
    // computed.
    const std::shared_ptr<Material> copy = cream.Clone();
    EXPECT_EQ(copy->Name(), "cream");
    EXPECT_EQ(copy->GetColor(), cream.GetColor());
    EXPECT_EQ(copy->TextureKey(), "textures/swirl");
    EXPECT_TRUE(copy->HasTexture());
    EXPECT_EQ(copy->Glossiness(), 0.8f);
    EXPECT_EQ(copy->RimStrength(), 0.35f);
    EXPECT_EQ(copy->RimColor(), Color::Gray());
}

TEST_F(MeshRendererFixture, MaterialSlotsSwapAndStayEmptyWithoutAMaterial)
{
    MeshRenderer& renderer = MakeRenderer("renderer");
    EXPECT_EQ(renderer.SharedMaterial(), nullptr);
    EXPECT_EQ(renderer.InstanceMaterial(), nullptr) << "nothing to copy";
    // Checked after InstanceMaterial, so it also shows that asking for a copy of nothing adds no
    // slot.
    EXPECT_TRUE(renderer.SharedMaterials().empty());

    auto raw = std::make_shared<Material>("raw");
    auto baked = std::make_shared<Material>("baked");
    auto outline = std::make_shared<Material>("outline");
    renderer.SetSharedMaterials({raw, outline});
    // Replaces the first entry and leaves the length of the list alone, so "outline" stays in slot
    // 1.
    renderer.SetSharedMaterial(baked);
    ASSERT_EQ(renderer.SharedMaterials().size(), 2u);
    EXPECT_EQ(renderer.SharedMaterials()[0], baked);
    EXPECT_EQ(renderer.SharedMaterials()[1], outline) << "only slot 0 is swapped";
}

TEST_F(MeshRendererFixture, WorldBoundsFollowTheTransform)
{
    // A 2 x 1 x 4 box whose local bounds sit off-centre at (1, 0, 0).
    auto mesh = std::make_shared<engine::Mesh>("slab");
    // The first two points are opposite corners and already fix the box: x 0 to 2, y -0.5 to 0.5,
    // z -2 to 2. The third is its centre and adds nothing. No indices are needed, since bounds
    // come from positions alone.
    mesh->SetPositions({{0, -0.5f, -2}, {2, 0.5f, 2}, {1, 0, 0}});

    struct Case
    {
        const char* name;
        Vector3 parentScale;
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
        Vector3 expectedCenter;
        Vector3 expectedExtents;
    };
    // In "scaled", the centre's x is 3 + 1 * 2 = 5 and the extents are 1 * 2, 0.5 * 3 and 2 * 0.5.
    // The yaw swaps the x and z extents. Under the parent, both the position and the local centre
    // are doubled: 1 * 2 + 1 * 2 = 4.
    const Case cases[] = {
        {"at rest", Vector3::One(), {}, {}, Vector3::One(), {1, 0, 0}, {1, 0.5f, 2}},
        {"moved", Vector3::One(), {3, 4, 5}, {}, Vector3::One(), {4, 4, 5}, {1, 0.5f, 2}},
        {"scaled", Vector3::One(), {3, 4, 5}, {}, {2, 3, 0.5f}, {5, 4, 5}, {2, 1.5f, 1}},
        // Yaw 90 sends local +x to -z and local +z to +x.
        {"yawed", Vector3::One(), {0, 0, 0}, {0, 90, 0}, Vector3::One(), {0, 0, -1}, {2, 0.5f, 1}},
        {"under a scaled parent", {2, 2, 2}, {1, 0, 0}, {}, Vector3::One(), {4, 0, 0}, {2, 1, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets its own parent. Earlier ones stay in the world but do not affect later
        // cases, as bounds depend only on a renderer's own chain of transforms.
        engine::SceneObject& parent = world.ActiveScene().CreateObject("parent");
        parent.GetTransform().SetLocalScale(c.parentScale);
        MeshRenderer& renderer = MakeRenderer(c.name, &parent);
        renderer.SetMesh(mesh);
        renderer.GetTransform().SetLocalPosition(c.position);
        renderer.GetTransform().SetLocalEulerAngles(c.euler);
        renderer.GetTransform().SetLocalScale(c.scale);
        const engine::Bounds bounds = renderer.Bounds();
        // The rotated case goes through sines and cosines, so the results are compared with a
        // small tolerance.
        EXPECT_PRED_FORMAT3(VectorNear, bounds.center, c.expectedCenter, 1e-5f);
        EXPECT_PRED_FORMAT3(VectorNear, bounds.extents, c.expectedExtents, 1e-5f);
    }

    // Without a mesh the bounds shrink to the object's position.
    MeshRenderer& empty = MakeRenderer("empty");
    empty.GetTransform().SetPosition({7, 8, 9});
    // The extents are zero, so an object without a mesh still has a usable position but no size.
    EXPECT_EQ(empty.Bounds(), engine::Bounds({7, 8, 9}, Vector3::Zero()));
}

}  // namespace
