// The OpenGL renderer drawing small worlds into an offscreen framebuffer, checked pixel by pixel.
// Skipped, with the reason, where no offscreen OpenGL 3.3 core context can be made.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log_sinks.h"
#include "engine/core/world.h"
#include "engine/platform/resource_loader.h"
#include "engine/render/camera.h"
#include "engine/render/font_library.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/gl_texture_cache.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/procedural_meshes.h"
#include "engine/render/procedural_sprites.h"
#include "engine/render/render_scene.h"
#include "engine/render/texture_registry.h"
#include "engine/render/texture_source.h"
#include "engine/ui/font_service.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/text.h"
#include "gl_test_helpers.h"

namespace engine
{
namespace
{

using gltest::Describe;
using gltest::Near;

// The UI tests below write their rectangles and probes as plain pixels of this 120 by 200 frame,
// so changing either number moves the picture away from the probes.
constexpr int WIDTH = 120;
constexpr int HEIGHT = 200;
constexpr Color BACKGROUND{0.2f, 0.6f, 0.3f, 1.0f};
// As bytes the channels are 51, 153 and 76.5. The last falls between two values, so comparisons
// with this colour allow a small tolerance.
const Color32 BACKGROUND_BYTES(BACKGROUND);
// Also what a frame shows where neither a camera nor the UI has drawn, as the disabled camera case
// below relies on.
constexpr Color32 BLACK{0, 0, 0, 255};

// The context is made once for the whole suite, while each test gets its own World, FontLibrary
// and renderer. Textures, meshes and statistics held by a renderer therefore do not carry over
// from one test to the next, but static registries do and must be tidied by the test that fills
// them.
class GlRendering : public testing::Test
{
protected:
    // A failure is not reported here: s_Context stays null, s_Error keeps the reason, and SetUp
    // then skips each test with that reason.
    static void SetUpTestSuite() { s_Context = OffscreenContext::Create(WIDTH, HEIGHT, s_Error); }
    static void TearDownTestSuite() { s_Context.reset(); }

    void SetUp() override
    {
        if (s_Context == nullptr)
        {
            // Skipping in SetUp also keeps the test body from running. TearDown still runs, with a
            // null renderer, and resetting that does nothing.
            GTEST_SKIP() << "no offscreen OpenGL 3.3 core context: " << s_Error;
        }
        // Must come before CreateGlRenderer, which refuses to work without a current context.
        ASSERT_TRUE(s_Context->MakeCurrent());
        std::string error;
        renderer = CreateGlRenderer(error);
        ASSERT_NE(renderer, nullptr) << error;
        // Camera projection and canvas layout work in the world's screen pixels, so this has to
        // equal the framebuffer size for computed positions to match the pixels read back.
        world.GetScreen().SetSize(WIDTH, HEIGHT);
    }

    // The GL objects go while the context is still current.
    void TearDown() override { renderer.reset(); }

    // Gives the world the default font and returns it; null when the machine has none.
    std::shared_ptr<const GlyphMetrics> UseDefaultFont()
    {
        std::string error;
        // A missing font gives null, which is passed on as the default and returned as well.
        // Callers test the result and skip, since their text checks mean nothing without the real
        // font.
        auto font = fonts.Load(FontLibrary::DEFAULT_FAMILY, error);
        FontService::For(world).SetDefaultFont(font);
        return font;
    }

    // Draws the fixture's world over the full framebuffer and reads it back. Each call is a
    // complete frame, so it also advances idle counting and starts new per-frame statistics, which
    // some tests below depend on.
    gltest::Frame Render()
    {
        renderer->RenderFrame(world, Viewport{0, 0, WIDTH, HEIGHT}, WIDTH, HEIGHT);
        gltest::Frame frame{WIDTH, HEIGHT, {}};
        EXPECT_TRUE(renderer->ReadPixels(WIDTH, HEIGHT, frame.rgba));
        // Four bytes for each pixel, so 120 by 200 must give 96000 bytes. The buffer starts empty,
        // which makes ReadPixels responsible for its size.
        EXPECT_EQ(frame.rgba.size(), static_cast<std::size_t>(WIDTH * HEIGHT * 4));
        return frame;
    }

    // Five units in front of the origin, looking along +Z at it.
    Camera& MakeCamera(const std::string& _name = "camera")
    {
        SceneObject& object = world.ActiveScene().CreateObject(_name);
        // A unit box at the origin has its front face at z = -0.5, so it is seen from 4.5 units
        // away.
        object.GetTransform().SetPosition(Vector3(0.0f, 0.0f, -5.0f));
        Camera& camera = object.AddComponent<Camera>();
        camera.SetClearColor(BACKGROUND);
        return camera;
    }

    // Mesh and material are taken by value and moved on, so a caller that passes its own pointer
    // keeps a share and can change the material later. The returned reference belongs to the scene
    // object and ends with it.
    MeshRenderer& MakeMesh(const std::string& _name, std::shared_ptr<const Mesh> _mesh,
                           std::shared_ptr<Material> _material, Vector3 _position = Vector3::Zero())
    {
        SceneObject& object = world.ActiveScene().CreateObject(_name);
        object.GetTransform().SetPosition(_position);
        // This local hides the fixture's member of the same name for the rest of the method.
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetMesh(std::move(_mesh));
        renderer.SetSharedMaterial(std::move(_material));
        return renderer;
    }

    static std::shared_ptr<Material> Paint(Color _color)
    {
        // Each call makes a new material. Meshes share a colour only when they are given the same
        // pointer.
        return std::make_shared<Material>("paint", _color);
    }

