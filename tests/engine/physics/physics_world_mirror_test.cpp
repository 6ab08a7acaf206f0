// Rays only re-mirror what changed since the last query: every kind of change made between two
// queries, with no physics step in between, must still be seen by the second one.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "physics_test_helpers.h"

namespace
{

using engine::Vector3;

// Checks that a ray cast straight after a scene change already gives the new answer. One
// table-driven test builds the same small hierarchy in a fresh world for each case, prepares it,
// casts a ray, applies one change and casts the same ray again. Both answers go through a shared
// check of name, distance and attached body. The frames that run physics come before the first
// ray, so the second one has to pick up the change by itself. A second test repeats queries while
// a single box moves and no frame runs.
constexpr int HIDDEN_LAYER = 3;
// Clears bit 3 of the full mask, so an object put on HIDDEN_LAYER drops out of the rays that use
// it while the others stay visible.
constexpr std::uint32_t NOT_HIDDEN = engine::PhysicsWorld::ALL_LAYERS & ~(1u << HIDDEN_LAYER);
// Starts well clear of the origin, so a collider made there without any transform change is ahead of it.
const engine::Ray FORWARD({0, 0, -10}, {0, 0, 1});

// A unit box "Target" at z = 5 under a "Holder" at the origin, and an empty "Shelf" at z = 2.
struct Stage
{
    // The references last only as long as the case's world, and one to a destroyed object or
    // component must not be used after the frame that removes it.
    engine::World& world;
    engine::SceneObject& holder;
    engine::SceneObject& target;
    engine::BoxCollider& box;
    engine::SceneObject& shelf;
};

// With a null name the check returns early, so {nullptr} describes a miss completely and the other
// two fields are not read.
struct Expected
{
    const char* name;  // nullptr: nothing is hit
    float distance = 0.0f;
    bool hasBody = false;
};

// The answer before the change is checked too, so a set-up that already produced the final state
// fails instead of passing unnoticed.
struct Case
{
    const char* name;
    std::function<void(Stage&)> setUp;  // before the first query
    Expected before;
    std::function<void(Stage&)> change;  // between the queries
    Expected after;
};

// The ray starts at z = -10 and the near face of the box is at 5 - 0.5 = 4.5, which makes 14.5.
const Expected TARGET{"Target", 14.5f, false};

// Being kinematic, the body does not fall during the frames that run before the first query.
void KinematicBody(engine::SceneObject& _object)
{
    _object.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
}

void ExpectHit(const std::optional<engine::RaycastHit>& _hit, const Expected& _expected)
{
    if (_expected.name == nullptr)
    {
        // gtest evaluates the streamed text only when the check fails, which is exactly when there
        // is a hit to read.
        EXPECT_FALSE(_hit.has_value()) << "hit " << _hit->collider->GetSceneObject().Name();
        return;
    }
    // A fatal assertion leaves only this function: it protects the reads below from an empty
    // optional, but the calling test still goes on to its next step.
    ASSERT_TRUE(_hit.has_value()) << "expected " << _expected.name;
    EXPECT_EQ(_hit->collider->GetSceneObject().Name(), _expected.name);
    EXPECT_NEAR(_hit->distance, _expected.distance, 1e-4f);
    EXPECT_EQ(static_cast<bool>(_hit->rigidbody), _expected.hasBody);
}

TEST(PhysicsWorldMirror, TheNextRaySeesEveryChangeMadeSinceTheLastOne)
{
    const auto none = [](Stage&) {};
    // Distances are the near face's z plus 10. Re-parenting with the local pose kept puts the box
    // at 2 + 5 = 7, so its face is at 6.5 and the distance 16.5; a new unit box at the origin has
    // its face at -0.5, giving 9.5.
    const Case cases[] = {
        {"collider moved",
         none,
         TARGET,
         [](Stage& _s) {
             _s.target.GetTransform().SetPosition({0, 0, 3});
         },
         {"Target", 12.5f}},
        {"parent moved",
         none,
         TARGET,
         [](Stage& _s) {
             _s.holder.GetTransform().SetPosition({0, 0, -2});
         },
         {"Target", 12.5f}},
        {"parent turned away",
         none,
         TARGET,
         [](Stage& _s) {
             // A quarter turn about y swings the child from the z axis onto the x axis, 5 units to
             // the side, so the ray passes it.
             _s.holder.GetTransform().SetEulerAngles({0, 90, 0});
         },
         {nullptr}},
        {"re-parented keeping its local pose",
         none,
         TARGET,
         [](Stage& _s) { _s.target.SetParent(&_s.shelf, false); },
         {"Target", 16.5f}},
        {"scaled",
         none,
         TARGET,
         [](Stage& _s) {
             // The half depth grows from 0.5 to 1.5 around an unmoved centre: 5 - 1.5 + 10 = 13.5.
             _s.target.GetTransform().SetLocalScale({3, 3, 3});
         },
         {"Target", 13.5f}},
        {"parent scaled",
         none,
         TARGET,
         [](Stage& _s) {
             // The parent's scale acts on both the child's offset and its size: centre at 10, half
             // depth 1, near face at 9, distance 19.
             _s.holder.GetTransform().SetLocalScale({1, 1, 2});
         },
         {"Target", 19.0f}},
        {"resized",
         none,
         TARGET,
         [](Stage& _s) {
             _s.box.SetSize({3, 3, 3});
         },
         {"Target", 13.5f}},
        {"disabled", none, TARGET, [](Stage& _s) { _s.box.SetEnabled(false); }, {nullptr}},
        {"enabled",
         [](Stage& _s) { _s.box.SetEnabled(false); },
         {nullptr},
         [](Stage& _s) { _s.box.SetEnabled(true); },
         TARGET},
        {"object deactivated", none, TARGET, [](Stage& _s) { _s.target.SetActive(false); }, {nullptr}},
        {"parent deactivated", none, TARGET, [](Stage& _s) { _s.holder.SetActive(false); }, {nullptr}},
        {"parent activated",
         [](Stage& _s) { _s.holder.SetActive(false); },
         {nullptr},
         [](Stage& _s) { _s.holder.SetActive(true); },
         TARGET},
        {"layer changed out of the mask",
         none,
         TARGET,
         [](Stage& _s) { _s.target.SetLayer(HIDDEN_LAYER); },
         {nullptr}},
        {"layer changed into the mask",
         [](Stage& _s) { _s.target.SetLayer(HIDDEN_LAYER); },
         {nullptr},
         [](Stage& _s) { _s.target.SetLayer(0); },
         TARGET},
        {"body added", none, TARGET, [](Stage& _s) { KinematicBody(_s.target); }, {"Target", 14.5f, true}},
        {"body added on the parent",
         none,
         TARGET,
         [](Stage& _s) { KinematicBody(_s.holder); },
         {"Target", 14.5f, true}},
        {"body destroyed",
         [](Stage& _s) { KinematicBody(_s.target); },
         {"Target", 14.5f, true},
         [](Stage& _s)
         {
             _s.world.Destroy(*_s.target.GetComponent<engine::Rigidbody>());
             _s.world.RunFrames(1);  // destroys happen at the end of the frame, after its physics
         },
         TARGET},
        {"body's part moved under it",
         [](Stage& _s) { KinematicBody(_s.holder); },
         {"Target", 14.5f, true},
         [](Stage& _s) {
             // The holder carries the body and does not move; only the local offset of its part
             // changes, so the face goes to 6.5.
             _s.target.GetTransform().SetLocalPosition({0, 0, 7});
         },
         {"Target", 16.5f, true}},
        {"kinematic body moved by code",
         [](Stage& _s) { KinematicBody(_s.holder); },
         {"Target", 14.5f, true},
         [](Stage& _s) {
             _s.holder.GetTransform().SetPosition({0, 0, 1});
         },
         {"Target", 15.5f, true}},
        {"dynamic body moved by code",
         [](Stage& _s) { _s.target.AddComponent<engine::Rigidbody>().SetUseGravity(false); },
         {"Target", 14.5f, true},
         [](Stage& _s) {
             // Gravity is off in this case because the frames before the first query would
             // otherwise let the box drop.
             _s.target.GetTransform().SetPosition({0, 0, 0});
         },
         {"Target", 9.5f, true}},
        {"collider added where nothing ever moved",
         none,
         TARGET,
         [](Stage& _s)
         { _s.world.ActiveScene().CreateObject("Blocker").AddComponent<engine::BoxCollider>(); },
         {"Blocker", 9.5f}},
        {"collider destroyed",
         none,
         TARGET,
         [](Stage& _s)
         {
             _s.world.Destroy(_s.box);
             _s.world.RunFrames(1);
         },
         {nullptr}},
        {"object destroyed",
         none,
         TARGET,
         [](Stage& _s)
         {
             // Only the holder is destroyed; the miss shows that its child and the child's
             // collider go with it.
             _s.world.Destroy(_s.holder);
             _s.world.RunFrames(1);
         },
         {nullptr}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps changes such as destroyed objects from reaching the next
        // one.
        engine::World world;
        auto& physics = engine::PhysicsWorld::For(world);
        engine::Scene& scene = world.ActiveScene();
        engine::SceneObject& holder = scene.CreateObject("Holder");
        engine::SceneObject& target = scene.CreateObject("Target", &holder);
        target.GetTransform().SetLocalPosition({0, 0, 5});
        auto& box = target.AddComponent<engine::BoxCollider>();
        engine::SceneObject& shelf = scene.CreateObject("Shelf");
        shelf.GetTransform().SetPosition({0, 0, 2});
        Stage stage{world, holder, target, box, shelf};
        c.setUp(stage);
        world.RunFrames(2);  // one physics step, so the second query has only the change to find

        // This query takes in everything the set-up did, leaving only the case's change for the
        // next one.
        ExpectHit(physics.Raycast(FORWARD, engine::Mathf::INFINITY_VALUE, NOT_HIDDEN), c.before);
        c.change(stage);
        ExpectHit(physics.Raycast(FORWARD, engine::Mathf::INFINITY_VALUE, NOT_HIDDEN), c.after);
    }
}

// Several queries in one frame, with the scene changing between them and then not at all.
TEST(PhysicsWorldMirror, RepeatedQueriesAgreeAndFollowEachChange)
{
    engine::World world;
    auto& physics = engine::PhysicsWorld::For(world);
    engine::SceneObject& box = world.ActiveScene().CreateObject("Box");
    box.GetTransform().SetPosition({0, 0, 5});
    box.AddComponent<engine::BoxCollider>();
    // The box is placed at z = 5, 6 and 7, giving 14.5, 15.5 and 16.5. The second query of each
    // pair follows no change at all and must still give the same distance.
    for (int i = 0; i < 3; ++i)
    {
        const float z = 5.0f + static_cast<float>(i);
        box.GetTransform().SetPosition({0, 0, z});
        for (int repeat = 0; repeat < 2; ++repeat)
        {
            const auto hit = physics.Raycast(FORWARD);
            ASSERT_TRUE(hit.has_value());
            EXPECT_NEAR(hit->distance, z + 9.5f, 1e-4f) << "move " << i << ", query " << repeat;
        }
    }
}

}  // namespace
