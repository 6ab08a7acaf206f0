// Camera maths: picking rays, world <-> screen conversions, projection settings and the main camera.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/log_sinks.h"
#include "engine/core/world.h"
#include "engine/math/math_test_helpers.h"
#include "engine/render/camera.h"

namespace
{

using engine::Camera;
using engine::Vector2;
using engine::Vector3;
using engine_test::VectorNear;

// Expected values in these tests are worked out by hand from the geometry, mostly from the tangent
// of half the vertical field of view, which this helper gives, and compared with what the camera
// returns. Cameras are built in a world of their own for each test and read that world's screen
// size, so resizing the screen changes their aspect and rays. Screen points are in pixels from the
// bottom left, with the distance ahead of the camera as z. The rays, point conversions and
// matrices are also checked against one another, because picking and drawing must agree.
float TanHalf(float _fovDegrees)
{
    return std::tan(_fovDegrees * 0.5f * engine::Mathf::DEG2RAD);
}

struct CameraFixture : ::testing::Test
{
    // GoogleTest builds a new fixture for each test, so screen sizes and cameras left by one test
    // are gone in the next.
    engine::World world;

    // The reference points at a component inside the world's active scene, so it must not be used
    // after its object is destroyed.
    Camera& MakeCamera(const std::string& _name, engine::SceneObject* _parent = nullptr)
    {
        return world.ActiveScene().CreateObject(_name, _parent).AddComponent<Camera>();
    }
};

// Whatever the projection or the parents, the centre pixel must look straight along the camera's
// forward axis. The rigged rows check that position takes on the parent's rotation and scale while
// direction takes on rotation alone.
TEST_F(CameraFixture, RayThroughTheScreenCentreRunsDownTheForwardAxis)
{
    struct Case
    {
        const char* name;
        Vector3 parentPosition;
        Vector3 parentEuler;
        Vector3 parentScale;
        Vector3 localPosition;
        Vector3 localEuler;
        bool orthographic;
        Vector3 expectedPosition;
        Vector3 expectedForward;
    };
    const float c30 = std::cos(30.0f * engine::Mathf::DEG2RAD);
    // In the rigged rows the local offset (0, 0, 2) is scaled to (0, 0, 4), turned by yaw 90 to
    // (4, 0, 0) and added to (5, 0, 0), which gives (9, 0, 0).
    const Case cases[] = {
        {"unrotated", {}, {}, Vector3::One(), {0, 0, -10}, {}, false, {0, 0, -10}, {0, 0, 1}},
        {"yawed", {}, {}, Vector3::One(), {1, 2, 3}, {0, 90, 0}, false, {1, 2, 3}, {1, 0, 0}},
        {"looking down", {}, {}, Vector3::One(), {0, 8, 0}, {90, 0, 0}, false, {0, 8, 0}, {0, -1, 0}},
        // Parent yaw 90 turns the child's pitched view (0, -0.5, cos 30) onto +x; the parent's scale moves
        // the camera but must not stretch its rays.
        {"under a rotated, scaled parent",
         {5, 0, 0},
         {0, 90, 0},
         {2, 2, 2},
         {0, 0, 2},
         {30, 0, 0},
         false,
         {9, 0, 0},
         {c30, -0.5f, 0}},
        {"orthographic under a rotated parent",
         {5, 0, 0},
         {0, 90, 0},
         {2, 2, 2},
         {0, 0, 2},
         {30, 0, 0},
         true,
         {9, 0, 0},
         {c30, -0.5f, 0}},
    };
    // The middle of the default 1080x1920 screen.
    const Vector2 centre(540.0f, 960.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::SceneObject& parent = world.ActiveScene().CreateObject(std::string(c.name) + " rig");
        parent.GetTransform().SetLocalPosition(c.parentPosition);
        parent.GetTransform().SetLocalEulerAngles(c.parentEuler);
        parent.GetTransform().SetLocalScale(c.parentScale);
        Camera& camera = MakeCamera(c.name, &parent);
        camera.GetTransform().SetLocalPosition(c.localPosition);
        camera.GetTransform().SetLocalEulerAngles(c.localEuler);
        camera.SetOrthographic(c.orthographic);

        const engine::Ray ray = camera.ScreenPointToRay(centre);
        EXPECT_PRED_FORMAT3(VectorNear, ray.Direction(), c.expectedForward, 1e-5f);
        // Rays start on the near plane, 0.3 ahead by default, and not at the camera itself; the
        // same holds for both projections.
        EXPECT_PRED_FORMAT3(VectorNear, ray.Origin(), c.expectedPosition + c.expectedForward * 0.3f, 1e-4f);
        // The Vector3 form ignores z.
        const engine::Ray deep = camera.ScreenPointToRay(Vector3(centre.x, centre.y, 50.0f));
        EXPECT_PRED_FORMAT3(VectorNear, deep.Origin(), ray.Origin(), 1e-6f);
    }
}

// The fixed camera is unrotated, so camera space and world space differ by its position alone and
// the expected directions can be read straight off the screen shape.
TEST_F(CameraFixture, CornerRaysOpenToTheFieldOfView)
{
    struct Case
    {
        int width;
        int height;
        float fov;
        Vector2 pixel;
        // Scaled so that z is 1. Times 0.3 it therefore reaches the near plane, which gives the
        // expected origin; normalising it first would put the corner origins too close.
        Vector3 expectedDirection;  // before normalising
    };
    // tan 30 is about 0.577. Times the portrait aspect of 0.5625, the horizontal half-width is
    // about 0.325 per unit of distance.
    const float t30 = TanHalf(60.0f);
    const float portrait = 1080.0f / 1920.0f;
    const Case cases[] = {
        // 90 degrees on a square screen: the corners are 45 degrees off both axes.
        {1000, 1000, 90.0f, {0, 0}, {-1, -1, 1}},
        {1000, 1000, 90.0f, {1000, 1000}, {1, 1, 1}},
        {1000, 1000, 90.0f, {1000, 0}, {1, -1, 1}},
        {1000, 1000, 90.0f, {500, 1000}, {0, 1, 1}},
        // The default portrait screen widens the vertical half-angle by the aspect horizontally.
        {1080, 1920, 60.0f, {1080, 1920}, {t30 * portrait, t30, 1}},
        {1080, 1920, 60.0f, {0, 960}, {-t30 * portrait, 0, 1}},
    };
    Camera& camera = MakeCamera("camera");
    camera.GetTransform().SetPosition({3, 1, -4});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " pixel " +
                     engine_test::Describe(c.pixel));
        // The camera is reused for every row, so the new size must be picked up without telling
        // the camera about it.
        world.GetScreen().SetSize(c.width, c.height);
        camera.SetFieldOfView(c.fov);
        const engine::Ray ray = camera.ScreenPointToRay(c.pixel);
        EXPECT_PRED_FORMAT3(VectorNear, ray.Direction(), c.expectedDirection.Normalized(), 1e-5f);
        // The origin is where the ray crosses the near plane (0.3 ahead).
        EXPECT_PRED_FORMAT3(VectorNear, ray.Origin(), Vector3(3, 1, -4) + c.expectedDirection * 0.3f, 1e-5f);
    }
}

