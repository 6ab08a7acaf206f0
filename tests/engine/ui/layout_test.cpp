// Canvas scaling and RectTransform layout: anchors, pivots, size deltas and local scales, down to the
// screen rectangles that hit tests use.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log_sinks.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "ui_test_helpers.h"

namespace
{

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// Checks layout from the outside: each test builds a world and canvas, sets anchors, pivots, sizes
// or scales, and compares the resulting rectangles with figures worked out by hand. The early
// tests cover how the screen size becomes a canvas scale. The fixture tests then follow a child
// inside an offset parent, and the last ones cover canvas roots, objects without a canvas and
// duplicate components. Rectangles are compared here field by field, so a failure names the edge
// or size that is off, within a thousandth of a unit unless the caller passes another tolerance.
void ExpectRectNear(const Rect& _actual, const Rect& _expected, float _tolerance = 1e-3f)
{
    EXPECT_NEAR(_actual.x, _expected.x, _tolerance);
    EXPECT_NEAR(_actual.y, _expected.y, _tolerance);
    EXPECT_NEAR(_actual.width, _expected.width, _tolerance);
    EXPECT_NEAR(_actual.height, _expected.height, _tolerance);
}

TEST(UiCanvasLayout, ScaleFactorAndRootRectFollowTheScreen)
{
    struct Case
    {
        int width;
        int height;
        // Weight between the two screen ratios: 0 takes width / 1080 alone, 1 takes height / 1920
        // alone, and values between blend the logarithms of both.
        float match;
        float scale;
    };
    const Case cases[] = {
        {1080, 1920, 0.5f, 1.0f},         // the reference screen
        {540, 960, 0.5f, 0.5f},           // same aspect, half size
        {2160, 3840, 0.0f, 2.0f},         // same aspect, any match
        {1080, 2400, 0.0f, 1.0f},         // tall phone, matching width
        {1080, 2400, 1.0f, 1.25f},        // tall phone, matching height
        {1080, 2400, 0.5f, 1.118034f},    // geometric mean: sqrt(1 * 1.25)
        {1440, 1920, 0.5f, 1.1547005f},   // tablet: sqrt(4/3 * 1)
        {750, 1334, 0.25f, 0.69453174f},  // 2 ^ lerp(log2 0.69444, log2 0.69479, 0.25)
    };

    // One world for all cases: the canvas must follow each resize without being told.
    engine::World world;
    engine::Canvas& canvas = uitest::MakeCanvas(world, "Canvas");
    engine::CanvasScaler& scaler = canvas.GetSceneObject().AddComponent<engine::CanvasScaler>();
    engine::SceneObject& box = world.ActiveScene().CreateObject("Box", &canvas.GetSceneObject());
    engine::RectTransform& boxRect = box.AddComponent<engine::RectTransform>();  // centred, 100 x 100

    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " +
                     std::to_string(c.match));
        // No frame runs between the resize and the reads below, so the new size and match must
        // show in the very next query.
        world.GetScreen().SetSize(c.width, c.height);
        scaler.SetMatchWidthOrHeight(c.match);

        const float scale = canvas.ScaleFactor();
        EXPECT_NEAR(scale, c.scale, 1e-5f);
        // The root rectangle is in canvas units, so the pixels are divided by the scale. At
        // 1080x2400 matching height, the scale of 1.25 gives 864 x 1920 units.
        ExpectRectNear(canvas.RootRect(), Rect(0.0f, 0.0f, c.width / scale, c.height / scale));
        // The root itself covers the whole screen in pixels.
        ExpectRectNear(canvas.GetRectTransform()->ScreenRect(),
                       Rect(0.0f, 0.0f, static_cast<float>(c.width), static_cast<float>(c.height)));
        // A 100-unit box is 100 * s pixels wide, centred on the screen.
        const float side = 100.0f * c.scale;
        // The side comes from the expected scale, not the measured one. For 540x960 it is 50
        // pixels, so the box starts at (270 - 25, 480 - 25) = (245, 455).
        ExpectRectNear(boxRect.ScreenRect(),
                       Rect(c.width * 0.5f - side * 0.5f, c.height * 0.5f - side * 0.5f, side, side));
    }
}