    // The pixel a world point lands on.
    static Vector2 PixelOf(const Camera& _camera, Vector3 _world)
    {
        // The depth in z is dropped. The point has to lie inside the view, because the pixel is
        // later used to index the frame without a check here.
        const Vector3 screen = _camera.WorldToScreenPoint(_world);
        return {screen.x, screen.y};
    }

    static Color32 At(const gltest::Frame& _frame, Vector2 _pixel)
    {
        // The cast cuts off fractions, which picks the pixel that contains the point: 60.7 becomes
        // 60.
        return _frame.At(static_cast<int>(_pixel.x), static_cast<int>(_pixel.y));
    }

    static inline std::unique_ptr<OffscreenContext> s_Context;
    static inline std::string s_Error;
    World world;
    FontLibrary fonts;
    std::unique_ptr<GlRenderer> renderer;
};

TEST_F(GlRendering, DrawsMeshesInTheirSharedMaterialColour)
{
    Camera& camera = MakeCamera();
    const auto paint = Paint(Color::Red());
    MakeMesh("box", ProceduralMeshes::Get(ProceduralMeshes::BOX), paint);
    MakeMesh("second", ProceduralMeshes::Get(ProceduralMeshes::BLOB), paint, Vector3(0.0f, 2.0f, 0.0f));

    // Both positions are worked out once and reused for the second frame, which is valid because
    // neither the camera nor the meshes move in between.
    const Vector2 centre = PixelOf(camera, Vector3::Zero());
    const Vector2 above = PixelOf(camera, Vector3(0.0f, 2.0f, 0.0f));
    gltest::Frame frame = Render();
    const Color32 box = At(frame, centre);
    // Lighting changes the brightness, so the limits are wide and tell the hue: red must be strong
    // while green and blue stay low.
    EXPECT_GT(box.r, 150) << Describe(box);
    EXPECT_LT(box.g, 40) << Describe(box);
    EXPECT_LT(box.b, 40) << Describe(box);
    EXPECT_TRUE(Near(frame.At(3, 3), BACKGROUND_BYTES, 2)) << Describe(frame.At(3, 3));
    EXPECT_TRUE(Near(frame.At(WIDTH - 3, HEIGHT - 3), BACKGROUND_BYTES, 2));
    // Sharing a material does not merge the meshes: two objects still cost two draw calls.
    EXPECT_EQ(renderer->Stats().drawCalls, 2);
    EXPECT_EQ(renderer->Stats().meshesDrawn, 2);
    EXPECT_EQ(renderer->Stats().triangles,
              ProceduralMeshes::Get(ProceduralMeshes::BOX)->TriangleCount() +
                  ProceduralMeshes::Get(ProceduralMeshes::BLOB)->TriangleCount());

    // Both renderers share the material: one change recolours both, on the next frame.
    paint->SetColor(Color::Blue());
    // Only the material was touched since the last frame. A renderer that kept a copy of the
    // colour for each mesh would still show red here.
    frame = Render();
    for (const Vector2 pixel : {centre, above})
    {
        const Color32 now = At(frame, pixel);
        EXPECT_GT(now.b, 150) << Describe(now);
        EXPECT_LT(now.r, 40) << Describe(now);
    }
}

TEST_F(GlRendering, LightsWithTheKeyLightAndTheAmbientFill)
{
    // Seen square on, with the key light off, a face shows its colour times the ambient fill exactly.
    struct Case
    {
        const char* name;
        Color ambient;
        float intensity;
        int red;
    };
    // With the light off, the expected red is the paint's 1.0 times the ambient times 255: 0.4
    // gives 102 and 0.2 gives 51. With the light on, the same 0.2 ambient plus the key light must
    // bring red up to the top of the byte range.
    const Case cases[] = {
        {"ambient only", Color(0.4f, 0.4f, 0.4f), 0.0f, 102},
        {"darker ambient", Color(0.2f, 0.2f, 0.2f), 0.0f, 51},
        {"key light on", Color(0.2f, 0.2f, 0.2f), 1.0f, 255},
    };
    Camera& camera = MakeCamera();
    MakeMesh("box", ProceduralMeshes::Get(ProceduralMeshes::BOX), Paint(Color(1.0f, 0.0f, 0.0f)));
    SceneObject& sun = world.ActiveScene().CreateObject("sun");
    // Straight into the face the camera sees.
    sun.GetTransform().SetRotation(Quaternion::LookRotation(Vector3::Forward()));
    Light& light = sun.AddComponent<Light>();
    const Vector2 centre = PixelOf(camera, Vector3::Zero());
    // One world serves all the cases. Each case sets both the ambient colour and the intensity, so
    // nothing is inherited from the case before it.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RenderScene::For(world).SetAmbientColor(c.ambient);
        light.SetIntensity(c.intensity);
        const Color32 pixel = At(Render(), centre);
        EXPECT_NEAR(pixel.r, c.red, 3) << Describe(pixel);
        // The paint has no green at all, so what is measured here was added on top of the surface
        // colour. The limit leaves room for a little of that.
        EXPECT_LT(pixel.g, 40) << Describe(pixel);
    }
}

TEST_F(GlRendering, LightsLargeFacesAndSmallFineSurfacesAlikeWhereTheyFaceTheCamera)
{
    // Square on to the camera the rim light is nothing, so with the key light off a pixel shows its
    // colour times the ambient fill, however the surface is lit. A face whose corners lie far outside
    // the view sees the camera edge-on there: lit only at its corners, it would glow with their rim.
    struct Case
    {
        const char* name;
        std::string_view mesh;
        Vector3 scale;
    };
    // At scale 400 the wall's corners lie 200 units to each side while its face is just 4.5 units
    // from the camera. At scale 0.5 the ball has a radius of 0.25.
    const Case cases[] = {
        {"wall reaching far past the view", ProceduralMeshes::BOX, Vector3(400.0f, 400.0f, 1.0f)},
        {"small finely divided ball", ProceduralMeshes::BLOB, Vector3(0.5f, 0.5f, 0.5f)},
    };
    RenderScene::For(world).SetAmbientColor(Color(0.4f, 0.4f, 0.4f));
    // The light exists but gives nothing, so what remains is the ambient fill: 0.4 times 255 is
    // 102, the red expected below.
    world.ActiveScene().CreateObject("sun").AddComponent<Light>().SetIntensity(0.0f);
    Camera& camera = MakeCamera();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::shared_ptr<Material> paint = Paint(Color(1.0f, 0.0f, 0.0f));
        // The rim is set high so that any of it reaching the middle pixel would show clearly, and
        // the glossiness is set to zero so that a highlight cannot be mistaken for it.
        paint->SetRimStrength(1.0f);
        paint->SetGlossiness(0.0f);
        MeshRenderer& surface = MakeMesh(c.name, ProceduralMeshes::Get(c.mesh), paint);
        surface.GetTransform().SetLocalScale(c.scale);
        const Color32 pixel = At(Render(), PixelOf(camera, Vector3::Zero()));
        EXPECT_NEAR(pixel.r, 102, 3) << Describe(pixel);
        EXPECT_LT(pixel.g, 4) << Describe(pixel);
        // Takes the surface out of the next frame. The wall's front at z = -0.5 would otherwise
        // cover the ball, whose front is at z = -0.25.
        surface.GetSceneObject().SetActive(false);
    }
}