TEST_F(CameraFixture, FieldOfViewChangesTakeEffectAtOnce)
{
    Camera& camera = MakeCamera("camera");
    // The yaw makes forward differ from world z, yet leaves heights alone, so the y check further
    // down stays simple.
    camera.GetTransform().SetEulerAngles({0, 90, 0});
    EXPECT_EQ(camera.FieldOfView(), 60.0f);
    for (const float fov : {60.0f, 35.0f, 80.0f})
    {
        SCOPED_TRACE(fov);
        camera.SetFieldOfView(fov);
        // The top edge of the screen is half the field of view above the forward axis.
        const engine::Ray top = camera.ScreenPointToRay(Vector2(540.0f, 1920.0f));
        EXPECT_NEAR(Vector3::Angle(top.Direction(), camera.GetTransform().Forward()), fov * 0.5f, 1e-3f);
        // This matrix element is the vertical scale, one over the tangent of the half-angle: about
        // 1.732 at 60 degrees. It catches a projection kept from the previous angle.
        EXPECT_NEAR(camera.ProjectionMatrix()(1, 1), 1.0f / TanHalf(fov), 1e-4f);
        // A point on that edge 10 units out lands on the top pixel row.
        const Vector3 onEdge = camera.ScreenToWorldPoint({540.0f, 1920.0f, 10.0f});
        // The 10 is depth along the forward axis, not length along the ray. At 60 degrees the
        // height is 10 * 0.577 = 5.77; measured along the ray it would be 5.
        EXPECT_NEAR(onEdge.y, 10.0f * TanHalf(fov), 1e-4f);
    }
    // Tweens may overshoot; the view never folds over.
    camera.SetFieldOfView(400.0f);
    // A value out of range is pulled to the nearest limit, not ignored, so an overshooting tween
    // rests at the limit until it comes back.
    EXPECT_EQ(camera.FieldOfView(), Camera::MAX_FIELD_OF_VIEW);
    camera.SetFieldOfView(-5.0f);
    EXPECT_EQ(camera.FieldOfView(), Camera::MIN_FIELD_OF_VIEW);
}

