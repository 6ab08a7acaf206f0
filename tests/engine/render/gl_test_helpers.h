// Helpers for the renderer tests: small UI trees, and pixel access to read-back frames.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/color32.h"
#include "engine/math/rect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_test_helpers.h"
#include "engine/ui/rect_transform.h"

namespace gltest
{

// The UI tree builders are the UI tests' own.
using uitest::MakeCanvas;
using uitest::MakeElement;
using uitest::Place;

// A read-back frame: rows top to bottom, as Renderer::ReadPixels gives them.
struct Frame
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // _y counts from the bottom, like screen pixels.
    engine::Color32 At(int _x, int _y) const
    {
        const std::size_t at = (static_cast<std::size_t>(height - 1 - _y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(_x)) *
                               4;
        return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
    }
};

inline bool Near(engine::Color32 _a, engine::Color32 _b, int _tolerance)
{
    return std::abs(_a.r - _b.r) <= _tolerance && std::abs(_a.g - _b.g) <= _tolerance &&
           std::abs(_a.b - _b.b) <= _tolerance;
}

inline std::string Describe(engine::Color32 _color)
{
    return "(" + std::to_string(_color.r) + ", " + std::to_string(_color.g) + ", " +
           std::to_string(_color.b) + ", " + std::to_string(_color.a) + ")";
}

}  // namespace gltest
