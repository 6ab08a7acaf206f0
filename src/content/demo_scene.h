// DemoScene: a small scene that shows every part of the engine the game draws with: a perspective
// camera, a key light, lit meshes in pastel materials, and a UI canvas with panels, a label and a button.
// Pressing the button changes the label to "Button pressed N" and its panel from pink to green. The
// rendering and window tests use it, so its layout is fixed and published here.
#pragma once

#include <string_view>

#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace engine
{
class Scene;
class World;
}  // namespace engine

namespace content
{

class DemoScene
{
public:
    static constexpr std::string_view NAME = "demo";
    static constexpr std::string_view START_TEXT = "Tap the button";

    // Layout in canvas units: the canvas scales a 1080 x 1920 reference to the screen, so at the default
    // 720 x 1280 window every value is two thirds in pixels. Rects are bottom-left based.
    static constexpr float REFERENCE_WIDTH = 1080.0f;
    static constexpr float REFERENCE_HEIGHT = 1920.0f;
    static constexpr engine::Rect HEADER_RECT{90.0f, 1560.0f, 900.0f, 240.0f};
    static constexpr engine::Rect LABEL_PANEL_RECT{140.0f, 1100.0f, 800.0f, 200.0f};
    static constexpr engine::Rect BUTTON_RECT{290.0f, 300.0f, 500.0f, 180.0f};

    static constexpr engine::Color CLEAR_COLOR{0.93f, 0.89f, 0.96f, 1.0f};
    static constexpr engine::Color HEADER_COLOR{1.0f, 0.97f, 0.88f, 1.0f};
    static constexpr engine::Color LABEL_PANEL_COLOR{1.0f, 0.72f, 0.8f, 1.0f};
    static constexpr engine::Color LABEL_PANEL_PRESSED_COLOR{0.56f, 0.86f, 0.6f, 1.0f};
    static constexpr engine::Color BUTTON_COLOR{0.74f, 0.68f, 0.95f, 1.0f};
    static constexpr engine::Color TEXT_COLOR{0.32f, 0.2f, 0.24f, 1.0f};

    // One of each of the engine's procedural meshes.
    static constexpr int SHAPE_COUNT = 10;

    // Registers the scene under NAME.
    static void Register(engine::World& _world);
    static void Build(engine::Scene& _scene);
};

}  // namespace content
