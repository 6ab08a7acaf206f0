// Trigger events: when they come, who receives them, and what happens when a side leaves.
#include <gtest/gtest.h>

#include <functional>

#include "physics_test_helpers.h"

namespace
{

using engine::Vector3;
using enginetest::Entries;
using enginetest::TriggerLog;

// The base fixture supplies the world, the physics handle and the Box, Ball, Object and Y helpers
// used below. Tests that loop over a case table build a separate engine::World per case instead,
// so one case cannot leave colliders or log entries behind for the next.
struct PhysicsTriggerTest : enginetest::PhysicsFixture
{
    // Attaches the log to the object that owns the given component, so a collider and a rigidbody
    // can be passed alike and the log ends up beside them.
    TriggerLog& Log(engine::Component& _component)
    {
        return _component.GetSceneObject().AddComponent<TriggerLog>();
    }
};

// Drags the sphere from x = -3.02 to 2.98 in steps of 0.05. Contact lasts while the centres are
// within 0.5 (half the box) plus 0.25 (the radius). Around the entry the positions are -0.77 then
// -0.72, around the exit 0.73 then 0.78, so both boundaries fall between two frames.
TEST_F(PhysicsTriggerTest, DraggedKinematicSphereEntersAndLeavesATriggerBoxOnce)
{
    TriggerLog& pot = Log(Box("Pot", {0, 0, 0}, Vector3::One(), true));
    engine::Rigidbody& fruit = Ball("Fruit", {-3.02f, 0, 0}, 0.25f, true);
    TriggerLog& fruitLog = Log(fruit);

    // Offset so that no step finds the two exactly touching.
    for (int frame = 0; frame <= 120; ++frame)
    {
        fruit.GetTransform().SetPosition({-3.02f + 0.05f * static_cast<float>(frame), 0, 0});
        // One frame runs for each position, so physics meets the sphere inside the box on many
        // steps rather than seeing it jump across.
        world.Frame();
    }

    // The complete lists are compared, so an enter repeated while the sphere is still inside would
    // fail here as well.
    EXPECT_EQ(pot.entries, (Entries{"enter Fruit", "exit Fruit"}));
    EXPECT_EQ(fruitLog.entries, (Entries{"enter Pot", "exit Pot"}));
    // The sphere touches the box while its centre is within 0.75 of the box's centre; a fixed step
    // comes at least every 0.1 of travel here.
    ASSERT_EQ(pot.enterX.size(), 1u);
    ASSERT_EQ(pot.exitX.size(), 1u);
    // The first frame in contact has the sphere at -0.72. If the fixed step falls one frame later
    // it sees -0.67, which is still inside this window.
    EXPECT_GT(pot.enterX[0], -0.75f);
    EXPECT_LT(pot.enterX[0], -0.65f);
    // By the same reasoning the exit is seen at 0.78, or at 0.83 when the step comes a frame
    // later.
    EXPECT_GT(pot.exitX[0], 0.75f);
    EXPECT_LT(pot.exitX[0], 0.85f);
}

// One trigger flag on either collider is enough for both objects to hear about the overlap, and
// two flags still give one event per side. Without a flag the kinematic sphere inside the static
// box reports nothing.
TEST_F(PhysicsTriggerTest, EitherSideBeingATriggerReportsToBoth)
{
    struct Case
    {
        const char* name;
        bool potIsTrigger;
        bool fruitIsTrigger;
        Entries expectedPot;
        Entries expectedFruit;
    };
    const Case cases[] = {
        {"trigger pot", true, false, {"enter Fruit"}, {"enter Pot"}},
        {"trigger fruit on a static box", false, true, {"enter Fruit"}, {"enter Pot"}},
        {"both triggers", true, true, {"enter Fruit"}, {"enter Pot"}},
        {"no trigger", false, false, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::World caseWorld;
        engine::SceneObject& potObject = caseWorld.ActiveScene().CreateObject("Pot");
        potObject.AddComponent<engine::BoxCollider>().SetIsTrigger(c.potIsTrigger);
        auto& potLog = potObject.AddComponent<TriggerLog>();
        engine::SceneObject& fruitObject = caseWorld.ActiveScene().CreateObject("Fruit");
        // The fruit starts three units above the pot and gets a few frames there, so the overlap
        // under test begins with the later move and not with the creation of the objects.
        fruitObject.GetTransform().SetPosition({0, 3, 0});
        fruitObject.AddComponent<engine::SphereCollider>(0.25f).SetIsTrigger(c.fruitIsTrigger);
        fruitObject.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        auto& fruitLog = fruitObject.AddComponent<TriggerLog>();
        caseWorld.RunFrames(3);

        fruitObject.GetTransform().SetPosition({0, 0, 0});
        caseWorld.RunFrames(3);
        EXPECT_EQ(potLog.entries, c.expectedPot);
        EXPECT_EQ(fruitLog.entries, c.expectedFruit);
    }
}

// The collider sits on a child while the rigidbody sits on its parent, which separates the two
// places an event can be delivered to. Both the child's log and the parent's enabled log must hear
// the same enter.
TEST_F(PhysicsTriggerTest, EventsGoToEnabledBehavioursOnTheColliderAndOnItsRigidbodyObject)
{
    TriggerLog& pot = Log(Box("Pot", {0, 0, 0}, Vector3::One(), true));
    engine::SceneObject& fruit = Object("Fruit", {-3, 0, 0});
    fruit.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    auto& fruitLog = fruit.AddComponent<TriggerLog>();
    auto& muted = fruit.AddComponent<TriggerLog>();
    // This is a second log on the same object as fruitLog, so the test shows that delivery depends
    // on the single behaviour being enabled, not on the object as a whole.
    muted.SetEnabled(false);
    // The position is a world position even though a parent is given. If it were an offset from
    // the fruit, the skin would stand at -3 after the move below and could not reach the pot.
    engine::SceneObject& skin = Object("Skin", {-3, 0, 0}, &fruit);
    skin.AddComponent<engine::SphereCollider>(0.25f);
    auto& skinLog = skin.AddComponent<TriggerLog>();
    world.RunFrames(3);

    fruit.GetTransform().SetPosition({0, 0, 0});
    world.RunFrames(3);
    EXPECT_EQ(pot.entries, (Entries{"enter Skin"})) << "the other side is the collider, not its body";
    EXPECT_EQ(fruitLog.entries, (Entries{"enter Pot"}));
    EXPECT_EQ(skinLog.entries, (Entries{"enter Pot"}));
    EXPECT_TRUE(muted.entries.empty());
}

// Two spheres hang under one kinematic body, two units to either side of it. The pot at x = 2
// first holds Right; moving the tray to x = 4 carries Right to 6 and Left to 2, so the overlapping
// part changes while the body stays the same.
TEST_F(PhysicsTriggerTest, ACompoundBodyReportsOnlyThePartThatOverlaps)
{
    TriggerLog& pot = Log(Box("Pot", {2, 0, 0}, Vector3::One(), true));
    engine::SceneObject& tray = Object("Tray", {0, 0, 0});
    tray.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    Object("Left", {-2, 0, 0}, &tray).AddComponent<engine::SphereCollider>(0.25f);
    Object("Right", {2, 0, 0}, &tray).AddComponent<engine::SphereCollider>(0.25f);
    world.RunFrames(3);
    EXPECT_EQ(pot.entries, (Entries{"enter Right"}));

    tray.GetTransform().SetPosition({4, 0, 0});  // Left now sits in the pot
    world.RunFrames(3);
    // Both changes come from the same move, and the expected list fixes their order: the exit of
    // the old pair is delivered before the enter of the new one.
    EXPECT_EQ(pot.entries, (Entries{"enter Right", "exit Right", "enter Left"}));
}

// The ball is placed at the centre of the pot, so the empty log cannot be explained by distance.
// It is the absence of a rigidbody on both sides that keeps the pair out of the overlap count too.
TEST_F(PhysicsTriggerTest, TwoStaticCollidersNeverTrigger)
{
    TriggerLog& pot = Log(Box("Pot", {0, 0, 0}, Vector3::One(), true));
    engine::SceneObject& ball = Object("Ball", {0, 0, 0});
    ball.AddComponent<engine::SphereCollider>(0.25f);
    world.RunFrames(10);
    EXPECT_TRUE(pot.entries.empty());
    EXPECT_EQ(physics.TriggerOverlapCount(), 0u);

    // The rigidbody is added to an object whose collider already exists and already overlaps. That
    // collider has to be taken up as part of the new body for the enter to arrive without any
    // movement.
    ball.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    world.RunFrames(2);
    EXPECT_EQ(pot.entries, (Entries{"enter Ball"})) << "a kinematic rigidbody is enough";
}

// Runs five ways of taking a collider out of an ongoing overlap and checks that the pot gets one
// exit, that physics forgets the pair, and that a collider which returns in place counts as a new
// enter.
TEST_F(PhysicsTriggerTest, LeavingWhileOverlappingDeliversTheExitAtOnce)
{
    struct Case
    {
        const char* name;
        // Receives the collider rather than its object, because the cases act on different levels:
        // the component, its object, or the object's parent.
        std::function<void(engine::Collider&)> leave;
        std::function<void(engine::Collider&)> comeBack;  // none when the collider is gone for good
    };
    const Case cases[] = {
        {"collider disabled", [](engine::Collider& _c) { _c.SetEnabled(false); },
         [](engine::Collider& _c) { _c.SetEnabled(true); }},
        {"object deactivated", [](engine::Collider& _c) { _c.GetSceneObject().SetActive(false); },
         [](engine::Collider& _c) { _c.GetSceneObject().SetActive(true); }},
        {"parent deactivated", [](engine::Collider& _c) { _c.GetSceneObject().Parent()->SetActive(false); },
         [](engine::Collider& _c) { _c.GetSceneObject().Parent()->SetActive(true); }},
        {"object destroyed", [](engine::Collider& _c) { _c.GetSceneObject().Destroy(); }, nullptr},
        {"collider destroyed", [](engine::Collider& _c) { _c.GetWorld().Destroy(_c); }, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::World caseWorld;
        auto& casePhysics = engine::PhysicsWorld::For(caseWorld);
        engine::SceneObject& potObject = caseWorld.ActiveScene().CreateObject("Pot");
        potObject.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
        auto& pot = potObject.AddComponent<TriggerLog>();
        // The fruit is created under Hand so that the parent case has something to deactivate. In
        // the other cases the parent plays no part.
        engine::SceneObject& hand = caseWorld.ActiveScene().CreateObject("Hand");
        engine::SceneObject& fruit = caseWorld.ActiveScene().CreateObject("Fruit", &hand);
        auto& collider = fruit.AddComponent<engine::SphereCollider>(0.25f);
        fruit.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        caseWorld.RunFrames(3);
        ASSERT_EQ(pot.entries, (Entries{"enter Fruit"}));

        c.leave(collider);
        // A null comeBack also marks the two destroy cases, whose exit is not expected until the
        // frame has ended. Disabling and deactivating must have delivered it by the time leave
        // returns.
        if (c.comeBack)
        {
            EXPECT_EQ(pot.entries, (Entries{"enter Fruit", "exit Fruit"})) << "from inside the call";
        }
        caseWorld.Frame();  // destroys wait for the end of the frame
        EXPECT_EQ(pot.entries, (Entries{"enter Fruit", "exit Fruit"}));
        EXPECT_EQ(casePhysics.TriggerOverlapCount(), 0u);
        caseWorld.RunFrames(5);
        EXPECT_EQ(pot.entries.size(), 2u) << "nothing more about a collider that left";
        // The ray drops from y = 5 through the centre of the pot, where the fruit was. One hit on
        // the pot shows that the fruit's shape is gone from queries, and that this query does
        // report triggers.
        const auto hits = casePhysics.RaycastAll(engine::Ray({0, 5, 0}, {0, -1, 0}));
        ASSERT_EQ(hits.size(), 1u) << "rays no longer find the fruit";
        EXPECT_EQ(hits[0].collider->GetSceneObject().Name(), "Pot");

        if (c.comeBack)
        {
            // The reference is used again only in the cases where the collider was switched off.
            // After a destroy it would no longer refer to a live component, which is why those
            // cases carry no comeBack.
            c.comeBack(collider);
            caseWorld.RunFrames(2);
            EXPECT_EQ(pot.entries, (Entries{"enter Fruit", "exit Fruit", "enter Fruit"}));
        }
    }
}

// A resting pair produces no movement to react to, so this checks that the overlap is kept over
// many steps and is still dropped as soon as one side is moved, even if the side that moved has no
// rigidbody and the other is asleep.
TEST_F(PhysicsTriggerTest, OverlapsHoldWhileBothSidesRestAndEndWhenEitherMoves)
{
    struct Case
    {
        const char* name;
        bool kinematic;  // a dynamic fruit falls into the pot; a kinematic one is left standing in it
        bool movePot;    // else the fruit is moved
    };
    const Case cases[] = {
        {"sleeping fruit, pot moved", false, true},
        {"sleeping fruit, fruit moved", false, false},
        {"still kinematic fruit, pot moved", true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::World caseWorld;
        auto& casePhysics = engine::PhysicsWorld::For(caseWorld);
        engine::SceneObject& floor = caseWorld.ActiveScene().CreateObject("Floor");
        floor.AddComponent<engine::BoxCollider>(Vector3(10, 1, 10));
        engine::SceneObject& potObject = caseWorld.ActiveScene().CreateObject("Pot");
        // The floor's top is at y = 0.5 and the pot spans 0.5 to 2.5, so a sphere of radius 0.25
        // lying on the floor has its centre at 0.75, well inside the pot. A dynamic fruit dropped
        // from 5 enters from above.
        potObject.GetTransform().SetPosition({0, 1.5f, 0});
        potObject.AddComponent<engine::BoxCollider>(Vector3(2, 2, 2)).SetIsTrigger(true);
        auto& pot = potObject.AddComponent<TriggerLog>();
        engine::SceneObject& fruitObject = caseWorld.ActiveScene().CreateObject("Fruit");
        fruitObject.GetTransform().SetPosition({0, c.kinematic ? 1.5f : 5.0f, 0});
        fruitObject.AddComponent<engine::SphereCollider>(0.25f);
        auto& fruit = fruitObject.AddComponent<engine::Rigidbody>();
        fruit.SetIsKinematic(c.kinematic);

        caseWorld.RunFrames(300);
        if (!c.kinematic)
        {
            // The case is only meaningful if the body has really gone to sleep, so the test stops
            // here if 300 frames were not enough.
            ASSERT_TRUE(fruit.IsSleeping());
        }
        EXPECT_EQ(pot.entries, (Entries{"enter Fruit"})) << "no exit while resting inside";
        EXPECT_EQ(casePhysics.TriggerOverlapCount(), 1u);

        engine::Transform& moved = c.movePot ? potObject.GetTransform() : fruitObject.GetTransform();
        const Vector3 home = moved.Position();
        // Contact along x ends at 1 + 0.25 = 1.25, so a shift of 5 clears it whichever side is
        // moved. Home is read beforehand because a fallen fruit's resting place is not a fixed
        // constant.
        moved.SetPosition(home + Vector3(5, 0, 0));
        caseWorld.RunFrames(3);
        EXPECT_EQ(pot.entries, (Entries{"enter Fruit", "exit Fruit"}));
        moved.SetPosition(home);
        caseWorld.RunFrames(3);
        EXPECT_EQ(pot.entries, (Entries{"enter Fruit", "exit Fruit", "enter Fruit"}));
    }
}

// One matrix entry governs both solid contact and trigger events. With the layers kept apart the
// fruit neither enters the pot nor lands on the floor.
TEST_F(PhysicsTriggerTest, TheLayerMatrixDecidesWhatTouchesAndTriggers)
{
    constexpr int FRUIT = 8;
    constexpr int KITCHEN = 9;
    struct Case
    {
        const char* name;
        bool collide;
        Entries expectedPot;
        bool restsOnFloor;
    };
    const Case cases[] = {
        {"default: everything collides", true, {"enter Fruit"}, true},
        {"fruit and kitchen kept apart", false, {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::World caseWorld;
        auto& casePhysics = engine::PhysicsWorld::For(caseWorld);
        casePhysics.SetLayerCollision(FRUIT, KITCHEN, c.collide);
        // Read back with the arguments swapped, since the setting belongs to the pair and not to
        // an order.
        EXPECT_EQ(casePhysics.GetLayerCollision(KITCHEN, FRUIT), c.collide);
        engine::SceneObject& floor = caseWorld.ActiveScene().CreateObject("Floor");
        floor.SetLayer(KITCHEN);
        floor.AddComponent<engine::BoxCollider>(Vector3(10, 1, 10));
        engine::SceneObject& potObject = caseWorld.ActiveScene().CreateObject("Pot");
        potObject.SetLayer(KITCHEN);
        potObject.GetTransform().SetPosition({0, 3, 0});
        potObject.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
        auto& pot = potObject.AddComponent<TriggerLog>();
        engine::SceneObject& fruit = caseWorld.ActiveScene().CreateObject("Fruit");
        fruit.SetLayer(FRUIT);
        // The fruit starts inside the pot and falls out of it, because a trigger does not hold it
        // up. On the floor its centre settles near 0.5 + 0.5 = 1.
        fruit.GetTransform().SetPosition({0, 3, 0});
        fruit.AddComponent<engine::SphereCollider>(0.5f);
        fruit.AddComponent<engine::Rigidbody>();

        caseWorld.RunFrames(120);
        // Only the first entry is compared: in the colliding case the fruit drops out of the pot
        // on its way down, so an exit may follow the enter.
        EXPECT_EQ(pot.entries.empty() ? Entries{} : Entries{pot.entries.front()}, c.expectedPot);
        EXPECT_EQ(fruit.GetTransform().Position().y > 0.9f, c.restsOnFloor);
    }
}

// The pair 3 and 4 is switched off from the start, but the ball is not on layer 3 yet and so rests
// on the floor. Changing its layer alone, with no new collider or move, must be enough to let it
// fall.
TEST_F(PhysicsTriggerTest, ALayerChangeTakesEffectAtTheNextStep)
{
    physics.SetLayerCollision(3, 4, false);
    engine::BoxCollider& floor = Box("Floor", {0, 0, 0}, {10, 1, 10});
    floor.GetSceneObject().SetLayer(4);
    engine::Rigidbody& ball = Ball("Ball", {0, 1, 0});
    world.RunFrames(60);
    EXPECT_NEAR(Y(ball), 1.0f, 0.02f);

    ball.GetSceneObject().SetLayer(3);
    world.RunFrames(60);
    // The floor's underside is at -0.5, so a centre below -1 means the ball has passed right
    // through.
    EXPECT_LT(Y(ball), -1.0f) << "falls through once its layer no longer touches the floor's";
}

}  // namespace

// Holds a sphere of radius 0.25 at points given in the frame of a box turned by 30 degrees, so the
// expected answers depend on the true shape and not on axis-aligned bounds.
TEST_F(PhysicsTriggerTest, SphereHeldAgainstATurnedTriggerBoxOverlapsOnlyWhereItTouches)
{
    struct Case
    {
        const char* name;
        Vector3 local;  // the sphere's centre in the box's own frame; the box is 2 x 1 x 2
        bool overlaps;
    };
    // Half the box is 1 x 0.5 x 1, so contact through a side face ends at 1.25: 1.2 touches and
    // 1.3 does not. At the corner both offsets are 0.2, a distance of about 0.28, which misses
    // although each axis alone is within 1.25. Above the top the limit is 0.75, so 0.8 misses.
    const Case cases[] = {
        {"centre deep inside", {0.2f, 0.1f, -0.3f}, true},
        {"centre inside, reaching out", {0.9f, 0.0f, 0.0f}, true},
        {"outside, skin past the face", {1.2f, 0.0f, 0.0f}, true},
        {"outside the face", {1.3f, 0.0f, 0.0f}, false},
        {"off a corner, inside the unturned bounds", {1.2f, 0.0f, 1.2f}, false},
        {"above the top", {0.0f, 0.8f, 0.0f}, false},
    };
    const engine::Quaternion turn = engine::Quaternion::Euler(0, 30, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::World caseWorld;
        engine::SceneObject& pot = caseWorld.ActiveScene().CreateObject("Pot");
        pot.GetTransform().SetPosition({1, 2, 3});
        pot.GetTransform().SetRotation(turn);
        pot.AddComponent<engine::BoxCollider>(Vector3(2, 1, 2)).SetIsTrigger(true);
        auto& potLog = pot.AddComponent<TriggerLog>();
        engine::SceneObject& fruit = caseWorld.ActiveScene().CreateObject("Fruit");
        // Turning the local point first and then adding the pot's position places the sphere at
        // the same spot relative to the box as the table describes.
        fruit.GetTransform().SetPosition(Vector3(1, 2, 3) + turn * c.local);
        fruit.AddComponent<engine::SphereCollider>(0.25f);
        fruit.AddComponent<engine::Rigidbody>().SetIsKinematic(true);

        caseWorld.RunFrames(30);  // held there: a lasting overlap enters once and never leaves
        EXPECT_EQ(potLog.entries, c.overlaps ? Entries{"enter Fruit"} : Entries{});
    }
}
