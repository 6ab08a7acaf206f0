// RenderBackend: how the app gets the game's font, its GL renderer, an offscreen context for headless
// screenshots, and PNG writing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/ui/glyph_metrics.h"

namespace app
{

class RenderBackend
{
public:
    // The font the game's texts lay out and draw with, in the window and headless alike (fontconfig and
    // SDL2_ttf, no GL); null with a reason naming the package to install: the game cannot show text
    // without it.
    static std::shared_ptr<const engine::GlyphMetrics> LoadDefaultFont(std::string& _error);

    // A GL renderer for the context current on this thread (the window's); null with a reason.
    static std::unique_ptr<engine::Renderer> CreateRenderer(std::string& _error);

    // A GL context with a framebuffer of this size and no window (EGL), made current, with a renderer
    // on it. Both live as long as the returned object.
    class Offscreen
    {
    public:
        virtual ~Offscreen() = default;
        virtual engine::Renderer& GetRenderer() = 0;
    };
    static std::unique_ptr<Offscreen> CreateOffscreen(int _width, int _height, std::string& _error);

    // Writes RGBA rows (top to bottom) as a PNG; false with a reason.
    static bool SavePng(const std::string& _path, int _width, int _height,
                        const std::vector<std::uint8_t>& _rgba, std::string& _error);
};

}  // namespace app
