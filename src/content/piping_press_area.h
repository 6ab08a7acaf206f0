// PipingPressArea: the screen of a piping station (dough or cream): a panel over the whole canvas,
// hidden from the start, with the press area along the bottom ("Press and hold" and when to let go),
// the finger hints over it, and the area's Piping bound to the station's unit: a press starts the
// piping and the release ends it.
#pragma once

#include "engine/math/color.h"

namespace engine
{
class Scene;
class SceneObject;
}  // namespace engine

namespace game
{
class PipingUnit;
}  // namespace game

namespace content
{

class PipingPressArea
{
public:
    struct Look
    {
        // The screen object's name.
        const char* screen;
        engine::Color areaColour;
        // What to let go at, under "Press and hold".
        const char* hint;
        // A hint on the left as well as on the right.
        bool leftHint;
    };

    // The screen under _canvas; the caller adds the station's screen behaviour to it. The finger
    // picture must be registered (DoughStation::RegisterPictures).
    static engine::SceneObject& Build(engine::Scene& _scene, engine::SceneObject& _canvas, const Look& _look,
                                      game::PipingUnit& _unit);
};

}  // namespace content
