// DoughStation: the dough piping station of the main scene. On its bench a tray of six dough discs,
// each in a guide ring, slides in from the colour station's side and out towards the oven; the piping
// bag waits at the front right of the bench. Its screen is the press area at the bottom of the screen,
// with a finger hint on the right while the lower shells are piped and on the left for the upper ones.
#pragma once

#include "content/station_models.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine
{
class Scene;
class SceneObject;
class World;
}  // namespace engine

namespace game
{
class SqueezeDougUnit;
}  // namespace game

namespace content
{

class DoughStation
{
public:
    // Object names the tests and the bot find things by.
    static constexpr const char* UNIT = "SqueezeDougUnit";
    static constexpr const char* BAG = "PipingBag";
    static constexpr const char* SCREEN = "SqueezeDoughScreen";
    static constexpr const char* PRESS_AREA = "SqueezeDoughScreen/PressArea";
    static constexpr const char* FINGER_RIGHT = "SqueezeDoughScreen/FingerRight";
    static constexpr const char* FINGER_LEFT = "SqueezeDoughScreen/FingerLeft";
    static constexpr const char* FINGER_PICTURE = "UI/img_finger_hint";

    // The tray and discs in the station's own space (front towards the camera is -z, bench top y = 0).
    // Discs 0..2 (the lower shells) along the front row from the screen's left, 3..5 behind them.
    static constexpr float DOUGH_SCALE = 0.55f;
    static constexpr float DOUGH_SPACING_X = 1.8f;
    static constexpr float DOUGH_ROW_Z = 0.9f;
    static constexpr engine::Vector3 TRAY_START{-5.5f, 0.0f, 0.0f};
    static constexpr engine::Vector3 TRAY_END{5.5f, 0.0f, 0.0f};
    // Where the bag rests, in the station's space; the bag itself hangs under an object at the world's
    // origin without rotation, so its resting place is given in the world.
    static constexpr engine::Vector3 BAG_REST{2.55f, 0.6f, -1.45f};

    // The station's objects and its unit, placed in the dough station's slot.
    static game::SqueezeDougUnit& Build(engine::Scene& _scene,
                                        const StationModels::PieceMaterials& _materials);
    // The station's screen on the canvas, its press area bound to the unit.
    static engine::SceneObject& BuildScreen(engine::Scene& _scene, engine::SceneObject& _canvas,
                                            game::SqueezeDougUnit& _unit);
    // A piping bag's meshes under _parent, whose origin is the nozzle's tip; the cloth in _cloth.
    static void BuildBagModel(engine::Scene& _scene, engine::SceneObject& _parent, const char* _clothName,
                              const engine::Color& _cloth);
    // Registers the finger hint's picture with the world's loader.
    static void RegisterPictures(engine::World& _world);
};

}  // namespace content
