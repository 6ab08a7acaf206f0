// Ray queries: closest and all hits, layer masks, distance limits, switched-off colliders,
// triggers, shapes and transforms.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "physics_test_helpers.h"

namespace
{

using engine::Vector3;

// Casts rays at known arrangements of colliders and compares the hits with distances worked out by
// hand. The fixture lines up three boxes, and its tests narrow what a ray may hit by mask, range,
// enabled state and trigger setting, or add a compound body beside them. Two further tests use a
// new world per case to measure shape surfaces and the effect of transforms. Queries are often
// made before any frame has run, so they must see the scene as it stands at that moment.
constexpr int SHELF_LAYER = 5;
const engine::Ray FORWARD({0, 0, 0}, {0, 0, 1});

// Three unit boxes ahead of the origin, made out of order so creation order cannot pass for sorting.
struct PhysicsRaycastTest : enginetest::PhysicsFixture
{
    void SetUp() override
    {
        // The near faces end up at z = 5.5, 1.5 and 3.5 in order of creation, so a result in
        // creation order would start with Far.
        far = &Box("Far", {0, 0, 6});
        nearBox = &Box("Near", {0, 0, 2});
        middle = &Box("Middle", {0, 0, 4});
        // Only Middle leaves the default layer, so a mask can remove the box between the other two
        // or pick it out alone.
        middle->GetSceneObject().SetLayer(SHELF_LAYER);
    }

    // Keeps the order of the hits, which lets a single comparison check both which colliders were
    // hit and how they were sorted.
    static std::vector<std::string> NamesOf(const std::vector<engine::RaycastHit>& _hits)
    {
        std::vector<std::string> names;
        for (const engine::RaycastHit& hit : _hits)
        {
            names.push_back(hit.collider->GetSceneObject().Name());
        }
        return names;
    }

