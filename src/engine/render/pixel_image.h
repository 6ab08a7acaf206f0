// PixelImage: an RGBA picture in memory, rows from top to bottom, four bytes per pixel. Procedural
// sprites and loaded picture files come in this form before they are uploaded as textures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/color32.h"

namespace engine
{

struct PixelImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    PixelImage() = default;
    // Transparent black.
    PixelImage(int _width, int _height)
        : width(_width), height(_height), rgba(static_cast<std::size_t>(_width) * _height * 4, 0)
    {
    }

    bool Empty() const { return width <= 0 || height <= 0; }

    // _y counts rows from the top. No bounds check: callers stay inside.
    Color32 Pixel(int _x, int _y) const
    {
        const std::size_t at = Offset(_x, _y);
        return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
    }
    void SetPixel(int _x, int _y, Color32 _color)
    {
        const std::size_t at = Offset(_x, _y);
        rgba[at] = _color.r;
        rgba[at + 1] = _color.g;
        rgba[at + 2] = _color.b;
        rgba[at + 3] = _color.a;
    }

private:
    std::size_t Offset(int _x, int _y) const
    {
        return (static_cast<std::size_t>(_y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(_x)) *
               4;
    }
};

}  // namespace engine