// Converting to the world and back must return the same pixel and depth in both projections, under
// a camera turned about all three axes so that a swapped axis or a wrong sign cannot hide.
TEST_F(CameraFixture, ScreenAndWorldPointsConvertBothWays)
{
    for (const bool orthographic : {false, true})
    {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Camera& camera = MakeCamera(orthographic ? "ortho" : "perspective");
        camera.SetOrthographic(orthographic);
        camera.GetTransform().SetPosition({2, 5, -7});
        camera.GetTransform().SetEulerAngles({25, -40, 10});

        // A point straight ahead lands in the middle of the screen with its distance as z.
        const engine::Transform& t = camera.GetTransform();
        EXPECT_PRED_FORMAT3(VectorNear, camera.WorldToScreenPoint(t.Position() + t.Forward() * 7.0f),
                            Vector3(540, 960, 7), 1e-3f);

        // Two opposite corners, the near plane at depth 0.3 and a pixel off the screen are
        // included; the conversions do not clamp, so (-100, 2100) must survive the round trip too.
        for (const Vector3 pixel : {Vector3(540, 960, 1), Vector3(0, 0, 12), Vector3(1080, 1920, 0.3f),
                                    Vector3(200, 1500, 40), Vector3(-100, 2100, 3)})
        {
            SCOPED_TRACE(engine_test::Describe(pixel));
            // This local point hides the fixture's world until the end of the loop body.
            const Vector3 world = camera.ScreenToWorldPoint(pixel);
            EXPECT_PRED_FORMAT3(VectorNear, camera.WorldToScreenPoint(world), pixel, 2e-3f);
            // The picking ray through the same pixel passes through that point.
            const engine::Ray ray = camera.ScreenPointToRay(pixel);
            // The direction has length 1, so the dot product is the distance along the ray to the
            // spot nearest the point. If that spot is the point itself, the ray runs through it.
            const float along = Vector3::Dot(world - ray.Origin(), ray.Direction());
            EXPECT_PRED_FORMAT3(VectorNear, ray.GetPoint(along), world, 1e-3f);
        }
    }
}

TEST_F(CameraFixture, ViewProjectionMatrixPutsPointsWhereTheScreenConversionDoes)
{
    // The renderer draws with the matrices and picking uses the direct conversions; they must agree.
    world.GetScreen().SetSize(800, 600);
    // Each round adds another camera with the same settings, so the projection is the one
    // difference between the two.
    for (const bool orthographic : {false, true})
    {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Camera& camera = MakeCamera("camera");
        camera.SetOrthographic(orthographic);
        camera.SetOrthographicSize(3.0f);
        camera.SetNearClipPlane(0.5f);
        camera.SetFarClipPlane(100.0f);
        camera.GetTransform().SetPosition({-3, 2, 1});
        camera.GetTransform().SetEulerAngles({15, 120, 0});
        const engine::Matrix4x4 viewProjection = camera.ViewProjectionMatrix();
        const engine::Transform& t = camera.GetTransform();

        for (const Vector3 screen : {Vector3(400, 300, 5), Vector3(10, 590, 20), Vector3(700, 50, 2)})
        {
            SCOPED_TRACE(engine_test::Describe(screen));
            // MultiplyPoint is expected to divide by w, since the result is read directly as
            // coordinates from -1 to 1.
            const Vector3 ndc = viewProjection.MultiplyPoint(camera.ScreenToWorldPoint(screen));
            // Turns -1..1 into pixels: 0 becomes (0 + 1) * 0.5 * 800 = 400, the middle of the
            // screen. y needs no flip, as both spaces count upwards.
            EXPECT_NEAR((ndc.x + 1.0f) * 0.5f * 800.0f, screen.x, 1e-2f);
            EXPECT_NEAR((ndc.y + 1.0f) * 0.5f * 600.0f, screen.y, 1e-2f);
        }
        // Depth runs from -1 on the near plane to +1 on the far plane.
        EXPECT_NEAR(viewProjection.MultiplyPoint(t.Position() + t.Forward() * 0.5f).z, -1.0f, 1e-4f);
        EXPECT_NEAR(viewProjection.MultiplyPoint(t.Position() + t.Forward() * 100.0f).z, 1.0f, 1e-3f);
        // The view matrix alone takes the camera to the origin and its forward onto +z.
        EXPECT_PRED_FORMAT3(VectorNear, camera.ViewMatrix().MultiplyPoint3x4(t.Position()), Vector3::Zero(),
                            1e-5f);
        // MultiplyVector is used because forward is a direction; the camera's position must not be
        // added to it.
        EXPECT_PRED_FORMAT3(VectorNear, camera.ViewMatrix().MultiplyVector(t.Forward()), Vector3::Forward(),
                            1e-5f);
    }
}