TEST(UiCanvasLayout, ScalerRefusesBadSettings)
{
    engine::World world;
    engine::Canvas& canvas = uitest::MakeCanvas(world, "Canvas");
    engine::CanvasScaler& scaler = canvas.GetSceneObject().AddComponent<engine::CanvasScaler>();
    // A match outside 0 to 1 is clamped, not refused: 3 is stored as 1.
    scaler.SetMatchWidthOrHeight(3.0f);
    EXPECT_EQ(scaler.MatchWidthOrHeight(), 1.0f);
    engine::ScopedLogCapture capture;
    // One zero component is enough to have the whole vector rejected with a log message. The
    // scaler then keeps its previous resolution, here the 1080 x 1920 it started with.
    scaler.SetReferenceResolution(Vector2(0.0f, 1920.0f));
    EXPECT_TRUE(capture->Contains("CanvasScaler on Canvas: the reference resolution must be positive"));
    EXPECT_EQ(scaler.ReferenceResolution(), Vector2(1080.0f, 1920.0f));
}

// A 400 x 300 parent whose bottom-left is at (100, 200) on a pixel canvas.
struct UiRectLayout : ::testing::Test
{
    // Members are initialised in declaration order and each one below needs those above it, so the
    // world must stay first. That also makes it the last to be destroyed, after the references
    // into it have gone out of use.
    engine::World world;
    engine::Canvas& canvas = uitest::MakeCanvas(world, "Canvas");
    engine::SceneObject& parent = world.ActiveScene().CreateObject("Parent", &canvas.GetSceneObject());
    engine::RectTransform& parentRect = parent.AddComponent<engine::RectTransform>();
    engine::SceneObject& child = world.ActiveScene().CreateObject("Child", &parent);
    engine::RectTransform& childRect = child.AddComponent<engine::RectTransform>();

    void SetUp() override { uitest::Place(parentRect, Rect(100.0f, 200.0f, 400.0f, 300.0f)); }
};

// The same rule yields every row. Size is the anchor span times the parent size plus the size
// delta; the pivot sits at the point between the anchors given by the pivot fraction, moved by the
// anchored position. For "middle half", the width is 0.5 * 400 + 0 = 200 and the height 300 - 100
// = 200, and the left edge is 100 + 0.25 * 400 + 10 = 210.
TEST_F(UiRectLayout, AnchorsPivotsAndSizeDeltaPlaceTheChild)
{
    struct Case
    {
        const char* name;
        Vector2 anchorMin;
        Vector2 anchorMax;
        Vector2 pivot;
        Vector2 position;
        Vector2 sizeDelta;
        // Relative to the child's own pivot, so its origin is minus pivot times size: a centred
        // 100 x 50 child starts at (-50, -25), wherever the parent is.
        Rect local;
        Rect screen;
    };
    const Case cases[] = {
        {"centred fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {-50, -25, 100, 50},
         {250, 325, 100, 50}},
        {"stretched to fill",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {-200, -150, 400, 300},
         {100, 200, 400, 300}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {-190, -130, 380, 260},
         {110, 220, 380, 260}},
        {"top-right corner, pivot at its own top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {50, 50},
         {-50, -50, 50, 50},
         {440, 440, 50, 50}},
        {"bottom strip stretched horizontally",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 5},
         {0, 40},
         {-200, 0, 400, 40},
         {100, 205, 400, 40}},
        {"middle half, pivot bottom-left",
         {0.25f, 0},
         {0.75f, 1},
         {0, 0},
         {10, 0},
         {0, -100},
         {0, 0, 200, 200},
         {210, 200, 200, 200}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The same child serves all rows, so each round sets all five properties; one left out
        // would carry over from the row before.
        childRect.SetAnchorMin(c.anchorMin);
        childRect.SetAnchorMax(c.anchorMax);
        childRect.SetPivot(c.pivot);
        childRect.SetAnchoredPosition(c.position);
        childRect.SetSizeDelta(c.sizeDelta);

        ExpectRectNear(childRect.GetRect(), c.local);
        ExpectRectNear(childRect.ScreenRect(), c.screen);
        Vector3 corners[4];
        // One coordinate is checked per corner: 0 lies on the left edge, 1 on the top, 2 on the
        // right and 3 on the bottom. World units can be compared with screen pixels directly
        // because this canvas is not scaled.
        childRect.GetWorldCorners(corners);
        EXPECT_NEAR(corners[0].x, c.screen.XMin(), 1e-3f);
        EXPECT_NEAR(corners[1].y, c.screen.YMax(), 1e-3f);
        EXPECT_NEAR(corners[2].x, c.screen.XMax(), 1e-3f);
        EXPECT_NEAR(corners[3].y, c.screen.YMin(), 1e-3f);
    }
}