// A texture made in memory: every pixel the same colour.
class SolidTexture : public TextureSource
{
public:
    explicit SolidTexture(Color32 _color)
    {
        // Two by two pixels of four bytes fill the 16 byte array exactly, so each pass writes one
        // whole pixel.
        for (std::size_t i = 0; i < m_Pixels.size(); i += 4)
        {
            m_Pixels[i] = _color.r;
            m_Pixels[i + 1] = _color.g;
            m_Pixels[i + 2] = _color.b;
            m_Pixels[i + 3] = _color.a;
        }
    }
    int TextureWidth() const override { return 2; }
    int TextureHeight() const override { return 2; }
    TextureFormat Format() const override { return TextureFormat::RGBA8; }
    // Points into this object, so the pixels stay valid only as long as the texture itself is
    // alive.
    const std::uint8_t* TexturePixels() const override { return m_Pixels.data(); }
    // The pixels are written in the constructor and not changed afterwards, so one fixed version
    // is enough.
    std::uint64_t TextureVersion() const override { return 1; }

private:
    std::array<std::uint8_t, 16> m_Pixels{};
};

TEST_F(GlRendering, TexturedAndPlainSurfacesAreLitAlike)
{
    // A plain colour and a white material with a texture of that colour must come out the same, in
    // whichever order the two kinds are drawn; a texture that cannot be found shows magenta.
    const auto green = std::make_shared<SolidTexture>(Color32(0, 204, 0, 255));
    // The registry is reached through static functions and not through the world, so the entry
    // outlives this test's world unless it is taken out again at the end.
    TextureRegistry::Register("test:green", green);
    // With no rim or highlight, a face's colour depends on its normal only.
    renderer->SetBaseRimStrength(0.0f);
    Camera& camera = MakeCamera();
    // 0.8 times 255 is 204, the green of the texture. White multiplied by that texture therefore
    // gives the same surface colour as this plain paint.
    const auto plainPaint = Paint(Color(0.0f, 0.8f, 0.0f));
    const auto texturedPaint = Paint(Color::White());
    texturedPaint->SetTextureKey("test:green");
    const auto missingPaint = Paint(Color::White());
    missingPaint->SetTextureKey("test:nothing");
    for (const auto& paint : {plainPaint, texturedPaint, missingPaint})
    {
        paint->SetGlossiness(0.0f);
    }
    // The boxes are one unit wide, so centres 1.3 apart leave gaps of 0.3 and each probe meets its
    // own box. All three front faces share one normal, which is what makes their lighting
    // comparable.
    const Vector3 left(-1.3f, 0.0f, 0.0f);
    const Vector3 right(1.3f, 0.0f, 0.0f);
    const Vector3 middle(0.0f, 0.0f, 0.0f);
    MakeMesh("textured", ProceduralMeshes::Get(ProceduralMeshes::BOX), texturedPaint, left);
    MakeMesh("plain", ProceduralMeshes::Get(ProceduralMeshes::BOX), plainPaint, right);
    MakeMesh("missing", ProceduralMeshes::Get(ProceduralMeshes::BOX), missingPaint, middle);

    ScopedLogCapture capture;
    const gltest::Frame frame = Render();
    const Color32 textured = At(frame, PixelOf(camera, left));
    const Color32 plain = At(frame, PixelOf(camera, right));
    EXPECT_GT(plain.g, 60) << Describe(plain);
    EXPECT_TRUE(Near(textured, plain, 2)) << Describe(textured) << " vs " << Describe(plain);
    const Color32 missing = At(frame, PixelOf(camera, middle));
    // Magenta is lit like any other surface colour, so its brightness is not fixed. Equal red and
    // blue with almost no green identify it at whatever strength.
    EXPECT_GT(missing.r, 60) << Describe(missing);
    EXPECT_NEAR(missing.r, missing.b, 2) << Describe(missing);
    EXPECT_LT(missing.g, 10) << Describe(missing);
    EXPECT_EQ(renderer->Stats().meshesDrawn, 3);
    TextureRegistry::Unregister("test:green");
}

