// The game's font, the GL renderer and the EGL offscreen context.
#include "render_backend.h"

#include <malloc.h>

#include "engine/render/font_library.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/image_file.h"
#include "engine/render/offscreen_context.h"

namespace app
{

namespace
{

// The software driver keeps textures in process memory, and the renderer lets idle pictures go. The
// allocator's own rule raises its threshold for mapping large blocks each time one is freed, after
// which freed textures stay in the heap, scattered, and new ones grow it anyway; a fixed threshold
// hands every block this large back to the system when it is freed.
constexpr int LARGE_BLOCK_BYTES = 128 * 1024;

class EglOffscreen : public RenderBackend::Offscreen
{
public:
    EglOffscreen(std::unique_ptr<engine::OffscreenContext> _context,
                 std::unique_ptr<engine::Renderer> _renderer)
        : m_Context(std::move(_context)), m_Renderer(std::move(_renderer))
    {
    }
    ~EglOffscreen() override
    {
        // The renderer frees GL objects, so it goes while its context is still alive.
        m_Renderer.reset();
    }
    engine::Renderer& GetRenderer() override { return *m_Renderer; }

private:
    std::unique_ptr<engine::OffscreenContext> m_Context;
    std::unique_ptr<engine::Renderer> m_Renderer;
};

}  // namespace

std::shared_ptr<const engine::GlyphMetrics> RenderBackend::LoadDefaultFont(std::string& _error)
{
    engine::FontLibrary fonts;
    return fonts.Load(engine::FontLibrary::DEFAULT_FAMILY, _error);
}

std::unique_ptr<engine::Renderer> RenderBackend::CreateRenderer(std::string& _error)
{
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
    return engine::CreateGlRenderer(_error);
}

std::unique_ptr<RenderBackend::Offscreen> RenderBackend::CreateOffscreen(int _width, int _height,
                                                                         std::string& _error)
{
    std::unique_ptr<engine::OffscreenContext> context =
        engine::OffscreenContext::Create(_width, _height, _error);
    if (!context)
    {
        return nullptr;
    }
    std::unique_ptr<engine::Renderer> renderer = CreateRenderer(_error);
    if (!renderer)
    {
        return nullptr;
    }
    return std::make_unique<EglOffscreen>(std::move(context), std::move(renderer));
}

bool RenderBackend::SavePng(const std::string& _path, int _width, int _height,
                            const std::vector<std::uint8_t>& _rgba, std::string& _error)
{
    return engine::ImageFile::SavePng(_path, _width, _height, _rgba, _error);
}

}  // namespace app