TEST_F(UiRectLayout, LocalScaleScalesAboutThePivotAndComposesWithParents)
{
    // A timer bar along the left edge of the parent, shrinking towards its left end.
    childRect.SetAnchorMin(Vector2(0.0f, 0.5f));
    childRect.SetAnchorMax(Vector2(0.0f, 0.5f));
    childRect.SetPivot(Vector2(0.0f, 0.5f));
    // Both anchors are the same point, so the size delta is the whole size. The pivot lands at the
    // middle of the parent's left edge, (100, 200 + 150) = (100, 350), and a bar 20 high therefore
    // starts at y 340.
    childRect.SetSizeDelta(Vector2(400.0f, 20.0f));

    struct Case
    {
        const char* name;
        Vector3 parentScale;
        Vector3 barScale;
        Rect screen;
    };
    // Scales multiply down the hierarchy: 400 * 0.25 * 2 = 200 pixels for the doubled parent. With
    // the parent halved in y, the bar's pivot drops to 200 + 150 * 0.5 = 275 and its height to 10,
    // hence y 270. A negative scale flips the bar to the left of its pivot, from 100 to -300, and
    // the screen rectangle still reports a positive width.
    const Case cases[] = {
        {"unscaled", {1, 1, 1}, {1, 1, 1}, {100, 340, 400, 20}},
        {"bar at a quarter", {1, 1, 1}, {0.25f, 1, 1}, {100, 340, 100, 20}},
        {"bar at a quarter inside a parent doubled in x", {2, 1, 1}, {0.25f, 1, 1}, {100, 340, 200, 20}},
        // The parent's pivot is its bottom-left, so halving it in y moves the bar down towards it too.
        {"parent halved in y", {1, 0.5f, 1}, {1, 1, 1}, {100, 270, 400, 10}},
        {"bar mirrored", {1, 1, 1}, {-1, 1, 1}, {-300, 340, 400, 20}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both scales are written in each round, so no row inherits one from the row before.
        parent.GetTransform().SetLocalScale(c.parentScale);
        child.GetTransform().SetLocalScale(c.barScale);
        ExpectRectNear(childRect.ScreenRect(), c.screen);
        // The local rectangle is the unscaled layout.
        ExpectRectNear(childRect.GetRect(), Rect(0.0f, -10.0f, 400.0f, 20.0f));
    }

    // Screen points map back into the scaled bar's own units.
    parent.GetTransform().SetLocalScale(Vector3::One());
    child.GetTransform().SetLocalScale(Vector3(0.5f, 1.0f, 1.0f));
    // The inverse of the layout: subtract the pivot's screen position (100, 350), then divide by
    // the scale. That gives x = 50 / 0.5 = 100 and y = -5 / 1 = -5.
    const Vector2 local = childRect.ScreenToLocalPoint(Vector2(150.0f, 345.0f));
    EXPECT_NEAR(local.x, 100.0f, 1e-3f);
    EXPECT_NEAR(local.y, -5.0f, 1e-3f);
}

TEST(UiCanvasLayout, CanvasRootIgnoresItsOwnLayoutAndARootWithoutCanvasUsesScreenPixels)
{
    engine::World world;
    world.GetScreen().SetSize(800, 600);
    engine::Canvas& canvas = uitest::MakeCanvas(world, "Canvas");
    engine::RectTransform& root = *canvas.GetRectTransform();
    // Neither this size nor the scale of 3 below may show: the root of a canvas is always the full
    // screen, here 800 x 600.
    root.SetSizeDelta(Vector2(10.0f, 10.0f));
    canvas.GetSceneObject().GetTransform().SetLocalScale(Vector3(3.0f, 3.0f, 1.0f));
    ExpectRectNear(root.ScreenRect(), Rect(0.0f, 0.0f, 800.0f, 600.0f));

    engine::RectTransform& loose =
        world.ActiveScene().CreateObject("Loose").AddComponent<engine::RectTransform>();
    loose.SetAnchorMin(Vector2(0.0f, 0.0f));
    loose.SetAnchorMax(Vector2(1.0f, 1.0f));
    // Without a canvas the screen acts as the parent. The width is 800 - 100 = 700, and the
    // default centred pivot splits the missing 100 evenly, so the left edge is at 50.
    loose.SetSizeDelta(Vector2(-100.0f, 0.0f));
    ExpectRectNear(loose.ScreenRect(), Rect(50.0f, 0.0f, 700.0f, 600.0f));
    EXPECT_EQ(loose.RootCanvas(), nullptr);
}

TEST(UiCanvasLayout, OneRectTransformAndOneGraphicPerObject)
{
    engine::World world;
    engine::Canvas& canvas = uitest::MakeCanvas(world, "Canvas");
    engine::SceneObject& object = world.ActiveScene().CreateObject("Badge", &canvas.GetSceneObject());
    engine::Image& first = object.AddComponent<engine::Image>();  // brings its RectTransform
    // Opened after the first image is in place, so it holds only what the two duplicate additions
    // log.
    engine::ScopedLogCapture capture;
    object.AddComponent<engine::RectTransform>();
    object.AddComponent<engine::Image>();
    EXPECT_TRUE(
        capture->Contains("SceneObject Badge already has a RectTransform; the second one is ignored"));
    EXPECT_TRUE(capture->Contains("SceneObject Badge already has a graphic; the second one is not shown"));
    // The refused image must not displace the first one: the RectTransform still points at the
    // graphic that was there before.
    EXPECT_EQ(object.GetComponent<engine::RectTransform>()->GetGraphic(), &first);
    EXPECT_EQ(first.GetCanvas(), &canvas);
}

// Find answers with the first RectTransform on the object for as long as it is there, then with what
// is left, then nothing.
TEST(UiCanvasLayout, FindFollowsTheRectTransformsAsTheyComeAndGo)
{
    engine::World world;
    engine::SceneObject& object = world.ActiveScene().CreateObject("Badge");
    EXPECT_EQ(engine::RectTransform::Find(object), nullptr);
    engine::ScopedLogCapture capture;
    engine::RectTransform& first = object.AddComponent<engine::RectTransform>();
    engine::RectTransform& second = object.AddComponent<engine::RectTransform>();
    EXPECT_EQ(engine::RectTransform::Find(object), &first);
    world.Destroy(first);
    // The frame gives the destruction time to take effect before Find is asked again.
    world.Frame();
    // A RectTransform that was ignored as a duplicate stays on the object and takes over once the
    // first is gone.
    EXPECT_EQ(engine::RectTransform::Find(object), &second);
    world.Destroy(second);
    world.Frame();
    EXPECT_EQ(engine::RectTransform::Find(object), nullptr);
    engine::RectTransform& third = object.AddComponent<engine::RectTransform>();
    EXPECT_EQ(engine::RectTransform::Find(object), &third);
}

}  // namespace
