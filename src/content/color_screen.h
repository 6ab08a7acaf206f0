// ColorScreen: the colour station's screen on the shop's canvas: a title, the ordered colour's swatch
// in its frame beside the bowl (the frame says whether it is the order's only colour, the bottom
// shells' or the top shells'), the done button, and the red, blue and yellow buttons along the bottom,
// each with a pointing finger while it can take a portion. The screen's pictures are drawn in code.
#pragma once

#include <array>

namespace engine
{
class Scene;
class SceneObject;
class World;
}  // namespace engine

namespace content
{

class ColorScreen
{
public:
    // Object names the game's tests and the bot find things by.
    static constexpr const char* SCREEN = "MakeColorScreen";
    static constexpr const char* RED_BUTTON = "MakeColorScreen/RedButton";
    static constexpr const char* BLUE_BUTTON = "MakeColorScreen/BlueButton";
    static constexpr const char* YELLOW_BUTTON = "MakeColorScreen/YellowButton";
    static constexpr const char* DONE_BUTTON = "MakeColorScreen/DoneButton";
    static constexpr const char* RED_FINGER = "MakeColorScreen/RedFinger";
    static constexpr const char* BLUE_FINGER = "MakeColorScreen/BlueFinger";
    static constexpr const char* YELLOW_FINGER = "MakeColorScreen/YellowFinger";
    static constexpr const char* FRAME = "MakeColorScreen/Frame";
    static constexpr const char* SWATCH = "MakeColorScreen/Frame/OrderColor";

    // The pictures: frames for a one-colour order, the bottom and the top colour; the white swatch the
    // ordered colour tints; the finger.
    static constexpr std::array<const char*, 3> FRAME_PICTURES = {
        "Color/img_frame_order", "Color/img_frame_bottom", "Color/img_frame_top"};
    static constexpr std::array<const char*, 3> FRAME_WORDS = {"Order", "Bottom", "Top"};
    static constexpr const char* SWATCH_PICTURE = "Color/img_swatch";
    static constexpr const char* FINGER_PICTURE = "Color/img_finger";

    static void RegisterPictures(engine::World& _world);
    // Builds the screen under _canvas with its MakeColorUI; the pictures are registered first.
    static engine::SceneObject& Build(engine::Scene& _scene, engine::SceneObject& _canvas);
};

}  // namespace content
