// FillingStation: the cream piping station of the main scene. On its bench a tray of three macarons
// slides in from the fruit station's side and out towards the box: each bottom shell stands in a guide
// ring of the ordered cream size, with its top shell waiting behind it. The cream bag rests at the
// front right of the bench. Its screen is the press area at the bottom of the screen, with a finger
// hint on the right.
#pragma once

#include "content/station_models.h"
#include "engine/math/vector3.h"

namespace engine
{
class Scene;
class SceneObject;
}  // namespace engine

namespace game
{
class SqueezeFllingUnit;
}  // namespace game

namespace content
{

class FillingStation
{
public:
    // Object names the tests and the bot find things by.
    static constexpr const char* UNIT = "SqueezeFllingUnit";
    static constexpr const char* BAG = "CreamBag";
    static constexpr const char* SCREEN = "SqueezeFillingScreen";
    static constexpr const char* PRESS_AREA = "SqueezeFillingScreen/PressArea";
    static constexpr const char* FINGER_RIGHT = "SqueezeFillingScreen/FingerRight";

    // The tray and macarons in the station's own space (front towards the camera is -z, bench top
    // y = 0): the macarons in a row from the screen's left, each turned so its top shell waits behind it.
    static constexpr float MACARON_SCALE = 0.5f;
    static constexpr float MACARON_SPACING_X = 1.9f;
    static constexpr float MACARON_Z = -0.45f;
    static constexpr float MACARON_YAW = -90.0f;
    static constexpr float TRAY_TOP = 0.1f;
    static constexpr engine::Vector3 TRAY_START{-5.5f, 0.0f, 0.0f};
    static constexpr engine::Vector3 TRAY_END{5.5f, 0.0f, 0.0f};
    // Where the bag's nozzle rests and where it withdraws to while the shells go on, in the station's
    // space.
    static constexpr engine::Vector3 NOZZLE_REST{2.6f, 0.6f, -1.5f};
    static constexpr engine::Vector3 NOZZLE_AWAY{3.1f, 2.2f, -0.6f};

    // The station's objects and its unit, placed in the cream station's slot.
    static game::SqueezeFllingUnit& Build(engine::Scene& _scene,
                                          const StationModels::PieceMaterials& _materials);
    // The station's screen on the canvas, its press area bound to the unit.
    static engine::SceneObject& BuildScreen(engine::Scene& _scene, engine::SceneObject& _canvas,
                                            game::SqueezeFllingUnit& _unit);
    // How far the bag's model hangs above its origin: the unit works the origin at a fixed height far
    // under the bench, and the model puts the nozzle on the top of the cream.
    static float BagModelLift();
};

}  // namespace content
