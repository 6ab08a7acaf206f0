// ColorStation: the colour mixing station: a bench with the mixing bowl of dough and the three bottles
// of colouring (red, blue, yellow), the pour animations, and the MakeColorUnit on the station's root.
//
// In the root's space (front toward the camera is -z, y = 0 the bench top, +x the right of the screen):
// the bowl stands left of the middle, so the ordered colour's swatch on the screen sits beside it, and
// the bottles wait in a row behind it. The bowl hangs under a holder so that its resting local position
// is the unit's BOWL_DEFAULT_POS; its trips (off to the left and back) move it in the holder's space.
//
// Animator (on the root): the triggers "SelectRed", "SelectBlue" and "SelectYellow" play that bottle's
// pour: it tips over the bowl, the stream runs ("MixStart" as the colour starts to blend), the bottle
// goes back and a spoon stirs ("MixEnd" when the stirring is over).
#pragma once

#include <memory>

#include "engine/math/vector3.h"

namespace engine
{
class AnimatorController;
class Scene;
}  // namespace engine

namespace game
{
class MakeColorUnit;
}  // namespace game

namespace content
{

class ColorStation
{
public:
    using ControllerPtr = std::shared_ptr<const engine::AnimatorController>;

    static constexpr const char* UNIT = "MakeColorUnit";
    // Part names under the root.
    static constexpr const char* BOWL_HOLDER = "BowlHolder";
    static constexpr const char* BOWL = "BowlHolder/Bowl";
    static constexpr const char* DOUGH = "BowlHolder/Bowl/Dough";
    static constexpr const char* STIRRER = "BowlHolder/Bowl/Stirrer";
    static constexpr const char* RED_BOTTLE = "Bottles/Red";
    static constexpr const char* BLUE_BOTTLE = "Bottles/Blue";
    static constexpr const char* YELLOW_BOTTLE = "Bottles/Yellow";

    // State names.
    static constexpr const char* IDLE = "Idle";
    static constexpr const char* POUR_RED = "PourRed";
    static constexpr const char* POUR_BLUE = "PourBlue";
    static constexpr const char* POUR_YELLOW = "PourYellow";

    // The pour, in seconds: the stream starts at MIX_START_TIME, the stirring ends at MIX_END_TIME.
    static constexpr float POUR_LENGTH = 2.0f;
    static constexpr float MIX_START_TIME = 0.4f;
    static constexpr float MIX_END_TIME = 1.9f;

    // Where the bowl rests, in the root's space, and where it is carried off to, in the holder's.
    static constexpr engine::Vector3 BOWL_REST{-0.9f, 0.0f, -0.3f};
    static constexpr engine::Vector3 BOWL_AWAY{-7.0f, -4.98f, 0.0f};

    // Builds the station at its place in the shop with its unit, viewpoint and animator.
    static game::MakeColorUnit& Build(engine::Scene& _scene);
    static ControllerPtr MakeController();
};

}  // namespace content
