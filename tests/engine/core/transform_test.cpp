// Transform: world and local values through the parent chain, re-parenting and look-ups.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/core/log_sinks.h"
#include "engine/core/world.h"

namespace
{

using engine::Quaternion;
using engine::Vector3;

// Builds small object trees in a fresh engine::World and checks how local values, world values and
// links between objects follow from one another. Most transform tests share a fixture with one
// parent and one child, placed so that expected positions can be worked out by hand. The
// SceneObject tests make their own worlds for layers, tags and component look-ups, and the last
// test runs a table of writes against one transform to see which move its change stamp. Vectors
// are compared per component within a tolerance, because values composed through a rotation carry
// rounding error.
void ExpectNear(const Vector3& _actual, const Vector3& _expected, float _tolerance = 1e-4f)
{
    EXPECT_NEAR(_actual.x, _expected.x, _tolerance);
    EXPECT_NEAR(_actual.y, _expected.y, _tolerance);
    EXPECT_NEAR(_actual.z, _expected.z, _tolerance);
}

// gtest constructs a new fixture for each test, so re-parenting or reordering in one test cannot
// leak into the next. The members initialise in declaration order: the world has to come first
// because both references are made from it, and parent has to come before child because child
// takes its address.
struct TransformFixture : ::testing::Test
{
    engine::World world;
    engine::SceneObject& parent = world.ActiveScene().CreateObject("parent");
    engine::SceneObject& child = world.ActiveScene().CreateObject("child", &parent);

    void SetUp() override
    {
        // With these values the parent maps a local point (x, y, z) to the world point (10 + 2z,
        // 2y, -2x): scale by 2, yaw +z onto +x and +x onto -z, then move by 10. The expected
        // numbers in the tests below follow from this formula.
        engine::Transform& p = parent.GetTransform();
        p.SetLocalPosition({10.0f, 0.0f, 0.0f});
        p.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        p.SetLocalScale({2.0f, 2.0f, 2.0f});
        // The child's own rotation and scale are left alone, so its world angles and lossy scale
        // come from the parent.
        child.GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
    }
};

TEST_F(TransformFixture, WorldValuesComposeThroughTheParent)
{
    const engine::Transform& t = child.GetTransform();
    // Forward (0,0,1) scaled by 2 and yawed 90 degrees points along +x.
    ExpectNear(t.Position(), {12.0f, 0.0f, 0.0f});
    ExpectNear(t.EulerAngles(), {0.0f, 90.0f, 0.0f});
    ExpectNear(t.LossyScale(), {2.0f, 2.0f, 2.0f});
    ExpectNear(t.Forward(), {1.0f, 0.0f, 0.0f});
    // The way back: (12, 0, 0) less the parent's position is (2, 0, 0), the yaw undone gives (0,
    // 0, 2), and dividing by the scale gives the local (0, 0, 1).
    ExpectNear(parent.GetTransform().InverseTransformPoint(t.Position()), t.LocalPosition());
}

TEST_F(TransformFixture, SettingWorldValuesSolvesForLocalOnes)
{
    engine::Transform& t = child.GetTransform();
    // The parent's mapping solved backwards: 10 + 2z = 10, 2y = 4 and -2x = -2 give the local
    // position (1, 2, 0).
    t.SetPosition({10.0f, 4.0f, -2.0f});
    ExpectNear(t.Position(), {10.0f, 4.0f, -2.0f});
    ExpectNear(t.LocalPosition(), {1.0f, 2.0f, 0.0f});
    // A world yaw of 180 under a parent already turned by 90 leaves 90 for the child itself.
    t.SetEulerAngles({0.0f, 180.0f, 0.0f});
    ExpectNear(t.LocalEulerAngles(), {0.0f, 90.0f, 0.0f});
}

TEST_F(TransformFixture, SetParentKeepsWorldOrLocalValuesAsAsked)
{
    // This parent differs from the first by position, and has no turn or scale of its own, so
    // whatever the child must keep shows up in its local values.
    engine::SceneObject& other = world.ActiveScene().CreateObject("other");
    other.GetTransform().SetLocalPosition({0.0f, 5.0f, 0.0f});

    engine::Transform& t = child.GetTransform();
    // With true the world values stay and the local ones are solved again: (12, 0, 0) less (0, 5,
    // 0) is (12, -5, 0). The scale of 2 and the yaw of 90 that came from the old parent must now
    // be held by the child.
    t.SetParent(&other.GetTransform(), true);
    ExpectNear(t.Position(), {12.0f, 0.0f, 0.0f});
    ExpectNear(t.LocalPosition(), {12.0f, -5.0f, 0.0f});
    ExpectNear(t.LossyScale(), {2.0f, 2.0f, 2.0f});
    ExpectNear(t.EulerAngles(), {0.0f, 90.0f, 0.0f});

    // With false the local numbers stay and the world position moves: (12, -5, 0) read under this
    // parent is the world point (10, -10, -24).
    t.SetParent(&parent.GetTransform(), false);
    ExpectNear(t.LocalPosition(), {12.0f, -5.0f, 0.0f});
    // Both counts are checked so that a child left in its old parent's list would be noticed.
    EXPECT_EQ(parent.ChildCount(), 1);
    EXPECT_EQ(other.ChildCount(), 0);

    // A null parent detaches the child, and the old parent's count must drop with it.
    t.SetParent(nullptr, true);
    EXPECT_EQ(child.Parent(), nullptr);
    EXPECT_EQ(parent.ChildCount(), 0);
}

TEST_F(TransformFixture, ParentingIntoOwnSubtreeIsRefused)
{
    // The capture has to exist before the refused call, so that the message it logs can be found
    // afterwards.
    engine::ScopedLogCapture capture;
    // Accepting this would close a loop, parent under child under parent, and a walk up the chain
    // would never reach a root. The refusal must leave both existing links as they were.
    parent.SetParent(&child);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &parent);
    EXPECT_TRUE(capture->ContainsPrefix("SceneObject parent: cannot become a child"));
}

