// GlRenderer: the OpenGL 3.3 core renderer. Each frame it clears the framebuffer to the letterbox colour,
// draws every active camera (in depth order) with the scene pass, then the UI canvases on top in screen
// pixels with the UI pass. It only reads the world: text is laid out by the UI with the world's fonts.
//
// GPU copies of meshes and textures are made on first use and kept; World::ReleaseUnusedResources() makes
// the next frame drop those whose mesh or in-memory texture is gone. The GL context the renderer was
// created in must be current whenever it is used or destroyed.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/render/gl_scene_pass.h"
#include "engine/render/render_stats.h"
#include "engine/render/renderer.h"

namespace engine
{

class GlRenderer : public Renderer
{
public:
    static constexpr float DEFAULT_BASE_RIM_STRENGTH = GlScenePass::DEFAULT_BASE_RIM_STRENGTH;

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
