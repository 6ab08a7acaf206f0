// PointerEventData: what a pointer handler hears about one event of one pointer (a finger or the mouse).
// Positions are screen pixels with the origin at the bottom-left. The object pointers are valid for the
// duration of the handler call.
#pragma once

#include "engine/math/vector2.h"

namespace engine
{

class SceneObject;

struct PointerEventData
{
    int pointerId = 0;
    Vector2 position;
    Vector2 pressPosition;
    // Movement since this pointer's previous event.
    Vector2 delta;
    // Past the drag threshold and delivering drag events.
    bool dragging = false;
    // The object that heard the press (its nearest down handler, else its nearest click handler); null
    // once a drag took the press away.
    SceneObject* pressObject = nullptr;
    // The object that receives this pointer's drag events, or null.
    SceneObject* dragObject = nullptr;
    // The object of the top-most graphic under the pointer now, or null.
    SceneObject* hitObject = nullptr;
    // Set by Use(): the remaining behaviours on the same object do not hear this event.
    bool used = false;

    void Use() { used = true; }
};

}  // namespace engine