// Size 5 shows 10 world units from bottom to top. On a 1080x1920 screen the half-width is 5 * 1080
// / 1920 = 2.8125, and it changes with the screen while the height does not.
TEST_F(CameraFixture, OrthographicSizeIsHalfTheViewHeightAndWidthFollowsTheScreen)
{
    Camera& camera = MakeCamera("logo camera");
    camera.SetOrthographic(true);
    camera.GetTransform().SetPosition({10, 20, -5});
    EXPECT_EQ(camera.OrthographicSize(), 5.0f);

    struct Case
    {
        int width;
        int height;
        float size;
    };
    // The rows change the screen and the size separately and together, on portrait, landscape and
    // square screens.
    const Case cases[] = {{1080, 1920, 5.0f}, {1080, 1920, 9.6f}, {1920, 1080, 2.5f}, {600, 600, 1.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " size " +
                     std::to_string(c.size));
        world.GetScreen().SetSize(c.width, c.height);
        camera.SetOrthographicSize(c.size);
        const auto w = static_cast<float>(c.width);
        const auto h = static_cast<float>(c.height);
        const float halfWidth = c.size * w / h;
        // The camera is unrotated at height 20, so the top edge lies at 20 plus the size. The
        // depth of 3 has no effect on x or y in this projection.
        EXPECT_NEAR(camera.ScreenToWorldPoint({w * 0.5f, h, 3.0f}).y, 20.0f + c.size, 1e-4f);
        EXPECT_NEAR(camera.ScreenToWorldPoint({w * 0.5f, 0.0f, 3.0f}).y, 20.0f - c.size, 1e-4f);
        EXPECT_NEAR(camera.ScreenToWorldPoint({w, h * 0.5f, 3.0f}).x, 10.0f + halfWidth, 1e-4f);
        // Orthographic rays run parallel, starting under the pixel.
        const engine::Ray corner = camera.ScreenPointToRay(Vector2(0.0f, h));
        EXPECT_PRED_FORMAT3(VectorNear, corner.Direction(), Vector3::Forward(), 1e-6f);
        // The z of -4.7 is the camera's -5 plus the near distance of 0.3.
        EXPECT_PRED_FORMAT3(VectorNear, corner.Origin(), Vector3(10.0f - halfWidth, 20.0f + c.size, -4.7f),
                            1e-4f);
    }
}

TEST_F(CameraFixture, AspectFollowsTheScreenUntilOverridden)
{
    Camera& camera = MakeCamera("camera");
    EXPECT_FLOAT_EQ(camera.Aspect(), 1080.0f / 1920.0f);
    world.GetScreen().SetSize(800, 600);
    EXPECT_FLOAT_EQ(camera.Aspect(), 800.0f / 600.0f);
    // The horizontal scale is the vertical one divided by the aspect, so a resize must reach the
    // matrix as well as the Aspect getter.
    EXPECT_NEAR(camera.ProjectionMatrix()(0, 0), 1.0f / (TanHalf(60.0f) * 800.0f / 600.0f), 1e-5f);

    // Once set by hand, the aspect must ignore the resize on the next line.
    camera.SetAspect(2.0f);
    world.GetScreen().SetSize(1080, 1920);
    EXPECT_EQ(camera.Aspect(), 2.0f);
    {
        // The block ends the capture straight after the refused call, so the message can be tied
        // to that call.
        engine::ScopedLogCapture capture;
        camera.SetAspect(0.0f);
        EXPECT_TRUE(capture->Contains("Camera aspect must be a positive number"));
    }
    // A refused aspect leaves the earlier override in place; it is neither clamped, as a field of
    // view is, nor reset to the screen's.
    EXPECT_EQ(camera.Aspect(), 2.0f);
    // The screen was resized while the override held, so this must give the present 1080 / 1920
    // and not a value remembered from before.
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.Aspect(), 1080.0f / 1920.0f);
}

