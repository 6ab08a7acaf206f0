// The demo scene's objects: a ring of pastel shapes under a tilted camera, and a portrait UI over them.
#include "content/demo_scene.h"

#include <array>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "content/demo_press_counter.h"
#include "content/ui_layout.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_meshes.h"
#include "engine/render/render_scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content
{

namespace
{

using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// With ten shapes the ring puts neighbours about 1.17 apart, centre to centre.
constexpr float SHAPE_RING_RADIUS = 1.9f;

engine::Image& MakePanel(engine::Scene& _scene, engine::SceneObject& _parent, const std::string& _name,
                         const Rect& _area, const Color& _color)
{
    return UiLayout::MakePanel(_scene, _parent, _name, _area, _color);
}

// Fixes the text colour, so every label of the scene shares the one in the header.
engine::Text& MakeLabel(engine::Scene& _scene, engine::SceneObject& _parent, const std::string& _name,
                        std::string_view _text, int _fontSize)
{
    return UiLayout::MakeLabel(_scene, _parent, _name, _text, _fontSize, DemoScene::TEXT_COLOR);
}

// Sets up the view and the lighting. From a height of 5.5, a pitch of 35 degrees meets y = 0 about
// 7.9 ahead, near z = 0.35, so the camera looks almost at the middle of the ring.
void BuildCameraAndLight(engine::Scene& _scene)
{
    engine::SceneObject& cameraObject = _scene.CreateObject("Main Camera");
    cameraObject.SetTag(std::string(engine::Camera::MAIN_CAMERA_TAG));
    cameraObject.GetTransform().SetPosition(Vector3(0.0f, 5.5f, -7.5f));
    cameraObject.GetTransform().SetEulerAngles(Vector3(35.0f, 0.0f, 0.0f));
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetClearColor(DemoScene::CLEAR_COLOR);
    camera.SetFieldOfView(55.0f);

    engine::SceneObject& lightObject = _scene.CreateObject("Key Light");
    lightObject.GetTransform().SetEulerAngles(Vector3(50.0f, -30.0f, 0.0f));
    engine::Light& light = lightObject.AddComponent<engine::Light>();
    light.SetColor(Color(1.0f, 0.97f, 0.92f, 1.0f));
    light.SetIntensity(1.0f);
    // The ambient colour is kept by the world's RenderScene and not by an object of this scene, so
    // it is reached through the world.
    engine::RenderScene::For(_scene.GetWorld()).SetAmbientColor(Color(0.45f, 0.43f, 0.5f, 1.0f));
}

void BuildShapes(engine::Scene& _scene)
{
    const std::array<Color, 5> pastels = {
        Color(1.0f, 0.71f, 0.78f, 1.0f),   // strawberry
        Color(0.67f, 0.9f, 0.78f, 1.0f),   // pistachio
        Color(1.0f, 0.93f, 0.6f, 1.0f),    // lemon
        Color(0.78f, 0.72f, 0.96f, 1.0f),  // lavender
        Color(1.0f, 0.8f, 0.64f, 1.0f),    // apricot
    };
    // Each renderer shares ownership of its material, so the materials live on after this local
    // array is gone. The array must not be longer than the pastels, which are read by the same
    // index.
    std::array<std::shared_ptr<engine::Material>, 5> materials;
    for (std::size_t i = 0; i < materials.size(); ++i)
    {
        materials[i] = std::make_shared<engine::Material>("Pastel " + std::to_string(i), pastels[i]);
        materials[i]->SetGlossiness(0.4f);
        materials[i]->SetRimStrength(0.35f);
    }

    // One of each procedural shape, standing in a ring on the counter.
    engine::SceneObject& shapes = _scene.CreateObject("Shapes");
    // The number of shapes comes from the engine's list. SHAPE_COUNT in the header is not read
    // here and has to be kept equal to it by hand.
    const std::span<const std::string_view> names = engine::ProceduralMeshes::Names();
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        // Splits the full circle evenly: with ten names, shape 1 stands at 36 degrees, at about
        // (1.12, 0, 1.54). With no names the loop body never runs, so there is no division by
        // zero.
        const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(names.size());
        const float radians = angle * engine::Mathf::DEG2RAD;
        engine::SceneObject& shape = _scene.CreateObject("Shape " + std::string(names[i]), &shapes);
        // Sine on x and cosine on z measure the angle from the +Z axis, so shape 0 stands farthest
        // from the camera at (0, 0, 1.9). The yaw below uses the same angle, which turns each
        // shape along with its place in the ring.
        shape.GetTransform().SetLocalPosition(
            Vector3(SHAPE_RING_RADIUS * std::sin(radians), 0.0f, SHAPE_RING_RADIUS * std::cos(radians)));
        shape.GetTransform().SetLocalEulerAngles(Vector3(0.0f, angle, 0.0f));
        engine::MeshRenderer& renderer = shape.AddComponent<engine::MeshRenderer>();
        renderer.SetMesh(engine::ProceduralMeshes::Get(names[i]));
        // Five materials go round the ring, so shapes 0 and 5 hold the same one, and a change to
        // it would show on both.
        renderer.SetSharedMaterial(materials[i % materials.size()]);
    }
}

// Builds the canvas, then the label and its panel before the button, because the press counter
// takes both when it is created.
void BuildUi(engine::Scene& _scene)
{
    engine::SceneObject& canvasObject = _scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    engine::CanvasScaler& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution(Vector2(DemoScene::REFERENCE_WIDTH, DemoScene::REFERENCE_HEIGHT));
    // Weighs width and height equally. At 720 x 1280 both ratios are two thirds, so the weight
    // matters only on screens of another shape.
    scaler.SetMatchWidthOrHeight(0.5f);

    engine::Image& header =
        MakePanel(_scene, canvasObject, "Header", DemoScene::HEADER_RECT, DemoScene::HEADER_COLOR);
    MakeLabel(_scene, header.GetSceneObject(), "Title", "Macaron Shop", 72);

    engine::Image& labelPanel = MakePanel(_scene, canvasObject, "Label Panel", DemoScene::LABEL_PANEL_RECT,
                                          DemoScene::LABEL_PANEL_COLOR);
    engine::Text& label = MakeLabel(_scene, labelPanel.GetSceneObject(), "Label", DemoScene::START_TEXT, 56);

    engine::Image& buttonImage =
        MakePanel(_scene, canvasObject, "Button", DemoScene::BUTTON_RECT, DemoScene::BUTTON_COLOR);
    engine::SceneObject& buttonObject = buttonImage.GetSceneObject();
    engine::Button& button = buttonObject.AddComponent<engine::Button>();
    // Lives on the button's own object, and holds the label and its panel as Refs.
    DemoPressCounter& counter = buttonObject.AddComponent<DemoPressCounter>(label, labelPanel);
    engine::Ref<DemoPressCounter> counterRef(counter);
    // The listener captures a Ref and tests it at each click, so a click after the counter is gone
    // does nothing.
    button.OnClick().AddAuthoredListener(
        [counterRef]()
        {
            if (counterRef)
            {
                counterRef->Press();
            }
        });
    MakeLabel(_scene, buttonObject, "Button Label", "Press", 64);
}

}  // namespace

// Only stores the builder under the name; no object is made until the world calls it with a scene.
void DemoScene::Register(engine::World& _world)
{
    _world.RegisterScene(std::string(NAME), [](engine::Scene& _scene) { Build(_scene); });
}

// The three parts share nothing but the scene they are given, and each call creates a fresh set of
// objects in it.
void DemoScene::Build(engine::Scene& _scene)
{
    BuildCameraAndLight(_scene);
    BuildShapes(_scene);
    BuildUi(_scene);
}

}  // namespace content
