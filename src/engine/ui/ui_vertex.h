// UiVertex: one vertex of a UI mesh, as graphics build it and the renderer uploads it.
#pragma once

#include "engine/math/color32.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine
{

struct UiVertex
{
    // Canvas units, relative to the graphic's pivot (see Graphic).
    Vector3 position;
    // Facing the viewer, who looks along +Z.
    Vector3 normal{0.0f, 0.0f, -1.0f};
    Vector4 tangent{1.0f, 0.0f, 0.0f, -1.0f};
    Color32 color{255, 255, 255, 255};
    Vector2 uv0;
    Vector2 uv1;
    Vector2 uv2;
    Vector2 uv3;
};

}  // namespace engine
