// The demo scene: what it is made of, its published layout, and the button changing the label.
#include <gtest/gtest.h>

#include <string>

#include "content/demo_press_counter.h"
#include "content/demo_scene.h"
#include "engine/core/world.h"
#include "engine/platform/pointer_input.h"
#include "engine/platform/window_letterbox.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_meshes.h"
#include "engine/render/render_scene.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace
{

using content::DemoScene;

// Loads the demo scene into a fresh world for each case and checks its camera, meshes, layout and
// button through named objects and their components. The constructor sets the screen size,
// registers and loads the scene and runs one frame, so a test starts from a scene that has already
// been updated once. Taps go to that world's EventSystem in screen pixels and are followed by a
// frame, after which label text and panel colour are read. Expected rects are the scene's
// published reference rects times a scale.
struct DemoWorld
{
    DemoWorld(int _width, int _height)
    {
        // The size is set before the load so that the first frame already lays out for it;
        // registering must also come first, because the load finds the scene by name.
        world.GetScreen().SetSize(_width, _height);
        DemoScene::Register(world);
        EXPECT_TRUE(world.LoadSceneImmediately(DemoScene::NAME));
        world.Frame();
    }

    template <class T>
    T& Get(const char* _object)
    {
        // A missing object and a missing component fail separately, each naming the object, and
        // GetComponent is not called on a null object.
        engine::SceneObject* object = world.ActiveScene().Find(_object);
        EXPECT_NE(object, nullptr) << _object;
        T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << _object;
        return *component;
    }

    engine::Text& Label() { return Get<engine::Text>("Label"); }
    engine::Image& LabelPanel() { return Get<engine::Image>("Label Panel"); }

    void Tap(engine::Vector2 _screen)
    {
        // Down and up land on the same point with no frame between them; the frame afterwards lets
        // the scene react before a test reads it.
        engine::EventSystem& events = engine::EventSystem::For(world);
        events.PointerDown(0, _screen);
        events.PointerUp(0, _screen);
        world.Frame();
    }

    engine::World world;
};

// A reference-layout rect in screen pixels for a screen of the given size (the canvas matches width and
// height halfway, which for 9:16 screens is a plain scale).
engine::Rect Scaled(const engine::Rect& _rect, float _scale)
{
    // Position and size take the same factor: at 0.5, a rect at (100, 40) of 200 x 80 becomes (50,
    // 20) of 100 x 40.
    return {_rect.x * _scale, _rect.y * _scale, _rect.width * _scale, _rect.height * _scale};
}

// Alpha is not compared, so a change in transparency alone passes.
void ExpectColor(const engine::Color& _actual, const engine::Color& _expected)
{
    EXPECT_FLOAT_EQ(_actual.r, _expected.r);
    EXPECT_FLOAT_EQ(_actual.g, _expected.g);
    EXPECT_FLOAT_EQ(_actual.b, _expected.b);
}

TEST(DemoScene, HasACameraALightTheShapesAndTheStartingLabel)
{
    DemoWorld demo(720, 1280);
    engine::Camera* camera = engine::Camera::Main(demo.world);
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->Orthographic());
    EXPECT_NE(engine::RenderScene::For(demo.world).MainLight(), nullptr);

    // One of each procedural mesh, in the library's order.
    const auto& renderers = engine::RenderScene::For(demo.world).Renderers();
    const auto names = engine::ProceduralMeshes::Names();
    // Both sizes are asserted before the loop, since it uses one index for the renderers and the
    // names.
    ASSERT_EQ(static_cast<int>(renderers.size()), DemoScene::SHAPE_COUNT);
    ASSERT_EQ(renderers.size(), names.size());
    for (std::size_t i = 0; i < renderers.size(); ++i)
    {
        const engine::MeshRenderer* renderer = renderers[i];
        EXPECT_EQ(renderer->GetMesh(), engine::ProceduralMeshes::Get(names[i])) << names[i];
        ASSERT_NE(renderer->GetMesh(), nullptr);
        EXPECT_TRUE(renderer->GetMesh()->IsValid());
        EXPECT_GT(renderer->GetMesh()->TriangleCount(), 0);
        EXPECT_NE(renderer->SharedMaterial(), nullptr);
        // Every shape is in front of the camera and inside its view.
        const engine::Vector3 viewport = camera->WorldToViewportPoint(renderer->Bounds().center);
        // Only the centre of the bounds is tested, so a shape's edge may still reach past the
        // view. The depth check is needed because a point behind the camera can also project to x
        // and y between 0 and 1.
        EXPECT_GT(viewport.z, 0.0f);
        EXPECT_GT(viewport.x, 0.0f);
        EXPECT_LT(viewport.x, 1.0f);
        EXPECT_GT(viewport.y, 0.0f);
        EXPECT_LT(viewport.y, 1.0f);
    }

    EXPECT_EQ(demo.Label().GetText(), DemoScene::START_TEXT);
    ExpectColor(demo.LabelPanel().GetColor(), DemoScene::LABEL_PANEL_COLOR);
}

