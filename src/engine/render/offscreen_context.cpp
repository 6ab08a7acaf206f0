// OffscreenContext: EGL surfaceless display, a core 3.3 context and a colour + depth framebuffer object.
#include "engine/render/offscreen_context.h"

#include <dlfcn.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "engine/core/log.h"
#include "engine/render/image_file.h"

namespace engine
{

namespace
{

// The display is opened once and kept for the life of the process: it is a process-wide singleton in
// EGL anyway, and terminating it would unload the driver (slow to load again, and Mesa then leaves
// its own allocations behind as leaks).
EGLDisplay SharedDisplay(std::string& _error)
{
    static EGLDisplay display = EGL_NO_DISPLAY;
    static std::string failure;
    static bool tried = false;
    if (!tried)
    {
        // Set before the attempt, so a failure is remembered as well: later calls return the same
        // reason without probing EGL again.
        tried = true;
        // epoxy aborts when libEGL is missing, so look for it first.
        if (dlopen("libEGL.so.1", RTLD_LAZY | RTLD_GLOBAL) == nullptr)
        {
            failure = "EGL is not available: libEGL.so.1 cannot be loaded (install libegl1 and libegl-mesa0)";
        }
        else if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        {
            failure = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless); install libegl-mesa0";
        }
        else
        {
            EGLDisplay opened =
                eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            EGLint major = 0;
            EGLint minor = 0;
            if (opened == EGL_NO_DISPLAY || eglInitialize(opened, &major, &minor) != EGL_TRUE)
            {
                failure =
                    "EGL cannot open the surfaceless display (error " + std::to_string(eglGetError()) + ")";
            }
            else
            {
                display = opened;
            }
        }
    }
    // Overwrites the caller's string on every call, success included, with whatever the first
    // attempt recorded.
    _error = failure;
    return display;
}

}  // namespace

// Keeps the EGL and GL types out of the header. Every handle starts at its "none" value, which
// lets the destructor run on an object that Create only partly filled in.
struct OffscreenContext::Impl
{
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    GLuint framebuffer = 0;
    GLuint colorBuffer = 0;
    GLuint depthBuffer = 0;
    int width = 0;
    int height = 0;
};

OffscreenContext::OffscreenContext() : m_Impl(std::make_unique<Impl>()) {}