TEST_F(GlRendering, HidesWhatTheCameraMustNotDraw)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        // Each one makes a single reason for the box, or the whole picture, not to appear.
        void (*hide)(Camera&, MeshRenderer&);
        Color32 expected;
        int submitted;  // meshes sent to the GPU (culling of back faces happens there)
    };
    // The numbers follow from a camera at z = -5 and a unit box at the origin. At scale 30 the box
    // reaches from -15 to 15 and surrounds the camera; z = -8 is three units behind it; a far
    // plane of 3 ends at z = -2, short of the box's front at -0.5.
    const Case cases[] = {
        {"layer outside the culling mask",
         [](Camera& _camera, MeshRenderer& _box)
         {
             _box.GetSceneObject().SetLayer(5);
             // Clears bit 5 and leaves the other layers visible, so the box disappears because of
             // its own layer and not because the mask is empty.
             _camera.SetCullingMask(Camera::ALL_LAYERS & ~(1u << 5));
         },
         BACKGROUND_BYTES, 0},
        {"renderer disabled", [](Camera&, MeshRenderer& _box) { _box.SetEnabled(false); }, BACKGROUND_BYTES,
         0},
        {"object inactive", [](Camera&, MeshRenderer& _box) { _box.GetSceneObject().SetActive(false); },
         BACKGROUND_BYTES, 0},
        // Seen from inside, every face of a box turns its back: culled.
        {"camera inside the box",
         [](Camera&, MeshRenderer& _box) { _box.GetTransform().SetLocalScale(Vector3(30.0f, 30.0f, 30.0f)); },
         BACKGROUND_BYTES, 1},
        // Wholly outside the view: not even sent.
        {"behind the camera",
         [](Camera&, MeshRenderer& _box) { _box.GetTransform().SetPosition(Vector3(0.0f, 0.0f, -8.0f)); },
         BACKGROUND_BYTES, 0},
        {"beside the view",
         [](Camera&, MeshRenderer& _box) { _box.GetTransform().SetPosition(Vector3(40.0f, 0.0f, 0.0f)); },
         BACKGROUND_BYTES, 0},
        {"past the far plane", [](Camera& _camera, MeshRenderer&) { _camera.SetFarClipPlane(3.0f); },
         BACKGROUND_BYTES, 0},
        // No camera draws: the frame keeps the letterbox colour.
        {"camera disabled", [](Camera& _camera, MeshRenderer&) { _camera.SetEnabled(false); }, BLACK, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps one case's changes to the camera or box out of the next.
        // The same renderer draws them all, so it also has to cope with a different world on each
        // call.
        World local;
        local.GetScreen().SetSize(WIDTH, HEIGHT);
        SceneObject& cameraObject = local.ActiveScene().CreateObject("camera");
        cameraObject.GetTransform().SetPosition(Vector3(0.0f, 0.0f, -5.0f));
        Camera& camera = cameraObject.AddComponent<Camera>();
        camera.SetClearColor(BACKGROUND);
        MeshRenderer& box = local.ActiveScene().CreateObject("box").AddComponent<MeshRenderer>();
        box.SetMesh(ProceduralMeshes::Get(ProceduralMeshes::BOX));
        box.SetSharedMaterial(Paint(Color::Red()));
        c.hide(camera, box);
        // Called directly because Render() would draw the fixture's world, which is empty in this
        // test.
        renderer->RenderFrame(local, Viewport{0, 0, WIDTH, HEIGHT}, WIDTH, HEIGHT);
        gltest::Frame frame{WIDTH, HEIGHT, {}};
        ASSERT_TRUE(renderer->ReadPixels(WIDTH, HEIGHT, frame.rgba));
        EXPECT_TRUE(Near(frame.At(WIDTH / 2, HEIGHT / 2), c.expected, 2))
            << Describe(frame.At(WIDTH / 2, HEIGHT / 2));
        // The pixel alone cannot tell the cases apart. The count shows whether the box was
        // rejected before submission, giving 0, or sent and then culled face by face, giving 1.
        EXPECT_EQ(renderer->Stats().meshesDrawn, c.submitted);
    }
}

TEST_F(GlRendering, NearerSurfacesHideFartherOnes)
{
    Camera& camera = MakeCamera();
    // The far box is created last, so only the depth test keeps it behind.
    MakeMesh("near", ProceduralMeshes::Get(ProceduralMeshes::BOX), Paint(Color::Green()),
             Vector3(0.0f, 0.0f, -1.0f));
    MakeMesh("far", ProceduralMeshes::Get(ProceduralMeshes::BOX), Paint(Color::Red()),
             Vector3(0.0f, 0.0f, 1.0f));
    // Both boxes cover this pixel: the near one spans z from -1.5 to -0.5, the far one from 0.5 to
    // 1.5. Seen from z = -5, green has to win.
    const Color32 pixel = At(Render(), PixelOf(camera, Vector3::Zero()));
    EXPECT_GT(pixel.g, 150) << Describe(pixel);
    EXPECT_LT(pixel.r, 40) << Describe(pixel);
}

