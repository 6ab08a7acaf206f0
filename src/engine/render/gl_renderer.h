// GlRenderer: the OpenGL 3.3 core renderer. Each frame it draws every active camera (in depth order)
// with soft pastel lighting, then the UI canvases on top in screen pixels.
//
// 3D: meshes on layers the camera sees, in their material's main colour (read every frame, so a shared
// material's change shows at once) times its texture; depth test and back-face culling on. Lighting is
// the RenderScene's first light (or a default key light from the upper left, behind the viewer), its
// ambient colour, a wrapped diffuse term for soft shading, a small highlight from the glossiness and a
// rim light (the material's rim strength plus a base amount). Opaque surfaces are drawn nearest first,
// so hidden pixels are not shaded; materials with alpha below 1 after them, back to front, blended.
// Plain colours (materials and UI panels) use shader builds without a texture; opaque panels draw
// unblended.
//
// GPU copies of meshes and textures are made on first use and kept; World::ReleaseUnusedResources() makes
// the next frame drop those whose mesh or in-memory texture is gone. The GL context the renderer was
// created in must be current whenever it is used or destroyed.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/render/render_stats.h"
#include "engine/render/renderer.h"
#include "engine/ui/glyph_metrics.h"

namespace engine
{

class GlRenderer : public Renderer
{
public:
    static constexpr float DEFAULT_BASE_RIM_STRENGTH = 0.15f;

    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void RenderFrame(World& _world, const Viewport& _viewport, int _framebufferWidth,
                     int _framebufferHeight) override;
    // Reads the bottom-left _width x _height pixels of the bound framebuffer; call before a buffer swap.
    bool ReadPixels(int _width, int _height, std::vector<std::uint8_t>& _rgba) override;
    // glFinish.
    void FinishFrame() override;
    const char* Name() const override { return "OpenGL 3.3"; }

    const RenderStats& Stats() const;

    // Given to every Text that has no font of its own (e.g. FontLibrary::Default()); null leaves them alone.
    void SetDefaultFont(std::shared_ptr<const GlyphMetrics> _font);
    const std::shared_ptr<const GlyphMetrics>& DefaultFont() const;
    // Where relative picture paths in texture keys are looked up; empty means the working directory.
    void SetAssetRoot(std::filesystem::path _root);
    // Fills the framebuffer outside the viewport.
    void SetLetterboxColor(const Color& _color);
    // Rim light every surface gets on top of its material's own.
    void SetBaseRimStrength(float _strength);

    // Drops GPU copies of meshes and in-memory textures that are gone, now.
    void ReleaseUnusedResources();
    int CachedMeshCount() const;
    int CachedTextureCount() const;

private:
    friend std::unique_ptr<GlRenderer> CreateGlRenderer(std::string& _error);

    GlRenderer();

    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

// Needs a current OpenGL 3.3 core context (a window's or an OffscreenContext's); nullptr with the reason
// in _error otherwise, or when the shaders do not build.
std::unique_ptr<GlRenderer> CreateGlRenderer(std::string& _error);

}  // namespace engine
