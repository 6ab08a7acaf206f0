// GlRenderer: the frame (letterbox clear, each camera's scene pass, the UI pass) and reading it back.
#include "engine/render/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/gl_draw_state.h"
#include "engine/render/gl_ui_pass.h"
#include "engine/render/render_resource_releaser.h"
#include "engine/render/render_scene.h"

namespace engine
{

namespace
{

// A camera's rect on the screen, carried into the viewport of the framebuffer.
Viewport CameraBox(const Camera& _camera, const Screen& _screen, const Viewport& _viewport)
{
    // Edges are rounded, not sizes, so cameras that share an edge meet without a gap or overlap.
    // With a screen 100 wide and a viewport 150 wide, an edge at 33 lands on 49.5 and rounds to
    // 50: the boxes are 50 and 100 wide. Rounding the widths would give 50 and 101, one pixel too
    // many.
    const Rect pixels = _camera.PixelRect();
    const float scaleX = static_cast<float>(_viewport.width) / static_cast<float>(_screen.Width());
    const float scaleY = static_cast<float>(_viewport.height) / static_cast<float>(_screen.Height());
    const int x0 = _viewport.x + static_cast<int>(std::lround(pixels.XMin() * scaleX));
    const int y0 = _viewport.y + static_cast<int>(std::lround(pixels.YMin() * scaleY));
    const int x1 = _viewport.x + static_cast<int>(std::lround(pixels.XMax() * scaleX));
    const int y1 = _viewport.y + static_cast<int>(std::lround(pixels.YMax() * scaleY));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

struct GlRenderer::Impl
{
    GlDrawState state;
    GlScenePass scene;
    GlUiPass ui;
    std::vector<std::uint8_t> readBack;
    // RenderFrame hands this to the world's releaser and acts on its pending flag at the start of
    // a frame.
    std::shared_ptr<RenderResourceReleaser::Request> releaseRequest =
        std::make_shared<RenderResourceReleaser::Request>();
    Color letterbox = Color::Black();
    // Set at the end of RenderFrame; until then ReadPixels refuses.
    bool hasFrame = false;

    // Clearing the flag here means a direct ReleaseUnusedResources call also settles a request
    // still waiting for the next frame.
    void ReleaseUnused()
    {
        scene.Meshes().ReleaseUnused();
        state.Textures().ReleaseUnused();
        releaseRequest->pending = false;
    }
};

GlRenderer::GlRenderer() : m_Impl(std::make_unique<Impl>()) {}

// Defaulted here because unique_ptr needs the complete Impl to destroy it.
GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> CreateGlRenderer(std::string& _error)
{
    // Tested before the other queries, which need a current context to mean anything.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version == nullptr)
    {
        _error =
            "CreateGlRenderer: there is no current OpenGL context; create the window or an OffscreenContext "
            "first";
        return nullptr;
    }
    const int number = epoxy_gl_version();
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    // epoxy gives the version as ten times the major plus the minor, so 3.3 is 33 and 4.1 is 41.
    // The desktop test comes on top because an OpenGL ES context could pass on its number alone.
    if (!epoxy_is_desktop_gl() || number < 33 || (profile & GL_CONTEXT_CORE_PROFILE_BIT) == 0)
    {
        _error =
            std::string("CreateGlRenderer: needs an OpenGL 3.3 core profile context, the current one is ") +
            version;
        return nullptr;
    }
    // The constructor is private and open to this friend, but not to make_unique.
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    std::string error;
    GlRenderer::Impl& impl = *renderer->m_Impl;
    // A failed scene build skips the UI build. Returning then destroys the half-built renderer
    // while its context is still current.
    if (!impl.scene.Build(error) || !impl.ui.Build(error))
    {
        _error = "CreateGlRenderer: " + error;
        return nullptr;
    }
    return renderer;
}

void GlRenderer::RenderFrame(World& _world, const Viewport& _viewport, int _framebufferWidth,
                             int _framebufferHeight)
{
    Impl& impl = *m_Impl;
    // Repeated every frame, since each call may bring a different world.
    RenderResourceReleaser::For(_world).Watch(impl.releaseRequest);
    // Done before drawing, so stale copies are freed before this frame uploads new ones.
    if (impl.releaseRequest->pending)
    {
        impl.ReleaseUnused();
    }
    impl.state.BeginFrame();
    impl.state.Textures().NextFrame();

    // The scissor box would limit glClear and a closed depth mask would block the depth clear, so
    // both are reset first.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, _framebufferWidth, _framebufferHeight);
    glDepthMask(GL_TRUE);
    glClearColor(impl.letterbox.r, impl.letterbox.g, impl.letterbox.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The lit programs sample unit 0, and BindTexture binds to whichever unit is active.
    glActiveTexture(GL_TEXTURE0);

    // An empty viewport still gets the letterbox clear and counts as a frame.
    if (_viewport.width > 0 && _viewport.height > 0)
    {
        if (const RenderScene* scene = _world.GetSystem<RenderScene>())
        {
            for (const Camera* camera : scene->Cameras())
            {
                if (!camera->IsActiveAndEnabled())
                {
                    continue;
                }
                const Viewport box = CameraBox(*camera, _world.GetScreen(), _viewport);
                // Rounding can shrink a thin camera rect to nothing.
                if (box.width > 0 && box.height > 0)
                {
                    impl.scene.Draw(*camera, *scene, box, impl.state);
                }
            }
        }
        impl.ui.Draw(_world, _viewport, impl.state);
    }
    // The scene pass leaves its scissor on. Unbinding the program must go with ForgetProgram, or
    // the state would still take the last program for the bound one.
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(0);
    impl.state.ForgetProgram();
    impl.hasFrame = true;
}

bool GlRenderer::ReadPixels(int _width, int _height, std::vector<std::uint8_t>& _rgba)
{
    if (!m_Impl->hasFrame || _width <= 0 || _height <= 0)
    {
        return false;
    }
    // Widened before multiplying, so large sizes do not overflow int.
    const auto rowBytes = static_cast<std::size_t>(_width) * 4;
    std::vector<std::uint8_t>& rows = m_Impl->readBack;
    rows.resize(rowBytes * static_cast<std::size_t>(_height));
    // Rows must be packed tightly to match rowBytes: at width 3 a row is 12 bytes, which an
    // alignment of 8 would pad to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (glGetError() != GL_NO_ERROR)
    {
        return false;
    }
    // GL reads bottom-up; callers get rows top-down, opaque.
    _rgba.resize(rows.size());
    // With a height of 3, output row 0 comes from GL row 2 and row 2 from GL row 0.
    for (int y = 0; y < _height; ++y)
    {
        std::copy_n(rows.data() + static_cast<std::size_t>(_height - 1 - y) * rowBytes, rowBytes,
                    _rgba.data() + static_cast<std::size_t>(y) * rowBytes);
    }
    for (std::size_t alpha = 3; alpha < _rgba.size(); alpha += 4)
    {
        _rgba[alpha] = 255;
    }
    return true;
}

void GlRenderer::FinishFrame()
{
    glFinish();
}

// The figures stay readable until the next RenderFrame zeroes them.
const RenderStats& GlRenderer::Stats() const
{
    return m_Impl->state.Stats();
}

void GlRenderer::SetAssetRoot(std::filesystem::path _root)
{
    m_Impl->state.Textures().SetAssetRoot(std::move(_root));
}

// Shows from the next RenderFrame on; the colour's alpha is ignored, as the clear uses 1.
void GlRenderer::SetLetterboxColor(const Color& _color)
{
    m_Impl->letterbox = _color;
}

void GlRenderer::SetBaseRimStrength(float _strength)
{
    m_Impl->scene.SetBaseRimStrength(_strength);
}

void GlRenderer::ReleaseUnusedResources()
{
    m_Impl->ReleaseUnused();
}

// Includes copies whose mesh is already gone, until a release drops them.
int GlRenderer::CachedMeshCount() const
{
    return m_Impl->scene.Meshes().Count();
}

int GlRenderer::CachedTextureCount() const
{
    return m_Impl->state.Textures().Count();
}

}  // namespace engine