TEST_F(GlRendering, CamerasDrawInDepthOrderIntoTheirRects)
{
    // Created first but given the greater depth. If creation order decided, the main camera would
    // clear the full viewport afterwards and wipe out the blue half.
    Camera& overlay = MakeCamera("overlay");
    overlay.SetDepth(1.0f);
    // The rectangle is in fractions of the viewport: the right half starts at pixel 60 of 120. The
    // probes at 58 and 62 lie just on either side of that border.
    overlay.SetViewportRect(Rect(0.5f, 0.0f, 0.5f, 1.0f));
    overlay.SetClearColor(Color::Blue());
    Camera& main = MakeCamera("main");  // created later but drawn first, by depth
    main.SetClearColor(Color::Red());
    // A letterboxed viewport: the framebuffer outside it keeps the letterbox colour.
    renderer->SetLetterboxColor(Color(0.0f, 1.0f, 0.0f));
    // Leaves a bar of 20 rows at the top and at the bottom. Rows 10 and 190 fall inside those
    // bars, and because the bars are equal the check does not depend on which end rows are counted
    // from.
    renderer->RenderFrame(world, Viewport{0, 20, WIDTH, HEIGHT - 40}, WIDTH, HEIGHT);
    gltest::Frame frame{WIDTH, HEIGHT, {}};
    ASSERT_TRUE(renderer->ReadPixels(WIDTH, HEIGHT, frame.rgba));
    // Exact comparison works here because these are clear colours made of 0 and 1, which become 0
    // and 255 without rounding.
    EXPECT_EQ(frame.At(10, HEIGHT / 2), Color32(255, 0, 0, 255));
    EXPECT_EQ(frame.At(WIDTH - 10, HEIGHT / 2), Color32(0, 0, 255, 255));
    EXPECT_EQ(frame.At(WIDTH / 2 - 2, HEIGHT / 2), Color32(255, 0, 0, 255));
    EXPECT_EQ(frame.At(WIDTH / 2 + 2, HEIGHT / 2), Color32(0, 0, 255, 255));
    EXPECT_EQ(frame.At(10, 10), Color32(0, 255, 0, 255));
    EXPECT_EQ(frame.At(10, HEIGHT - 10), Color32(0, 255, 0, 255));
    EXPECT_EQ(renderer->Stats().cameras, 2);
}

TEST_F(GlRendering, DrawsUiOverTheSceneWithGroupAlpha)
{
    MakeCamera().SetClearColor(Color::Black());
    Canvas& canvas = gltest::MakeCanvas(world, "canvas");
    // Covers columns 10 to 59 and rows 20 to 79, so the probes at column 9 and row 81 lie just
    // outside it and must stay black.
    Image& image = gltest::MakeElement(canvas.GetSceneObject(), "image", Rect(10, 20, 50, 60));
    image.SetColor(Color(0.9f, 0.2f, 0.6f));
    SceneObject& faded = world.ActiveScene().CreateObject("faded", &canvas.GetSceneObject());
    gltest::Place(faded.AddComponent<RectTransform>(), Rect(0, 150, 120, 50));
    // The alpha is set on the parent while the child image is plain white. Half of white over
    // black is 127.5, so a grey near 128 proves that the group's alpha reached the child.
    faded.AddComponent<PanelGroup>().SetAlpha(0.5f);
    gltest::MakeElement(faded, "half", Rect(0, 0, 120, 50)).SetColor(Color::White());
    // Created after the two plain quads so that those stay next to each other in drawing order and
    // can share a batch; the circle brings its own texture and needs a second one.
    Image& circle = gltest::MakeElement(canvas.GetSceneObject(), "circle", Rect(70, 20, 40, 40));
    circle.SetSprite(ProceduralSprites::GetSprite(ProceduralSprites::CIRCLE));

    const gltest::Frame frame = Render();
    const Color32 inside = frame.At(35, 50);
    // The colour's channels come to 229.5, 51 and 153 as bytes, hence the tolerance for the
    // rounded red.
    EXPECT_TRUE(Near(inside, Color32(230, 51, 153, 255), 2)) << Describe(inside);
    EXPECT_EQ(frame.At(9, 50), BLACK);
    EXPECT_EQ(frame.At(35, 81), BLACK);
    const Color32 half = frame.At(60, 175);
    EXPECT_TRUE(Near(half, Color32(128, 128, 128, 255), 3)) << Describe(half);
    EXPECT_TRUE(Near(frame.At(90, 40), Color32(255, 255, 255, 255), 2)) << "the circle's middle";
    EXPECT_EQ(frame.At(71, 21), BLACK) << "the circle's corner is transparent";
    EXPECT_EQ(renderer->Stats().uiBatches, 2) << "white quads, then the circle";
}

TEST_F(GlRendering, UiChangesShowOnTheNextFrame)
{
    // The UI is sent to the GPU only when it changes, so every kind of change must still get there.
    MakeCamera().SetClearColor(Color::Black());
    Canvas& canvas = gltest::MakeCanvas(world, "canvas");
    Image& image = gltest::MakeElement(canvas.GetSceneObject(), "image", Rect(10, 20, 40, 40));
    image.SetColor(Color::Red());
    EXPECT_EQ(Render().At(30, 40), Color32(255, 0, 0, 255));
    // The second frame has nothing new to send, so it must draw from what the GPU already holds.
    // Skipping the draw along with the upload would leave black here.
    EXPECT_EQ(Render().At(30, 40), Color32(255, 0, 0, 255)) << "an unchanged UI draws as before";

    image.SetColor(Color::Blue());
    EXPECT_EQ(Render().At(30, 40), Color32(0, 0, 255, 255)) << "same vertices, new colour";

    // The 40 by 40 image now covers columns 60 to 99 and rows 120 to 159. The old middle at (30,
    // 40) must fall back to black and the new one at (80, 140) must be blue.
    image.GetSceneObject().GetComponent<RectTransform>()->SetAnchoredPosition(Vector2(60, 120));
    gltest::Frame frame = Render();
    EXPECT_EQ(frame.At(30, 40), BLACK) << "moved away";
    EXPECT_EQ(frame.At(80, 140), Color32(0, 0, 255, 255));

    // Placed where the first image used to be, so the probe at (30, 40) goes from black to green
    // while the moved image has to survive the larger upload.
    Image& second = gltest::MakeElement(canvas.GetSceneObject(), "second", Rect(10, 20, 40, 40));
    second.SetColor(Color::Green());
    frame = Render();
    EXPECT_EQ(frame.At(30, 40), Color32(0, 255, 0, 255)) << "a new graphic";
    EXPECT_EQ(frame.At(80, 140), Color32(0, 0, 255, 255));

    // With both hidden there is no geometry left. An update that ignored an empty UI would go on
    // drawing the last one.
    image.GetSceneObject().SetActive(false);
    second.GetSceneObject().SetActive(false);
    EXPECT_EQ(Render().At(30, 40), BLACK) << "nothing left to draw";
    second.GetSceneObject().SetActive(true);
    EXPECT_EQ(Render().At(30, 40), Color32(0, 255, 0, 255)) << "shown again";
}

