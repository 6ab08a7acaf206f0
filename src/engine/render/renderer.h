// Renderer: turns the world's cameras and UI canvases into pixels. Two backends: OpenGL 3.3 core
// (window and offscreen) and a null renderer for headless runs, which never loads GL.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

class World;

// A rectangle of the framebuffer in pixels, origin bottom-left.
struct Viewport
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class Renderer
{
public:
    virtual ~Renderer() = default;

    // Draws every active camera's view, then the UI canvases on top, into the viewport of the
    // currently bound framebuffer (the rest of the framebuffer is cleared to the letterbox colour).
    virtual void RenderFrame(World& _world, const Viewport& _viewport, int _framebufferWidth,
                             int _framebufferHeight) = 0;
    // The last frame's pixels as RGBA rows from top to bottom, alpha 255; false when there are none.
    virtual bool ReadPixels(int _width, int _height, std::vector<std::uint8_t>& _rgba) = 0;
    // Waits until the GPU has carried out every command sent so far. Drivers queue work, so a frame's
    // time is only its real cost when measured after this.
    virtual void FinishFrame() {}
    virtual const char* Name() const = 0;
};

}  // namespace engine
