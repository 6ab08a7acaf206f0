// NullRenderer: the renderer for headless runs. It draws nothing and never loads GL, so the game runs
// on machines without a display or a GL driver.
#pragma once

#include "engine/render/renderer.h"

namespace engine
{

class NullRenderer : public Renderer
{
public:
    void RenderFrame(World& /*_world*/, const Viewport& /*_viewport*/, int /*_framebufferWidth*/,
                     int /*_framebufferHeight*/) override
    {
    }
    // There are never any pixels.
    bool ReadPixels(int /*_width*/, int /*_height*/, std::vector<std::uint8_t>& /*_rgba*/) override
    {
        return false;
    }
    const char* Name() const override { return "null"; }
};

}  // namespace engine