TEST_F(GlRendering, TextShowsInTheWorldsDefaultFont)
{
    const auto font = UseDefaultFont();
    if (font == nullptr)
    {
        GTEST_SKIP() << "the default font is not installed";
    }
    // There is no camera in this test, so the text is drawn over the black letterbox colour and
    // anything bright must be ink.
    Canvas& canvas = gltest::MakeCanvas(world, "canvas");
    Text& label = gltest::MakeElement<Text>(canvas.GetSceneObject(), "label", Rect(0, 100, 120, 40));
    label.SetFontSize(28);
    label.SetAlignment(TextAnchor::MIDDLE_CENTER);
    label.SetText("Hello");

    const gltest::Frame frame = Render();
    int lit = 0;
    int stray = 0;
    for (int y = 0; y < HEIGHT; ++y)
    {
        for (int x = 0; x < WIDTH; ++x)
        {
            // The label is as wide as the frame, so only the rows need checking: 100 up to, but
            // not including, 140.
            const bool inRect = y >= 100 && y < 140;
            const bool ink = frame.At(x, y).r > 60;
            lit += inRect && ink ? 1 : 0;
            stray += !inRect && ink ? 1 : 0;
        }
    }
    // Asks for a fair amount of ink and not for particular glyph shapes, which would tie the test
    // to one rasterisation of the font.
    EXPECT_GT(lit, 100);
    EXPECT_EQ(stray, 0);
}

// Layout that depends on a text's size must not change with the renderer: the headless null renderer and
// the GL one see the same measurements, and drawing leaves the text exactly as it was.
TEST_F(GlRendering, TextMeasuresTheSameHeadlessAndDrawnAndDrawingLeavesItAlone)
{
    const auto font = UseDefaultFont();
    if (font == nullptr)
    {
        GTEST_SKIP() << "the default font is not installed";
    }
    Canvas& canvas = gltest::MakeCanvas(world, "canvas");
    Text& label = gltest::MakeElement<Text>(canvas.GetSceneObject(), "label", Rect(0, 100, 120, 60));
    label.SetFontSize(22);
    label.SetAlignment(TextAnchor::MIDDLE_CENTER);
    label.SetText("Mint\nWW");

    // Holds a copy of the vertices, not a reference, so a later frame that changed the text's mesh
    // could not change the earlier measurement along with it.
    struct Measured
    {
        float width = 0.0f;
        float height = 0.0f;
        std::vector<UiVertex> mesh;
    };
    const auto measure = [&label] {
        return Measured{label.PreferredWidth(), label.PreferredHeight(), label.Mesh().Vertices()};
    };
    // The ASSERT inside leaves only this lambda, not the test, and keeps the loop from indexing
    // past the shorter mesh. Sizes and positions are compared exactly, since both renderers must
    // lead to the very same layout.
    const auto same = [](const Measured& _a, const Measured& _b)
    {
        EXPECT_EQ(_a.width, _b.width);
        EXPECT_EQ(_a.height, _b.height);
        ASSERT_EQ(_a.mesh.size(), _b.mesh.size());
        for (std::size_t i = 0; i < _a.mesh.size(); ++i)
        {
            EXPECT_EQ(_a.mesh[i].position, _b.mesh[i].position) << "vertex " << i;
            EXPECT_EQ(_a.mesh[i].uv0, _b.mesh[i].uv0) << "vertex " << i;
        }
    };

    NullRenderer headless;
    // The headless frame comes first, so the reference measurement is taken before the OpenGL
    // renderer has seen this text.
    headless.RenderFrame(world, Viewport{0, 0, WIDTH, HEIGHT}, WIDTH, HEIGHT);
    const Measured before = measure();
    EXPECT_EQ(&label.Metrics(), font.get()) << "headless text lays out in the real font";
    // The text has two lines, split at the newline, so its height is twice the font's line height
    // at size 22.
    EXPECT_NEAR(before.height, 2.0f * font->LineHeight(22), 0.01f);

    Render();
    // The label was never given a font of its own. It must still have none after drawing and go on
    // taking the world's default.
    EXPECT_EQ(label.Font(), nullptr) << "drawing gave the text a font";
    // Asked before measure() runs again, because fetching the mesh there could hide that drawing
    // had marked the text as changed.
    EXPECT_FALSE(label.IsVerticesDirty()) << "drawing changed what the text lays out";
    same(before, measure());

    // And a world drawn only headless measures the same as one drawn with GL.
    World other;
    other.GetScreen().SetSize(WIDTH, HEIGHT);
    // The default font belongs to a world, so the second world has to be given the same font
    // object for the two layouts to be comparable.
    FontService::For(other).SetDefaultFont(font);
    Canvas& otherCanvas = gltest::MakeCanvas(other, "canvas");
    Text& twin = gltest::MakeElement<Text>(otherCanvas.GetSceneObject(), "label", Rect(0, 100, 120, 60));
    twin.SetFontSize(22);
    twin.SetAlignment(TextAnchor::MIDDLE_CENTER);
    twin.SetText("Mint\nWW");
    headless.RenderFrame(other, Viewport{0, 0, WIDTH, HEIGHT}, WIDTH, HEIGHT);
    // The label has been drawn by OpenGL and the twin has not, so any influence of the renderer on
    // layout would show as a difference between them.
    same(Measured{twin.PreferredWidth(), twin.PreferredHeight(), twin.Mesh().Vertices()}, measure());
}