TEST_F(TransformFixture, FindWalksAPathOfChildNamesAndSiblingOrderCanChange)
{
    // Since child was created first it holds index 0 under parent, and second starts at index 1.
    engine::SceneObject& grandchild = world.ActiveScene().CreateObject("grandchild", &child);
    engine::SceneObject& second = world.ActiveScene().CreateObject("second", &parent);
    EXPECT_EQ(parent.Find("child/grandchild"), &grandchild);
    EXPECT_EQ(parent.GetTransform().Find("child/grandchild"), &grandchild.GetTransform());
    // A path that matches only in part gives null, not the deepest object reached, and an empty
    // path gives null, not the object it was asked on.
    EXPECT_EQ(parent.Find("child/missing"), nullptr);
    EXPECT_EQ(parent.Find(""), nullptr);

    EXPECT_EQ(second.SiblingIndex(), 1);
    // Moving second to the front shifts child from index 0 to 1; no sibling is lost or replaced.
    second.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(parent.GetChild(0), &second);
    EXPECT_EQ(child.SiblingIndex(), 1);
}

TEST(SceneObject, LayerIsLimitedToThirtyTwoAndTagsCompare)
{
    engine::World world;
    engine::SceneObject& object = world.ActiveScene().CreateObject("o");
    object.SetLayer(31);
    EXPECT_EQ(object.Layer(), 31);
    // Layers 0 to 31 are the valid range. Each of the two refused writes below, one past either
    // end, keeps the old layer and logs one error, hence the count of 2.
    engine::ScopedLogCapture capture;
    object.SetLayer(32);
    EXPECT_EQ(object.Layer(), 31);
    object.SetLayer(-1);
    EXPECT_EQ(object.Layer(), 31);
    EXPECT_EQ(capture->Lines(engine::LogLevel::ERROR).size(), 2u);
    EXPECT_TRUE(object.CompareTag("Untagged"));
    object.SetTag("Fruit");
    EXPECT_TRUE(object.CompareTag("Fruit"));
}

