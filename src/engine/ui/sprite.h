// Sprite: a picture for UI images, shared between the images that show it.
#pragma once

#include <string>

#include "engine/math/rect.h"
#include "engine/math/vector4.h"

namespace engine
{

struct Sprite
{
    std::string name;
    // Size of the picture in pixels; an image's native size.
    int width = 0;
    int height = 0;
    // Which texture the renderer binds for it.
    std::string textureKey;
    // Where the sprite sits in that texture, in 0..1 texture coordinates, since an atlas packs many sprites.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    // Pixels at each edge that a sliced drawing keeps unstretched: x left, y bottom, z right, w top.
    Vector4 border;
};

}  // namespace engine