TEST_F(GlRendering, LoadsPicturesAndShowsMissingOnesInMagenta)
{
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("macaron_gl_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(root);
    // Four by four pixels of four bytes, starting at zero. The loop sets green to 200 and alpha to
    // 255, which leaves red and blue at 0.
    std::vector<std::uint8_t> pixels(4 * 4 * 4, 0);
    for (std::size_t i = 0; i < pixels.size(); i += 4)
    {
        pixels[i + 1] = 200;
        pixels[i + 3] = 255;
    }
    ASSERT_TRUE(OffscreenContext::SavePng(root / "green.png", 4, 4, pixels));
    // Picture keys are looked up below this directory, so it has to be set before the first frame
    // resolves them.
    renderer->SetAssetRoot(root);

    Canvas& canvas = gltest::MakeCanvas(world, "canvas");
    // These records carry just a texture key, which is enough to make the renderer look for a file
    // of that name.
    auto sprite = [](std::string _key)
    {
        auto record = std::make_shared<Sprite>();
        record->textureKey = std::move(_key);
        return record;
    };
    gltest::MakeElement(canvas.GetSceneObject(), "picture", Rect(0, 0, 60, 60))
        .SetSprite(sprite("green.png"));
    gltest::MakeElement(canvas.GetSceneObject(), "missing", Rect(60, 0, 60, 60))
        .SetSprite(sprite("ui/nothing.png"));

    // Must exist before the first frame, because that is when the missing file is looked for and
    // reported.
    ScopedLogCapture capture;
    gltest::Frame frame = Render();
    EXPECT_TRUE(Near(frame.At(30, 30), Color32(0, 200, 0, 255), 2)) << Describe(frame.At(30, 30));
    EXPECT_EQ(frame.At(90, 30), Color32(255, 0, 255, 255));
    const std::string line =
        "Texture 'ui/nothing.png': no picture file at " + (root / "ui/nothing.png").string();
    EXPECT_TRUE(capture->Contains(line)) << line;

    // Resolved once: the next frame neither reloads nor reports again.
    capture.Sink().Clear();
    frame = Render();
    EXPECT_TRUE(capture->Entries().empty());
    // Covers both pictures: the file that was found is not uploaded again, and the missing one is
    // not tried again.
    EXPECT_EQ(renderer->Stats().textureUploads, 0);
    // The parent directory does not exist, and the failure has to come back as false.
    EXPECT_FALSE(OffscreenContext::SavePng(root / "none" / "x.png", 4, 4, pixels));
    std::filesystem::remove_all(root);
}

TEST_F(GlRendering, PaintsARegisteredPictureOnceForItsUploadAndKeepsNoCopy)
{
    ResourceLoader& loader = ResourceLoader::For(world);
    int painted = 0;
    // The size is given at registration, apart from the function that paints. That lets a sprite
    // be handed out before a single pixel exists.
    loader.RegisterPicture("UI/img_blue", 4, 4,
                           [&]
                           {
                               ++painted;
                               PixelImage image(4, 4);
                               for (std::size_t i = 0; i < image.rgba.size(); i += 4)
                               {
                                   image.rgba[i + 2] = 220;
                                   image.rgba[i + 3] = 255;
                               }
                               return image;
                           });
    Canvas& canvas = gltest::MakeCanvas(world, "canvas");
    const std::shared_ptr<const Sprite> sprite = loader.LoadSprite("UI/img_blue");
    ASSERT_NE(sprite, nullptr);
    gltest::MakeElement(canvas.GetSceneObject(), "picture", Rect(0, 0, 60, 60)).SetSprite(sprite);
    // Neither loading the sprite nor giving it to an image may paint. The work waits until a frame
    // needs the texture.
    EXPECT_EQ(painted, 0);

    gltest::Frame frame = Render();
    EXPECT_TRUE(Near(frame.At(30, 30), Color32(0, 0, 220, 255), 2)) << Describe(frame.At(30, 30));
    frame = Render();
    EXPECT_TRUE(Near(frame.At(30, 30), Color32(0, 0, 220, 255), 2)) << Describe(frame.At(30, 30));
    // Two frames have been drawn by now, so the second must have used the texture already on the
    // GPU.
    EXPECT_EQ(painted, 1);
    // The upload let the pixels go: asking for them again paints anew.
    TextureRegistry::Find(sprite->textureKey)->TexturePixels();
    EXPECT_EQ(painted, 2);
}

TEST_F(GlRendering, LetsIdlePaintedPicturesGoAndPaintsThemAgainWhenShown)
{
    // Two painted pictures, one drawn every frame and one hidden after the first, beside an in-memory
    // texture that cannot be made again (hidden too): only the hidden painted one may be let go.
    ResourceLoader& loader = ResourceLoader::For(world);
    int paintedShown = 0;
    int paintedHidden = 0;
    // Builds a painter for one picture. The counter is captured by reference, so each picture's
    // paintings can be counted from outside, while the blue value is copied because the parameter
    // ends with this call.
    const auto paint = [](int& _count, std::uint8_t _blue)
    {
        return [&_count, _blue]
        {
            ++_count;
            PixelImage image(4, 4);
            for (std::size_t i = 0; i < image.rgba.size(); i += 4)
            {
                image.rgba[i + 2] = _blue;
                image.rgba[i + 3] = 255;
            }
            return image;
        };
    };
    // The two blues differ so that a picture painted again under the wrong key would show in the
    // pixel check at the end.
    loader.RegisterPicture("UI/img_shown", 4, 4, paint(paintedShown, 220));
    loader.RegisterPicture("UI/img_hidden", 4, 4, paint(paintedHidden, 120));
    const auto green = std::make_shared<SolidTexture>(Color32(0, 204, 0, 255));
    TextureRegistry::Register("test:green", green);
    auto greenSprite = std::make_shared<Sprite>();
    greenSprite->textureKey = "test:green";

    Canvas& canvas = gltest::MakeCanvas(world, "canvas");
    gltest::MakeElement(canvas.GetSceneObject(), "shown", Rect(0, 0, 40, 40))
        .SetSprite(loader.LoadSprite("UI/img_shown"));
    Image& hidden = gltest::MakeElement(canvas.GetSceneObject(), "hidden", Rect(40, 0, 40, 40));
    hidden.SetSprite(loader.LoadSprite("UI/img_hidden"));
    Image& solid = gltest::MakeElement(canvas.GetSceneObject(), "solid", Rect(80, 0, 40, 40));
    solid.SetSprite(greenSprite);

    Render();
    EXPECT_EQ(renderer->CachedTextureCount(), 3);
    hidden.GetSceneObject().SetActive(false);
    solid.GetSceneObject().SetActive(false);
    // Waits for the idle limit and one check interval more, so that a check falling just short of
    // the limit is followed by another that is past it.
    const auto idleFrames = static_cast<int>(GlTextureCache::IDLE_FRAMES + GlTextureCache::IDLE_CHECK_FRAMES);
    for (int frame = 0; frame < idleFrames; ++frame)
    {
        Render();
    }
    // The shown picture and the green texture remain. The green one has been idle just as long,
    // but it has no painter to bring it back.
    EXPECT_EQ(renderer->CachedTextureCount(), 2);
    EXPECT_EQ(paintedShown, 1);
    EXPECT_EQ(paintedHidden, 1);

    hidden.GetSceneObject().SetActive(true);
    solid.GetSceneObject().SetActive(true);
    const gltest::Frame frame = Render();
    // Two images return but only one upload is allowed: the hidden picture is painted and sent
    // again, while the green texture must still be on the GPU.
    EXPECT_EQ(renderer->Stats().textureUploads, 1);
    EXPECT_EQ(paintedHidden, 2);
    EXPECT_EQ(renderer->CachedTextureCount(), 3);
    EXPECT_TRUE(Near(frame.At(60, 20), Color32(0, 0, 120, 255), 2)) << Describe(frame.At(60, 20));
    EXPECT_TRUE(Near(frame.At(100, 20), Color32(0, 204, 0, 255), 2)) << Describe(frame.At(100, 20));
    TextureRegistry::Unregister("test:green");
}

TEST_F(GlRendering, UploadsMeshesOnceAndReleasesThemWhenUnused)
{
    MakeCamera();
    // Made here and not taken from ProceduralMeshes, where a repeated Get returns the same object,
    // so that this test controls who still holds the mesh.
    std::shared_ptr<const Mesh> mesh = Mesh::CreateBox("crate", Vector3::One());
    MeshRenderer& crate = MakeMesh("crate", mesh, Paint(Color::White()));
    Render();
    EXPECT_EQ(renderer->Stats().meshUploads, 1);
    EXPECT_EQ(renderer->CachedMeshCount(), 1);
    Render();
    // The statistics describe the latest frame, so zero means that this second frame found the
    // mesh already uploaded.
    EXPECT_EQ(renderer->Stats().meshUploads, 0);

    // Still referenced: a release keeps it.
    world.ReleaseUnusedResources();
    Render();
    EXPECT_EQ(renderer->CachedMeshCount(), 1);

    // Every holder has to let go before the release can find the mesh unused: the component gives
    // up its share when the object is really destroyed, which waits for FlushDestroys, and the
    // local pointer is reset after that.
    crate.GetSceneObject().Destroy();
    world.FlushDestroys();
    mesh.reset();
    world.ReleaseUnusedResources();
    EXPECT_EQ(renderer->CachedMeshCount(), 1) << "dropped at the next frame, with the context current";
    // The release alone leaves the cached copy in place. This frame carries it out, which is why
    // the count is read once before and once after.
    Render();
    EXPECT_EQ(renderer->CachedMeshCount(), 0);
}

TEST_F(GlRendering, NeedsACurrentContext)
{
    OffscreenContext::ClearCurrent();
    std::string error;
    EXPECT_EQ(CreateGlRenderer(error), nullptr);
    EXPECT_EQ(error,
              "CreateGlRenderer: there is no current OpenGL context; create the window or an "
              "OffscreenContext first");
    // Restores the context that the first line took away. TearDown deletes the renderer's OpenGL
    // objects and needs it to be current.
    ASSERT_TRUE(s_Context->MakeCurrent());

    std::string sizeError;
    // A zero width is refused even though the height is valid. The message puts width before
    // height, so 0x10 means 0 by 10.
    EXPECT_EQ(OffscreenContext::Create(0, 10, sizeError), nullptr);
    EXPECT_EQ(sizeError, "OffscreenContext: the size must be positive, not 0x10");
}

// Uses no fixture, so it runs on machines without OpenGL too.
TEST(NullRenderer, HasNoPixels)
{
    World world;
    NullRenderer renderer;
    // A frame is drawn first, so the refusal below cannot be put down to nothing having been
    // rendered yet.
    renderer.RenderFrame(world, Viewport{0, 0, 10, 10}, 10, 10);
    std::vector<std::uint8_t> pixels;
    EXPECT_FALSE(renderer.ReadPixels(10, 10, pixels));
    EXPECT_TRUE(pixels.empty());
    EXPECT_STREQ(renderer.Name(), "null");
}

}  // namespace
}  // namespace engine
