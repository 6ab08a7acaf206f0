// Rigidbodies: fixed-step motion, the kinematic to dynamic switch, teleports, waking, and what
// colliders belong to.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/log_sinks.h"
#include "engine/math/quaternion.h"
#include "engine/physics/mesh_collider.h"
#include "physics_test_helpers.h"

namespace
{

using engine::Vector3;
using enginetest::PhysicsFixture;

// Runs bodies through whole frames of a fixed-step world and compares where they end up with
// values worked out in advance. Tests that need their own gravity, sleep state or creation order
// build a world per case; the others use the world of the shared fixture. Since 60 frames a second
// drive 50 steps a second, a frame may contain no step, and tests wait at least two frames when
// they need one. Component removal likewise takes a frame to show.
struct PhysicsRigidbodyTest : PhysicsFixture
{
};

// Bullet's semi-implicit Euler over n steps of dt: the drop is g * dt^2 * n(n+1)/2.
constexpr float STEP = 0.02f;
constexpr int STEPS_IN_ONE_SECOND = 50;
// Works out as 0.0004 * 50 * 51 / 2 = 0.51, so normal gravity gives a drop of 9.81 * 0.51 = 5.003.
// The continuous formula would give 4.905, too far off for the tolerance used below.
constexpr float FALL_FACTOR = STEP * STEP * STEPS_IN_ONE_SECOND * (STEPS_IN_ONE_SECOND + 1) / 2.0f;

TEST_F(PhysicsRigidbodyTest, BodiesMoveByExactlyOneStepOfTheFixedDeltaPerFixedStep)
{
    struct Case
    {
        const char* name;
        bool useGravity;
        Vector3 gravity;
        Vector3 velocity;
        Vector3 angularVelocity;  // radians per second
        bool active;
        Vector3 expectedOffset;
        float expectedYaw;  // degrees
    };
    // After one second a constant velocity equals the offset, so {2, 0, -1} appears in both
    // columns, and PI radians per second make 180 degrees.
    const Case cases[] = {
        {"default gravity",
         true,
         engine::PhysicsWorld::DEFAULT_GRAVITY,
         {},
         {},
         true,
         {0, -9.81f * FALL_FACTOR, 0},
         0},
        {"gravity set on the world", true, {0, -1, 0}, {}, {}, true, {0, -FALL_FACTOR, 0}, 0},
        {"gravity off keeps the velocity",
         false,
         engine::PhysicsWorld::DEFAULT_GRAVITY,
         {2, 0, -1},
         {},
         true,
         {2, 0, -1},
         0},
        {"spin turns the transform",
         false,
         engine::PhysicsWorld::DEFAULT_GRAVITY,
         {},
         {0, engine::Mathf::PI, 0},
         true,
         {},
         180},
        {"inactive object stays", true, engine::PhysicsWorld::DEFAULT_GRAVITY, {}, {}, false, {}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Gravity is a setting of the whole world, so each case gets a world of its own.
        engine::World caseWorld;
        auto& casePhysics = engine::PhysicsWorld::For(caseWorld);
        casePhysics.SetGravity(c.gravity);
        engine::SceneObject& object = caseWorld.ActiveScene().CreateObject("Ball");
        object.GetTransform().SetPosition({1, 10, 2});
        object.AddComponent<engine::SphereCollider>(0.5f);
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(c.useGravity);
        // Damping would slow the spin and leave it short of the expected 180 degrees.
        body.SetAngularDamping(0.0f);
        body.SetVelocity(c.velocity);
        body.SetAngularVelocity(c.angularVelocity);
        // Comes last, so the inactive case has a fully set up body that would fall if it were
        // simulated.
        object.SetActive(c.active);

        caseWorld.RunFrames(60);  // one second: 50 fixed steps

        const Vector3 offset = object.GetTransform().Position() - Vector3(1, 10, 2);
        EXPECT_NEAR(offset.x, c.expectedOffset.x, 1e-3f);
        EXPECT_NEAR(offset.y, c.expectedOffset.y, 1e-3f);
        EXPECT_NEAR(offset.z, c.expectedOffset.z, 1e-3f);
        // Compares whole rotations, since a half turn could be read back as either 180 or -180
        // degrees.
        EXPECT_LT(engine::Quaternion::Angle(object.GetTransform().Rotation(),
                                            engine::Quaternion::Euler(0, c.expectedYaw, 0)),
                  0.1f);
    }
}

TEST_F(PhysicsRigidbodyTest, KinematicBodyFollowsItsTransformThenFallsOntoAStaticBoxWhenMadeDynamic)
{
    Box("Floor", {0, 0, 0}, {10, 1, 10});  // top at y = 0.5
    engine::Rigidbody& fruit = Ball("Fruit", {0, 3, 0}, 0.5f, true);

    // Dragged sideways while kinematic: it goes where it is put and does not fall.
    for (int frame = 0; frame < 30; ++frame)
    {
        // The last frame index is 29, so the drag ends at x = 0.05 * 29 = 1.45, where the ball is
        // later expected to land.
        fruit.GetTransform().SetPosition({0.05f * static_cast<float>(frame), 3, 0});
        world.Frame();
    }
    // An exact comparison is right here: the simulation must leave the height set by code
    // untouched.
    EXPECT_EQ(Y(fruit), 3.0f);
    // Moving 0.05 per frame is 3 units a second on average; the lower bound leaves room for steps
    // and frames not lining up.
    EXPECT_GT(fruit.Velocity().x, 2.0f) << "a kinematic body reports how fast it was dragged";

    fruit.SetIsKinematic(false);
    // If the drag speed were kept, the ball would fly off sideways instead of dropping at x =
    // 1.45.
    EXPECT_EQ(fruit.Velocity(), Vector3::Zero()) << "released from rest";
    // The fall of 2 units takes about 0.64 s, so two seconds leave plenty of time to settle.
    world.RunFrames(120);

    // The floor's top at 0.5 plus the ball's radius of 0.5 puts the resting centre at 1.0.
    EXPECT_NEAR(Y(fruit), 1.0f, 0.02f) << "resting on the box, not stuck in the air or fallen through";
    EXPECT_NEAR(fruit.GetTransform().Position().x, 1.45f, 0.02f)
        << "fell straight down from where it was let go";
    EXPECT_LT(fruit.Velocity().Magnitude(), 0.05f);

    // And back: kinematic again, it stays where the drag puts it.
    fruit.SetIsKinematic(true);
    fruit.GetTransform().SetPosition({0, 4, 0});
    // Half a second of free fall would cost more than a unit of height, so an unchanged y shows
    // that gravity no longer acts.
    world.RunFrames(30);
    EXPECT_EQ(Y(fruit), 4.0f);
}

TEST_F(PhysicsRigidbodyTest, MovingADynamicBodysTransformTeleportsIt)
{
    engine::Rigidbody& ball = Ball("Ball", {0, 20, 0});
    world.RunFrames(12);  // 10 steps of falling
    const float speed = ball.Velocity().y;
    // Ten steps give about -9.81 * 0.2 = -1.96; the check makes sure there is a real speed for the
    // teleport to keep.
    ASSERT_LT(speed, -1.0f);

    ball.GetTransform().SetPosition({3, 30, 0});
    // At about 2 units a second a step lowers the ball by some 0.04, which is why the height must
    // lie between 29.5 and 30.
    world.RunFrames(2);  // at least one fixed step

    const Vector3 position = ball.GetTransform().Position();
    EXPECT_EQ(position.x, 3.0f);
    EXPECT_LT(position.y, 30.0f) << "keeps falling from the new place";
    EXPECT_GT(position.y, 29.5f);
    // The velocity must be more negative than before: it was kept through the move, and gravity
    // has added to it since.
    EXPECT_LT(ball.Velocity().y, speed) << "the teleport keeps its velocity";
}

TEST_F(PhysicsRigidbodyTest, ChangesWakeASleepingBody)
{
    struct Case
    {
        const char* name;
        std::function<void(engine::Rigidbody&)> poke;
    };
    const Case cases[] = {
        {"teleport",
         [](engine::Rigidbody& _body) {
             // Only the transform is touched, so the physics side has to notice the move and wake
             // the body by itself.
             _body.GetTransform().SetPosition({0, 4, 0});
         }},
        {"velocity",
         [](engine::Rigidbody& _body) {
             _body.SetVelocity({0, 5, 0});
         }},
        {"impulse",
         [](engine::Rigidbody& _body) {
             _body.AddImpulse({0, 5, 0});
         }},
        {"force",
         [](engine::Rigidbody& _body) {
             // A force acts for a single step, so 2000 over 0.02 s amounts to an impulse of 40.
             _body.AddForce({0, 2000, 0});
         }},
        {"gravity",
         [](engine::Rigidbody& _body) {
             // The change is made on the world and not on the body, so the world must wake its
             // sleeping bodies. Upward gravity then lifts the ball about 0.5 in 20 frames.
             engine::PhysicsWorld::For(_body.GetWorld()).SetGravity({0, 9.81f, 0});
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::World caseWorld;
        engine::SceneObject& floor = caseWorld.ActiveScene().CreateObject("Floor");
        floor.AddComponent<engine::BoxCollider>(Vector3(10, 1, 10));
        engine::SceneObject& object = caseWorld.ActiveScene().CreateObject("Ball");
        // Placed exactly at its resting height, 0.5 for the floor's top plus 0.5 for the radius,
        // so it can fall asleep without dropping first.
        object.GetTransform().SetPosition({0, 1, 0});
        object.AddComponent<engine::SphereCollider>(0.5f);
        auto& body = object.AddComponent<engine::Rigidbody>();
        caseWorld.RunFrames(240);
        ASSERT_TRUE(body.IsSleeping()) << "resting bodies fall asleep by themselves";

        c.poke(body);
        // Keeps the peak and not the last height, so a ball that is already coming down again
        // still counts.
        float highest = Y(body);
        for (int frame = 0; frame < 20; ++frame)
        {
            caseWorld.Frame();
            highest = std::max(highest, Y(body));
        }
        // A body left asleep would stay at 1.0, so passing 1.2 shows that it was simulated again.
        EXPECT_GT(highest, 1.2f);
    }
}

TEST_F(PhysicsRigidbodyTest, ForcesLastOneStepAndImpulsesActAtOnceBothScaledByMass)
{
    engine::Rigidbody& ball = Ball("Ball", {0, 0, 0});
    ball.SetUseGravity(false);
    ball.SetMass(2.0f);

    ball.AddImpulse({4, 0, 0});
    // Read before any frame runs: an impulse of 4 on a mass of 2 changes the velocity by 2
    // straight away.
    EXPECT_NEAR(ball.Velocity().x, 2.0f, 1e-5f);

    ball.AddForce({0, 10, 0});  // 10 N on 2 kg for one 0.02 s step: +0.1 m/s
    world.RunFrames(2);         // the first fixed step
    EXPECT_NEAR(ball.Velocity().y, 0.1f, 1e-5f);
    world.RunFrames(10);
    // With gravity off and nothing applied since, a force that lingered would add another 0.1 at
    // each further step.
    EXPECT_NEAR(ball.Velocity().y, 0.1f, 1e-5f) << "the force is used up by its step";
}

TEST_F(PhysicsRigidbodyTest, CollidersBelongToTheNearestRigidbodyAboveThemOrAreStatic)
{
    engine::SceneObject& crate = Object("Crate", {0, 5, 0});
    crate.AddComponent<engine::BoxCollider>();
    // The lid is a child of the crate but its position is given in world space, one unit above the
    // crate's centre.
    engine::SceneObject& lid = Object("Lid", {0, 6, 0}, &crate);
    lid.AddComponent<engine::BoxCollider>(Vector3(1, 0.2f, 1));
    world.RunFrames(30);
    EXPECT_EQ(Y(lid), 6.0f) << "no rigidbody: static";

    auto& body = crate.AddComponent<engine::Rigidbody>();
    world.RunFrames(30);
    // Half a second is 25 steps, a drop of 9.81 * 0.0004 * 25 * 26 / 2 = 1.28, from 5 to about
    // 3.72.
    EXPECT_LT(Y(crate), 4.0f) << "now a body";
    EXPECT_NEAR(Y(lid) - Y(crate), 1.0f, 1e-4f) << "the child collider is part of the same compound";
    // The rigidbody is on the parent, so the lid's collider must find it by looking upwards.
    EXPECT_EQ(lid.GetComponent<engine::BoxCollider>()->AttachedRigidbody(), &body);

    world.Destroy(body);
    // Destruction takes effect at the end of a frame, so the height to compare with is read only
    // after this one.
    world.Frame();
    const float settled = Y(crate);
    world.RunFrames(30);
    EXPECT_EQ(Y(crate), settled) << "static again once the rigidbody is gone";
    const auto hit = physics.Raycast(engine::Ray({0, 20, 0}, {0, -1, 0}));
    ASSERT_TRUE(hit.has_value());
    // The lid's top is 1.1 above the crate's centre and the crate's own top only 0.5, so a ray
    // from above meets the lid first.
    EXPECT_EQ(hit->collider.Get(), lid.GetComponent<engine::Collider>());
    EXPECT_FALSE(hit->rigidbody);
}

TEST_F(PhysicsRigidbodyTest, RefusedSettingsSayWhy)
{
    engine::Rigidbody& ball = Ball("Fruit", {0, 0, 0});
    {
        // Each block has its own capture, so a message logged by an earlier block cannot satisfy a
        // later check.
        engine::ScopedLogCapture capture;
        ball.SetMass(0.0f);
        EXPECT_TRUE(capture->Contains("Rigidbody Fruit: mass must be above zero, got 0.000000"));
        EXPECT_EQ(ball.Mass(), engine::Rigidbody::DEFAULT_MASS);
    }
    {
        engine::ScopedLogCapture capture;
        auto& second = ball.GetSceneObject().AddComponent<engine::Rigidbody>();
        EXPECT_TRUE(capture->Contains("Rigidbody on Fruit: the object already has one; this one is ignored"));
        // The refused component still exists and can be called, but it must neither take a
        // velocity nor pass it on to the first body.
        second.SetVelocity({0, 100, 0});
        EXPECT_EQ(second.Velocity(), Vector3::Zero());
        EXPECT_EQ(ball.Velocity(), Vector3::Zero());
    }
    {
        engine::ScopedLogCapture capture;
        physics.SetLayerCollision(32, 0, false);
        EXPECT_TRUE(capture->Contains("SetLayerCollision: layers must be 0..31, got 32 and 0"));
        // The valid pair 31 and 0 must still collide after the refused call.
        EXPECT_TRUE(physics.GetLayerCollision(31, 0));
    }
    {
        engine::ScopedLogCapture capture;
        engine::SceneObject& hull = Object("Hull", {0, 0, 5});
        auto& mesh = hull.AddComponent<engine::MeshCollider>();
        EXPECT_TRUE(capture->Contains("MeshCollider on Hull has no points; it takes no part in physics"));
        const engine::Ray ray({0, 0, 10}, {0, 0, -1});
        // The ray from z = 10 passes the empty hull at z = 5 and strikes the ball. No frame has
        // run in this test, so the ball is still at the origin.
        EXPECT_EQ(physics.Raycast(ray)->collider.Get(),
                  ball.GetSceneObject().GetComponent<engine::Collider>());
        // The four points form a solid whose tip reaches z = 6, in front of the ball, and it must
        // count without a frame in between.
        mesh.SetPoints({{-1, -1, -1}, {1, -1, -1}, {0, 1, -1}, {0, 0, 1}});
        EXPECT_EQ(physics.Raycast(ray)->collider.Get(), &mesh) << "points given later make it take part";
    }
}

}  // namespace

TEST_F(PhysicsRigidbodyTest, SphereComesToRestOnATurnedBoxWhicheverWasMadeFirst)
{
    // The pair's order inside the physics world follows creation order; the contact must push the
    // sphere out of the box either way.
    for (const bool ballFirst : {true, false})
    {
        SCOPED_TRACE(ballFirst ? "ball first" : "box first");
        engine::World caseWorld;
        engine::Scene& scene = caseWorld.ActiveScene();
        // The return type is spelled out because a lambda would otherwise return the object by
        // value and not a reference to the one in the scene.
        auto makeBall = [&scene]() -> engine::SceneObject&
        {
            engine::SceneObject& ball = scene.CreateObject("Ball");
            ball.GetTransform().SetPosition({0, 3, 0});
            ball.AddComponent<engine::SphereCollider>(0.5f);
            ball.AddComponent<engine::Rigidbody>();
            return ball;
        };
        auto makeFloor = [&scene]
        {
            engine::SceneObject& floor = scene.CreateObject("Floor");
            // A turn about y leaves the top level at 0.5 and the ball still well inside the
            // floor's edges.
            floor.GetTransform().SetRotation(engine::Quaternion::Euler(0, 40, 0));
            floor.AddComponent<engine::BoxCollider>(Vector3(10, 1, 10));  // top at y = 0.5
        };
        engine::SceneObject* ball = nullptr;
        if (ballFirst)
        {
            // The pointer is taken before the floor is created, so it relies on objects staying in
            // place while the scene grows.
            ball = &makeBall();
            makeFloor();
        }
        else
        {
            makeFloor();
            ball = &makeBall();
        }
        caseWorld.RunFrames(180);
        // The resting centre is 0.5 + 0.5 = 1.0; a contact pushing the wrong way would leave the
        // ball lower, inside or under the box.
        EXPECT_NEAR(Y(*ball), 1.0f, 0.02f) << "resting on the top, neither sunk in nor pushed through";
    }
}