// All three sizes are 9:16 (720 / 1280 = 1080 / 1920 = 540 / 960 = 0.5625), so the width alone
// gives the scale for both axes. Another aspect ratio would need a different expected scale.
TEST(DemoScene, LayoutScalesFromTheReferenceToEveryPortraitScreen)
{
    struct Case
    {
        int width;
        int height;
    };
    for (const Case& c : {Case{720, 1280}, Case{1080, 1920}, Case{540, 960}})
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        DemoWorld demo(c.width, c.height);
        const float scale = static_cast<float>(c.width) / DemoScene::REFERENCE_WIDTH;
        struct Element
        {
            const char* name;
            engine::Rect reference;
        };
        for (const Element& element :
             {Element{"Button", DemoScene::BUTTON_RECT}, Element{"Label Panel", DemoScene::LABEL_PANEL_RECT},
              Element{"Header", DemoScene::HEADER_RECT}})
        {
            // Nested inside the size trace, so a failure prints both the screen size and the
            // element.
            SCOPED_TRACE(element.name);
            const engine::Rect actual = demo.Get<engine::RectTransform>(element.name).ScreenRect();
            const engine::Rect expected = Scaled(element.reference, scale);
            EXPECT_NEAR(actual.x, expected.x, 0.01f);
            EXPECT_NEAR(actual.y, expected.y, 0.01f);
            EXPECT_NEAR(actual.width, expected.width, 0.01f);
            EXPECT_NEAR(actual.height, expected.height, 0.01f);
        }
    }
}

// The three taps share one world, so their order matters: the count builds up from tap to tap.
TEST(DemoScene, EachButtonPressCountsAndTurnsThePanelGreen)
{
    DemoWorld demo(720, 1280);
    const engine::Rect button = Scaled(DemoScene::BUTTON_RECT, 720.0f / DemoScene::REFERENCE_WIDTH);
    const engine::Rect panel = Scaled(DemoScene::LABEL_PANEL_RECT, 720.0f / DemoScene::REFERENCE_WIDTH);

    // Tapping the label's own panel is not a press.
    demo.Tap(panel.Center());
    EXPECT_EQ(demo.Label().GetText(), DemoScene::START_TEXT);
    ExpectColor(demo.LabelPanel().GetColor(), DemoScene::LABEL_PANEL_COLOR);

    demo.Tap(button.Center());
    EXPECT_EQ(demo.Label().GetText(), "Button pressed 1");
    ExpectColor(demo.LabelPanel().GetColor(), DemoScene::LABEL_PANEL_PRESSED_COLOR);

    // On the button's own label, near its corner: still the button.
    demo.Tap(engine::Vector2(button.x + 5.0f, button.y + 5.0f));
    EXPECT_EQ(demo.Label().GetText(), "Button pressed 2");
    // Two after three taps: the tap on the panel was not counted.
    EXPECT_EQ(demo.Get<content::DemoPressCounter>("Button").Presses(), 2);
}

TEST(DemoScene, TheWindowTestsClickAndSamplePointsHitTheButtonAndThePanel)
{
    // tests/app/window_test.sh clicks window point (360, 1020) of a 720 x 1280 window and samples the
    // screenshot at (110, 530) for the panel colour.
    DemoWorld demo(720, 1280);
    engine::WindowLetterbox letterbox;
    // Window and game sizes are equal, so no bars take up part of the window.
    letterbox.Resize(720, 1280, 720, 1280);
    engine::PointerInput input(letterbox);

    const std::optional<engine::Vector2> sample = letterbox.WindowPointToScreen({110, 530});
    // Stops here when the point maps to nothing, because the optional is dereferenced next.
    ASSERT_TRUE(sample.has_value());
    EXPECT_TRUE(demo.Get<engine::RectTransform>("Label Panel").ScreenRect().Contains(*sample));

    engine::EventSystem& events = engine::EventSystem::For(demo.world);
    // Unlike Tap, this goes in as window coordinates through PointerInput and the letterbox, the
    // same conversion the sample point takes.
    input.MouseDown(events, {360, 1020});
    input.MouseUp(events, {360, 1020});
    demo.world.Frame();
    EXPECT_EQ(demo.Label().GetText(), "Button pressed 1");
}

}  // namespace
