// RenderStats: what the renderer did in its last frame, for benchmarks and the debug overlay.
#pragma once

namespace engine
{

struct RenderStats
{
    // Every draw command sent, 3D and UI together.
    int drawCalls = 0;
    int triangles = 0;
    // Cameras that drew this frame (active and enabled, with a non-empty rect).
    int cameras = 0;
    // Mesh renderers drawn, summed over the cameras.
    int meshesDrawn = 0;
    // UI draw commands: one per run of graphics sharing a texture.
    int uiBatches = 0;
    // Uploads done this frame; zero in a steady state.
    int meshUploads = 0;
    int textureUploads = 0;
};

}  // namespace engine