// Ends with no context current on the calling thread, even if a different one was current before.
// The display stays open, because other contexts share it.
OffscreenContext::~OffscreenContext()
{
    Impl& impl = *m_Impl;
    if (impl.context == EGL_NO_CONTEXT)
    {
        return;
    }
    // The framebuffer and renderbuffer names belong to this context. Deleting them with another
    // one current would hit that context's objects, so the deletes are skipped if the switch
    // fails.
    if (eglMakeCurrent(impl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, impl.context) == EGL_TRUE)
    {
        // GL ignores the name 0 in these deletes, so objects that were never generated need no
        // check.
        glDeleteFramebuffers(1, &impl.framebuffer);
        glDeleteRenderbuffers(1, &impl.colorBuffer);
        glDeleteRenderbuffers(1, &impl.depthBuffer);
    }
    // EGL puts off destroying a context while it is current, so it is released first.
    eglMakeCurrent(impl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(impl.display, impl.context);
}

// Works from the display to the API, configuration, context and finally the framebuffer, each step
// needing the one before. A failure returns nullptr with the reason in _error; success leaves
// _error as it was.
std::unique_ptr<OffscreenContext> OffscreenContext::Create(int _width, int _height, std::string& _error)
{
    if (_width <= 0 || _height <= 0)
    {
        _error = "OffscreenContext: the size must be positive, not " + std::to_string(_width) + "x" +
                 std::to_string(_height);
        return nullptr;
    }
    std::string failure;
    const EGLDisplay display = SharedDisplay(failure);
    if (display == EGL_NO_DISPLAY)
    {
        _error = "OffscreenContext: " + failure;
        return nullptr;
    }
    // The bound API is per-thread state that starts as OpenGL ES, and eglCreateContext follows it.
    // Without this call the desktop attributes below would be applied to the wrong API.
    if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE)
    {
        _error = "OffscreenContext: EGL cannot bind desktop OpenGL";
        return nullptr;
    }
    // The surface type is spelled out because EGL otherwise asks for window support. No pbuffer is
    // ever created; drawing goes to the framebuffer object.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // EGL reports success even when nothing matches, so the count has to be tested too.
    if (eglChooseConfig(display, configAttributes, &config, 1, &configCount) != EGL_TRUE || configCount == 0)
    {
        if (!epoxy_has_egl_extension(display, "EGL_KHR_no_config_context"))
        {
            _error = "OffscreenContext: EGL offers no configuration for desktop OpenGL";
            return nullptr;
        }
        // A context can do without a configuration here, since it is never paired with an EGL
        // surface.
        config = EGL_NO_CONFIG_KHR;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    // The constructor is private, which rules out make_unique. From here on, an early return
    // destroys result, and its destructor cleans up whatever exists by then.
    std::unique_ptr<OffscreenContext> result(new OffscreenContext());
    Impl& impl = *result->m_Impl;
    impl.display = display;
    impl.width = _width;
    impl.height = _height;
    impl.context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (impl.context == EGL_NO_CONTEXT)
    {
        _error = "OffscreenContext: EGL cannot create an OpenGL 3.3 core context (error " +
                 std::to_string(eglGetError()) + ")";
        return nullptr;
    }
    // The GL calls below act on the current context, so this has to come before them.
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, impl.context) != EGL_TRUE)
    {
        _error = "OffscreenContext: the context cannot be made current without a surface (error " +
                 std::to_string(eglGetError()) + ")";
        return nullptr;
    }

    glGenRenderbuffers(1, &impl.colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, impl.colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _width, _height);
    glGenRenderbuffers(1, &impl.depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, impl.depthBuffer);
    // Depth and stencil share one packed buffer, attached below to the combined attachment point.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, _width, _height);
    glGenFramebuffers(1, &impl.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, impl.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, impl.colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, impl.depthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    {
        _error = "OffscreenContext: the " + std::to_string(_width) + "x" + std::to_string(_height) +
                 " framebuffer is not complete";
        return nullptr;
    }
    // A context first made current without a surface starts with an empty viewport, so nothing
    // would be drawn until one is set.
    glViewport(0, 0, _width, _height);
    return result;
}

int OffscreenContext::Width() const
{
    return m_Impl->width;
}
int OffscreenContext::Height() const
{
    return m_Impl->height;
}

// Binds the framebuffer again because code using the context may have bound another since. The
// viewport is left as it was. On failure no GL call is made, as a different context could be
// current.
bool OffscreenContext::MakeCurrent()
{
    Impl& impl = *m_Impl;
    if (eglMakeCurrent(impl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, impl.context) != EGL_TRUE)
    {
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, impl.framebuffer);
    return true;
}

// Needs no instance, as all contexts here use the one shared display. If nothing has opened that
// display yet, this call makes the attempt, and a failure is silently dropped because there is
// then no context to release.
void OffscreenContext::ClearCurrent()
{
    std::string ignored;
    const EGLDisplay display = SharedDisplay(ignored);
    if (display != EGL_NO_DISPLAY)
    {
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
}

// Turns the error text from ImageFile into a log line, so callers only get the yes or no.
bool OffscreenContext::SavePng(const std::filesystem::path& _path, int _width, int _height,
                               const std::vector<std::uint8_t>& _rgba)
{
    std::string error;
    if (!ImageFile::SavePng(_path, _width, _height, _rgba, error))
    {
        Log::Error("OffscreenContext: " + error);
        return false;
    }
    return true;
}

}  // namespace engine