TEST_F(CameraFixture, ViewportRectConfinesTheCameraToPartOfTheScreen)
{
    world.GetScreen().SetSize(1000, 800);
    Camera& camera = MakeCamera("right half");
    // The rect is x, y, width and height as fractions of the screen: half of 1000 pixels gives a
    // left edge of 500 and a width of 500.
    camera.SetViewportRect(engine::Rect(0.5f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(camera.PixelRect(), engine::Rect(500, 0, 500, 800));
    // The aspect comes from the camera's own 500x800 pixels, not from the 1000x800 screen;
    // otherwise the picture would be stretched.
    EXPECT_FLOAT_EQ(camera.Aspect(), 500.0f / 800.0f);
    // The middle of its own rect, not of the screen, is straight ahead.
    EXPECT_PRED_FORMAT3(VectorNear, camera.ScreenPointToRay(Vector2(750, 400)).Direction(),
                        Vector3::Forward(), 1e-6f);
    // Screen points stay in whole-screen pixels, so the middle of the right half is 750 and not
    // 250.
    EXPECT_PRED_FORMAT3(VectorNear, camera.WorldToScreenPoint({0, 0, 4}), Vector3(750, 400, 4), 1e-3f);

    // Rects reaching off the screen are clipped to it.
    camera.SetViewportRect(engine::Rect(-0.5f, 0.5f, 1.0f, 1.0f));
    // Across, -0.5 to 0.5 is cut to 0 to 0.5; upwards, 0.5 to 1.5 is cut to 0.5 to 1. Clipping
    // shrinks the rect and does not shift it back onto the screen.
    EXPECT_EQ(camera.ViewportRect(), engine::Rect(0.0f, 0.5f, 0.5f, 0.5f));
}

TEST_F(CameraFixture, CullingMaskSelectsLayers)
{
    Camera& camera = MakeCamera("camera");
    EXPECT_TRUE(camera.SeesLayer(0));
    EXPECT_TRUE(camera.SeesLayer(31));
    // Bit n of the mask stands for layer n. The ones are unsigned because bit 31 is the sign bit
    // of a signed int.
    camera.SetCullingMask(Camera::ALL_LAYERS & ~(1u << 5) & ~(1u << 31));
    struct Case
    {
        int layer;
        bool seen;
    };
    // Layers 4 and 6 show that clearing bit 5 left its neighbours alone. 32 and -1 name no bit of
    // the mask and must answer false, since shifting by such a count is undefined.
    for (const Case c : {Case{0, true}, Case{4, true}, Case{5, false}, Case{6, true}, Case{31, false},
                         Case{32, false}, Case{-1, false}})
    {
        SCOPED_TRACE(c.layer);
        EXPECT_EQ(camera.SeesLayer(c.layer), c.seen);
    }
}

TEST_F(CameraFixture, MainIsTheFirstActiveEnabledCameraTaggedMainCamera)
{
    // Having no main camera is a normal state reported as null, so callers have to test for it.
    EXPECT_EQ(Camera::Main(world), nullptr) << "no cameras at all";
    // Made before the others, so it would win if the order of creation alone decided.
    MakeCamera("untagged").GetSceneObject().SetTag("Player");
    Camera& first = MakeCamera("first");
    Camera& second = MakeCamera("second");
    first.GetSceneObject().SetTag("MainCamera");
    second.GetSceneObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(world), &first);

    // The second camera takes over as soon as the first is switched off, with no frame run in
    // between; the lookup must not hold on to an earlier answer.
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), &second);
    first.SetEnabled(true);
    // The component is enabled again, so here the inactive object alone rules the camera out.
    first.GetSceneObject().SetActive(false);
    EXPECT_EQ(Camera::Main(world), &second);
    second.GetSceneObject().Destroy();
    // A frame runs between the destruction and the check, so the test does not ask what Main
    // returns before that.
    world.Frame();
    // The first camera's object is still inactive and the "Player" camera has the wrong tag.
    // Neither may be used as a stand-by, so the answer is null.
    EXPECT_EQ(Camera::Main(world), nullptr);
}

}  // namespace
