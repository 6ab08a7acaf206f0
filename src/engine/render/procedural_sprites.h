// ProceduralSprites: pictures drawn in code for UI images that have no picture file: a solid square,
// a rounded rectangle, a circle, a star and a simple face with a mood. They are white shapes on a
// transparent background (the face's features are dark), so an Image's colour tints them.
//
// Texture keys: "proc:solid", "proc:rounded", "proc:circle", "proc:star", "proc:face:0" .. "proc:face:3"
// (0 sad, 1 neutral, 2 happy, 3 delighted). The renderer generates the pixels on first use.
#pragma once

#include <memory>
#include <string_view>

#include "engine/render/pixel_image.h"
#include "engine/ui/sprite.h"

namespace engine
{

class ProceduralSprites
{
public:
    static constexpr std::string_view PREFIX = "proc:";
    static constexpr std::string_view SOLID = "proc:solid";
    static constexpr std::string_view ROUNDED = "proc:rounded";
    static constexpr std::string_view CIRCLE = "proc:circle";
    static constexpr std::string_view STAR = "proc:star";
    static constexpr std::string_view FACE_PREFIX = "proc:face:";
    static constexpr int MOOD_COUNT = 4;

    // Sizes in pixels of the generated pictures (square).
    static constexpr int SOLID_SIZE = 4;
    static constexpr int SHAPE_SIZE = 128;
    // Corner radius of the rounded rectangle in pixels; also its sprite border, so slicing keeps corners.
    static constexpr int ROUNDED_RADIUS = 32;

    static bool IsProcedural(std::string_view _key) { return _key.substr(0, PREFIX.size()) == PREFIX; }

    // The pixels for a key; false (and _out untouched) for a key that names no known picture.
    static bool Generate(std::string_view _key, PixelImage& _out);

    // A shared sprite record for the key (size, border, texture key), for Image::SetSprite; nullptr with
    // an error line for an unknown key. Records are kept for the whole run; main thread only.
    static std::shared_ptr<const Sprite> GetSprite(std::string_view _key);

    static PixelImage Solid(int _size);
    static PixelImage RoundedRect(int _size, float _radius);
    static PixelImage Circle(int _size);
    // A five-pointed star with its top point straight up.
    static PixelImage Star(int _size);
    // _mood 0..3; values outside are clamped.
    static PixelImage Face(int _size, int _mood);
};

}  // namespace engine