TEST(SceneObject, ComponentLookupsFindByTypeThroughTheHierarchy)
{
    // A type local to this test, so no other component in the world can satisfy the look-ups.
    struct Marker : engine::Behaviour
    {
    };
    engine::World world;
    engine::SceneObject& root = world.ActiveScene().CreateObject("root");
    engine::SceneObject& hidden = world.ActiveScene().CreateObject("hidden", &root);
    Marker& marker = hidden.AddComponent<Marker>();
    // Only the object holding the marker is switched off, while root stays active. Look-ups skip
    // it by default and find it when passed true.
    hidden.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &marker);
    // The search upwards begins at the object itself, so it returns hidden's own Transform and not
    // root's.
    EXPECT_EQ(hidden.GetComponentInParent<engine::Transform>(), &hidden.GetTransform());
    EXPECT_EQ(world.ActiveScene().FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(world.ActiveScene().FindObjectOfType<Marker>(true), &marker);
    EXPECT_EQ(world.ActiveScene().Find("hidden"), nullptr) << "Find sees active objects only";
    EXPECT_EQ(world.ActiveScene().FindIncludingInactive("hidden"), &hidden);
}

// A write of the value already held takes no change stamp (mirrors skip it); any other value does, down
// to the sign of a zero.
TEST(TransformStamps, OnlyWritesThatChangeABitTakeAStamp)
{
    engine::World world;
    engine::Transform& transform = world.ActiveScene().CreateObject("moved").GetTransform();
    // These seeds are what the "same" rows write again. The rows share one transform and run in
    // order, so a row's write stays in force for the rows after it: "the same position" placed
    // after "a zero's sign" would change a bit and take a stamp.
    transform.SetLocalPosition({1.0f, 0.0f, 2.0f});
    transform.SetLocalRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
    transform.SetLocalScale({1.0f, 2.0f, 1.0f});
    struct Case
    {
        const char* what;
        std::function<void(engine::Transform&)> write;
        bool stamped;
    };
    const Case cases[] = {
        {"the same position",
         [](engine::Transform& _t) {
             _t.SetLocalPosition({1.0f, 0.0f, 2.0f});
         },
         false},
        {"the same rotation",
         [](engine::Transform& _t) {
             // The seed came from Quaternion::Euler, so this row holds only if both ways of
             // setting 30 degrees give the same quaternion bit for bit.
             _t.SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
         },
         false},
        {"the same scale",
         [](engine::Transform& _t) {
             _t.SetLocalScale({1.0f, 2.0f, 1.0f});
         },
         false},
        {"a zero's sign",
         [](engine::Transform& _t) {
             // 0.0f == -0.0f is true, so a plain float comparison would miss this write; the row
             // requires a comparison of bits.
             _t.SetLocalPosition({1.0f, -0.0f, 2.0f});
         },
         true},
        {"another rotation",
         [](engine::Transform& _t) {
             _t.SetLocalEulerAngles({0.0f, 31.0f, 0.0f});
         },
         true},
        {"another scale",
         [](engine::Transform& _t) {
             _t.SetLocalScale({1.0f, 2.5f, 1.0f});
         },
         true},
    };
    for (const Case& c : cases)
    {
        // Read again for each row, so a stamp taken by an earlier row is not counted here.
        const std::uint64_t before = transform.ChangeStamp();
        c.write(transform);
        // The raw stamp and ChangedSince must give the same answer for the same write.
        EXPECT_EQ(transform.ChangeStamp() != before, c.stamped) << c.what;
        EXPECT_EQ(transform.ChangedSince(before), c.stamped) << c.what;
    }
}

}  // namespace