    engine::BoxCollider* far = nullptr;
    engine::BoxCollider* nearBox = nullptr;
    engine::BoxCollider* middle = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(PhysicsRaycastTest, RaycastAllFiltersByLayerNearestFirstAndRaycastTakesTheClosest)
{
    const auto all = physics.RaycastAll(FORWARD);
    EXPECT_EQ(NamesOf(all), (Names{"Near", "Middle", "Far"}));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_NEAR(all[0].distance, 1.5f, 1e-4f);
    EXPECT_NEAR(all[1].distance, 3.5f, 1e-4f);
    EXPECT_NEAR(all[2].distance, 5.5f, 1e-4f);

    // Clearing the one bit must drop Middle and leave Near and Far in order.
    const std::uint32_t notShelf = engine::PhysicsWorld::ALL_LAYERS & ~(1u << SHELF_LAYER);
    EXPECT_EQ(NamesOf(physics.RaycastAll(FORWARD, engine::Mathf::INFINITY_VALUE, notShelf)),
              (Names{"Near", "Far"}));

    const auto closest = physics.Raycast(FORWARD);
    ASSERT_TRUE(closest.has_value());
    EXPECT_EQ(closest->collider.Get(), nearBox);
    EXPECT_NEAR(closest->distance, 1.5f, 1e-4f);
    EXPECT_TRUE(Vector3::Approximately(closest->point, {0, 0, 1.5f}, 1e-4f));
    // The normal points out of the struck face, back towards the start of the ray.
    EXPECT_TRUE(Vector3::Approximately(closest->normal, {0, 0, -1}, 1e-4f));
    EXPECT_FALSE(closest->rigidbody) << "a static collider has no body";

    // Near lies in front but is not in this mask, so filtering has to come before the closest hit
    // is chosen.
    const auto shelf = physics.Raycast(FORWARD, engine::Mathf::INFINITY_VALUE, 1u << SHELF_LAYER);
    ASSERT_TRUE(shelf.has_value());
    EXPECT_EQ(shelf->collider.Get(), middle);
    // No box is on layer 7, so the query gives an empty result although three boxes lie on the
    // ray.
    EXPECT_FALSE(physics.Raycast(FORWARD, engine::Mathf::INFINITY_VALUE, 1u << 7).has_value());
}

TEST_F(PhysicsRaycastTest, NothingBeyondTheMaximumDistanceIsHit)
{
    struct Case
    {
        float maxDistance;
        Names expected;
    };
    // The limits sit just either side of the near faces: 1.4 stops short of Near at 1.5, 1.6
    // reaches it, and 3.6 passes Middle at 3.5 but not Far at 5.5. Zero and negative limits give
    // no hits.
    const Case cases[] = {
        {-1.0f, {}},
        {0.0f, {}},
        {1.4f, {}},
        {1.6f, {"Near"}},
        {3.6f, {"Near", "Middle"}},
        {engine::Mathf::INFINITY_VALUE, {"Near", "Middle", "Far"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.maxDistance);
        EXPECT_EQ(NamesOf(physics.RaycastAll(FORWARD, c.maxDistance)), c.expected);
        const auto closest = physics.Raycast(FORWARD, c.maxDistance);
        // The single query must agree with the list for the same limit about whether there is a
        // hit.
        EXPECT_EQ(closest.has_value(), !c.expected.empty());
    }
}

TEST_F(PhysicsRaycastTest, SwitchedOffCollidersAreMissedAtOnceAndFoundAgainWhenSwitchedOn)
{
    // This object is only a parent for Near and has nothing to do with SHELF_LAYER, which Middle
    // uses. It stands unturned at the origin, so Near stays at z = 2 after the re-parenting.
    engine::SceneObject& shelf = Object("Shelf", {0, 0, 0});
    nearBox->GetSceneObject().SetParent(&shelf);
    struct Case
    {
        const char* name;
        std::function<void(bool)> set;
    };
    const Case cases[] = {
        {"collider enabled", [&](bool _on) { nearBox->SetEnabled(_on); }},
        {"object active", [&](bool _on) { nearBox->GetSceneObject().SetActive(_on); }},
        {"parent active", [&](bool _on) { shelf.SetActive(_on); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.set(false);
        // No frame has run since the switch, so the query itself must notice it; Middle is then
        // the next box on the ray.
        EXPECT_EQ(physics.Raycast(FORWARD)->collider.Get(), middle);
        // Lets fixed steps run, to show that stepping does not bring the collider back.
        world.RunFrames(3);
        EXPECT_EQ(NamesOf(physics.RaycastAll(FORWARD)), (Names{"Middle", "Far"}));
        // The cases share the fixture's world, so each one has to restore Near before the next
        // begins.
        c.set(true);
        EXPECT_EQ(physics.Raycast(FORWARD)->collider.Get(), nearBox);
    }
}

TEST_F(PhysicsRaycastTest, TriggersAreHitUnlessQueriesAreToldToSkipThem)
{
    nearBox->SetIsTrigger(true);
    // Hitting triggers is the default; the test relies on it before changing the setting.
    EXPECT_TRUE(physics.QueriesHitTriggers());
    EXPECT_EQ(physics.Raycast(FORWARD)->collider.Get(), nearBox);

    // The setting belongs to the physics world and applies to both kinds of query, with no
    // argument at the call.
    physics.SetQueriesHitTriggers(false);
    EXPECT_EQ(physics.Raycast(FORWARD)->collider.Get(), middle);
    EXPECT_EQ(NamesOf(physics.RaycastAll(FORWARD)), (Names{"Middle", "Far"}));
}

TEST_F(PhysicsRaycastTest, ACompoundBodyReportsThePartStruckAndItsBody)
{
    engine::SceneObject& tray = Object("Tray", {0, 10, 0});
    auto& body = tray.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    // The position is set after parenting and is a world position, so the two boxes stand at x =
    // -1 and 1, level with the tray.
    auto& left = Object("Left", {-1, 10, 0}, &tray).AddComponent<engine::BoxCollider>();
    auto& right = Object("Right", {1, 10, 0}, &tray).AddComponent<engine::BoxCollider>();

    for (const auto& [x, expected] : {std::pair{-1.0f, &left}, std::pair{1.0f, &right}})
    {
        SCOPED_TRACE(x);
        const auto hit = physics.Raycast(engine::Ray({x, 20, 0}, {0, -1, 0}));
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider.Get(), expected);
        // The parts have no rigidbody of their own, so the hit names the one on their parent while
        // the collider names the part.
        EXPECT_EQ(hit->rigidbody.Get(), &body);
        // The top of each box is at 10 + 0.5, and 20 - 10.5 is 9.5.
        EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
    }
}

TEST(PhysicsRaycastShapes, EachShapeIsHitOnItsSurface)
{
    struct Case
    {
        const char* name;
        std::function<void(engine::SceneObject&)> build;
        engine::Ray ray;
        float expectedDistance;
        // Set per case because the shapes are not equally exact: the convex hull may be off by up
        // to 0.041, the plain box by only 0.0001.
        float tolerance;
    };
    const std::vector<Vector3> cube = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
                                       {0.5f, 0.5f, -0.5f},   {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
                                       {-0.5f, 0.5f, 0.5f},   {0.5f, 0.5f, 0.5f}};
    // Shapes sit at the origin and rays start 5 away. The capsule's height of 3 includes its caps,
    // so its top is at 1.5 and the distance 3.5; at y = 1 the side is still a full radius wide,
    // giving 4.5. The small box has a half size of 0.02, hence 4.98.
    const Case cases[] = {
        {"box side", [](engine::SceneObject& _o) { _o.AddComponent<engine::BoxCollider>(Vector3(4, 1, 1)); },
         engine::Ray({-5, 0, 0}, {1, 0, 0}), 3.0f, 1e-4f},
        {"small box keeps its size",
         [](engine::SceneObject& _o) { _o.AddComponent<engine::BoxCollider>(Vector3(0.04f, 0.04f, 0.04f)); },
         engine::Ray({0, 5, 0}, {0, -1, 0}), 4.98f, 5e-4f},
        {"sphere", [](engine::SceneObject& _o) { _o.AddComponent<engine::SphereCollider>(0.5f); },
         engine::Ray({0, 5, 0}, {0, -1, 0}), 4.5f, 1e-4f},
        {"sphere off centre",
         [](engine::SceneObject& _o) {
             // The offset lifts the top of the sphere to 1 + 0.5 = 1.5, one unit nearer to the
             // ray's start than in the centred case.
             _o.AddComponent<engine::SphereCollider>(0.5f).SetCenter({0, 1, 0});
         },
         engine::Ray({0, 5, 0}, {0, -1, 0}), 3.5f, 1e-4f},
        {"capsule cap", [](engine::SceneObject& _o) { _o.AddComponent<engine::CapsuleCollider>(0.5f, 3.0f); },
         engine::Ray({0, 5, 0}, {0, -1, 0}), 3.5f, 1e-4f},
        {"capsule side",
         [](engine::SceneObject& _o) { _o.AddComponent<engine::CapsuleCollider>(0.5f, 3.0f); },
         engine::Ray({-5, 1, 0}, {1, 0, 0}), 4.5f, 1e-4f},
        {"convex hull", [&](engine::SceneObject& _o) { _o.AddComponent<engine::MeshCollider>(cube); },
         engine::Ray({-5, 0.1f, 0.1f}, {1, 0, 0}), 4.5f, 0.041f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::World world;
        engine::SceneObject& object = world.ActiveScene().CreateObject("Shape");
        c.build(object);
        const auto hit = engine::PhysicsWorld::For(world).Raycast(c.ray);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->distance, c.expectedDistance, c.tolerance);
    }
}

TEST(PhysicsRaycastShapes, ShapesFollowTheirTransformsPoseAndScale)
{
    struct Case
    {
        const char* name;
        std::function<void(engine::SceneObject& _box, engine::SceneObject& _parent)> change;
        float expectedDistance;
    };
    const Case cases[] = {
        {"moved",
         [](engine::SceneObject& _box, engine::SceneObject&) {
             _box.GetTransform().SetPosition({0, 0, 3});
         },
         2.5f},
        {"turned 45 degrees",
         [](engine::SceneObject& _box, engine::SceneObject&) {
             // Turned by 45 degrees, the box shows an edge to the ray, half a diagonal from its
             // centre: 0.5 * 1.41421 = 0.70711.
             _box.GetTransform().SetEulerAngles({0, 45, 0});
         },
         5.0f - 0.70710678f},
        {"scaled",
         [](engine::SceneObject& _box, engine::SceneObject&) {
             _box.GetTransform().SetLocalScale({2, 2, 2});
         },
         4.0f},
        {"parent scaled",
         [](engine::SceneObject&, engine::SceneObject& _parent) {
             // The scale moves the centre to 15 and stretches the half depth to 1.5, so the face
             // is at 13.5.
             _parent.GetTransform().SetLocalScale({1, 1, 3});
         },
         15.0f - 1.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::World world;
        auto& physics = engine::PhysicsWorld::For(world);
        engine::SceneObject& parent = world.ActiveScene().CreateObject("Parent");
        engine::SceneObject& box = world.ActiveScene().CreateObject("Box", &parent);
        box.GetTransform().SetPosition({0, 0, 5});
        box.AddComponent<engine::BoxCollider>();
        // Confirms the unchanged pose first, so that the later distance can only come from the
        // change.
        ASSERT_NEAR(physics.Raycast(FORWARD)->distance, 4.5f, 1e-4f);

        c.change(box, parent);
        EXPECT_NEAR(physics.Raycast(FORWARD)->distance, c.expectedDistance, 1e-4f) << "before any step";
        world.RunFrames(3);
        // Asked again after some frames, because a physics step must not put the old pose back.
        EXPECT_NEAR(physics.Raycast(FORWARD)->distance, c.expectedDistance, 1e-4f);
    }
}

}  // namespace
