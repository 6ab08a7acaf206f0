// FruitStation: the fruit choosing station and its screen. On the bench: a crate with one fruit of each
// type on top, and the pot beside it with its two triggers; an invisible drag surface at the height the
// fruit is carried. On the canvas: the counter rows, the timer bar and the finger hint.
//
// The physics is laid out so every fruit let go over the pot reaches the bottom trigger when it falls:
// fruit never collide with fruit (a pile dropped on one spot falls through itself), the fruit shapes are
// convex, the bottom trigger is wider than the pot's trigger and 0.6 thick, and the only solid thing in
// the pot is a floor under the bottom trigger, which the fruit rests on inside it.
#pragma once

#include "engine/math/vector3.h"

namespace engine
{
class Camera;
class Scene;
class SceneObject;
}  // namespace engine

namespace game
{
class ChooseFruitUnit;
}  // namespace game

namespace content
{

class FruitStation
{
public:
    // Object names the tests and the bot find things by.
    static constexpr const char* UNIT = "ChooseFruitUnit";
    static constexpr const char* BOX = "FruitBox";
    static constexpr const char* POT = "Pot";
    static constexpr const char* POT_TRIGGER = "InPot";
    static constexpr const char* BOTTOM_TRIGGER = "PotBottom";
    static constexpr const char* DRAG_SURFACE = "FruitDragSurface";
    static constexpr const char* SCREEN = "FruitScreen";
    static constexpr const char* TIMER_BAR = "FruitScreen/Card/TimerBar";
    static constexpr const char* FINGER = "FruitScreen/Finger";
    // The box fruit of each type, by the type's value.
    static const char* FruitName(int _type);

    // In the station's space (front toward the camera is -z, y = 0 the bench top).
    static constexpr engine::Vector3 BOX_PLACE{-1.45f, 0.0f, 0.0f};
    static constexpr engine::Vector3 POT_PLACE{1.45f, 0.0f, 0.05f};
    // Fruit centres in the box, and so the height every fruit is carried at.
    static constexpr float FRUIT_HEIGHT = 1.25f;
    // Counter rows: as many as the most fruit types a recipe holds.
    static constexpr int COUNTER_ROWS = 3;

    // Builds the station at its place in the kitchen with its unit wired to _camera.
    static game::ChooseFruitUnit& Build(engine::Scene& _scene, engine::Camera& _camera);
    // The screen, on the main canvas.
    static engine::SceneObject& BuildScreen(engine::Scene& _scene, engine::SceneObject& _canvas);
};

}  // namespace content
