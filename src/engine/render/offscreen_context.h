// OffscreenContext: an OpenGL 3.3 core context without any window or X server (EGL on Mesa's
// surfaceless platform), drawing into a framebuffer object of a fixed size. For tests, screenshots and
// headless rendering. Read pixels back (Renderer::ReadPixels) while the framebuffer is bound.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

class OffscreenContext
{
public:
    // Makes the context current with its framebuffer bound; nullptr with the reason in _error when EGL,
    // the surfaceless platform or a 3.3 core context is not available.
    static std::unique_ptr<OffscreenContext> Create(int _width, int _height, std::string& _error);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    int Width() const;
    int Height() const;
    // Makes this context current and binds its framebuffer for drawing and reading.
    bool MakeCurrent();
    // Leaves this thread with no current context, e.g. before handing a context to another thread.
    static void ClearCurrent();

    // Writes RGBA rows (top to bottom) as a PNG; false with an error line naming the path.
    static bool SavePng(const std::filesystem::path& _path, int _width, int _height,
                        const std::vector<std::uint8_t>& _rgba);

private:
    OffscreenContext();

    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace engine
