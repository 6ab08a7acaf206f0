// The SDL2 window and its GL context, and the translation of SDL's events.
#include "engine/platform/window.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/world.h"
#include "engine/platform/pointer_input.h"
#include "engine/platform/window_display_check.h"
#include "engine/ui/event_system.h"

namespace engine
{

// Owns SDL itself as well as the window and the context. Open() creates it as soon as SDL_Init
// succeeds, so any later early return cleans up through the destructor. SDL_Quit shuts down all of
// SDL, so two of these must not be alive together.
struct Window::Impl
{
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool vsync = false;
    WindowLetterbox letterbox;
    // Members are initialised in declaration order, so the letterbox has to stay above the input
    // that is built from it.
    PointerInput input{letterbox};
    // The size SyncScreen() last gave to a world; 0 until the first time.
    int screenWidth = 0;
    int screenHeight = 0;

    ~Impl()
    {
        // The context goes before its window, and SDL_Quit comes last because both calls need the
        // video system. Either pointer may be null when Open() stopped halfway.
        if (context != nullptr)
        {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr)
        {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
    }

    // Reads the window's size in points and in drawable pixels; they differ on high-DPI displays.
    void RefreshSize()
    {
        int windowWidth = 0;
        int windowHeight = 0;
        int drawableWidth = 0;
        int drawableHeight = 0;
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
        // The letterbox is refitted only when one of the four sizes changed. The drawable size is
        // compared too, because it can change alone when the window moves to a display with
        // another scale.
        if (windowWidth != letterbox.WindowWidth() || windowHeight != letterbox.WindowHeight() ||
            drawableWidth != letterbox.DrawableWidth() || drawableHeight != letterbox.DrawableHeight())
        {
            letterbox.Resize(windowWidth, windowHeight, drawableWidth, drawableHeight);
        }
    }
};

std::unique_ptr<Window> Window::Open(const Settings& _settings, OpenFailure& _failure, std::string& _reason)
{
    _failure = OpenFailure::NONE;
    _reason.clear();
    // Tested before SDL is touched, so this return has nothing to undo.
    if (!WindowDisplayCheck::EnvironmentHasDisplay(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY")))
    {
        _failure = OpenFailure::NO_DISPLAY;
        _reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    // Fingers are handled as fingers; SDL's mouse copies of them are skipped below, and the mouse must
    // not come back as a finger either.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A windowed casual game has no business switching the desktop's compositor off.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The hints above are set first so that they are in place when the video system starts. On
    // failure no Impl exists yet, so SDL_Quit is called by hand, after SDL_GetError() has been
    // copied into the reason.
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        _failure = OpenFailure::FAILED;
        _reason = std::string("cannot reach the display: ") + SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // SDL picks its driver during SDL_Init, so this can be asked only now. A null name counts as
    // invisible, which is why the message below guards against it.
    if (WindowDisplayCheck::IsInvisibleVideoDriver(SDL_GetCurrentVideoDriver()))
    {
        _failure = OpenFailure::NO_DISPLAY;
        const char* driver = SDL_GetCurrentVideoDriver();
        _reason = std::string("SDL chose the \"") + (driver != nullptr ? driver : "") + "\" video driver";
        return nullptr;
    }

    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    // ALLOW_HIGHDPI is what lets the drawable have more pixels than the window has points, for
    // example 1440 across a 720 point window. Code that mixes the two must go through the
    // letterbox.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    if (_settings.fullscreen)
    {
        // The DESKTOP kind covers the screen at its present resolution instead of switching the
        // video mode, so the resulting size may differ from the one in the settings.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    impl->window = SDL_CreateWindow(_settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    _settings.size.width, _settings.size.height, flags);
    if (impl->window == nullptr)
    {
        _failure = OpenFailure::FAILED;
        _reason = std::string("cannot create the window: ") + SDL_GetError();
        return nullptr;
    }
    // Ten times the aspect, so 90 by 160 window points for 9:16.
    SDL_SetWindowMinimumSize(impl->window, WindowLetterbox::ASPECT_WIDTH * 10,
                             WindowLetterbox::ASPECT_HEIGHT * 10);
    impl->context = SDL_GL_CreateContext(impl->window);
    if (impl->context == nullptr)
    {
        _failure = OpenFailure::FAILED;
        _reason = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    // The swap interval belongs to the current context, so this must follow SDL_GL_MakeCurrent.
    // Zero means the driver accepted it, not that swaps will wait.
    impl->vsync = SDL_GL_SetSwapInterval(1) == 0;
    // Gives the letterbox real sizes before the caller gets the window, so the viewport can be
    // used ahead of the first PollEvents().
    impl->RefreshSize();
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> _impl) : m_Impl(std::move(_impl)) {}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
Window::~Window() = default;

void Window::SyncScreen(World& _world)
{
    const Viewport& viewport = m_Impl->letterbox.GameViewport();
    // The world's own size is compared as well as the remembered one, so a different world passed
    // in later gets the right size even though the window has not changed.
    if (viewport.width != m_Impl->screenWidth || viewport.height != m_Impl->screenHeight ||
        _world.GetScreen().Width() != viewport.width || _world.GetScreen().Height() != viewport.height)
    {
        _world.GetScreen().SetSize(viewport.width, viewport.height);
        m_Impl->screenWidth = viewport.width;
        m_Impl->screenHeight = viewport.height;
    }
}

Window::Events Window::PollEvents(World& _world)
{
    Events events;
    Impl& impl = *m_Impl;
    // Done before the first event as well, so a size change is picked up even when no event for it
    // is in the queue.
    impl.RefreshSize();
    SyncScreen(_world);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        switch (event.type)
        {
            case SDL_QUIT:
                events.quitRequested = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                {
                    // Before the pointer events queued after it, which were measured in the new size.
                    impl.RefreshSize();
                    SyncScreen(_world);
                }
                else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                {
                    // Once the focus is gone the release may never reach this window, and a
                    // pointer left down would keep its press.
                    impl.input.CancelAll(EventSystem::For(_world));
                }
                break;
            case SDL_KEYDOWN:
                // A held F12 asks for one screenshot, since key repeats are skipped. Enter and
                // Backspace have no such test, so holding them keeps sending the key.
                if (event.key.keysym.sym == SDLK_F12 && event.key.repeat == 0)
                {
                    events.screenshotRequested = true;
                }
                else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
                {
                    EventSystem::For(_world).PressKey(EventSystem::KEY::ENTER);
                }
                else if (event.key.keysym.sym == SDLK_BACKSPACE)
                {
                    EventSystem::For(_world).PressKey(EventSystem::KEY::BACKSPACE);
                }
                break;
            case SDL_TEXTINPUT:
                // SDL sends typed characters here as UTF-8 with the keyboard layout applied; Enter
                // and Backspace produce no text, so they come through the key branch above.
                EventSystem::For(_world).TypeText(event.text.text);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL copies each finger into mouse events as well; the fingers are handled as fingers.
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                {
                    // Mouse positions are whole window points from the top-left, unlike the finger
                    // positions below.
                    const Vector2 point(static_cast<float>(event.button.x),
                                        static_cast<float>(event.button.y));
                    if (event.type == SDL_MOUSEBUTTONDOWN)
                    {
                        impl.input.MouseDown(EventSystem::For(_world), point);
                    }
                    else
                    {
                        impl.input.MouseUp(EventSystem::For(_world), point);
                    }
                }
                break;
            case SDL_MOUSEMOTION:
                // Motion counts only while the left button is held, so plain hovering never
                // reaches the UI.
                if (event.motion.which != SDL_TOUCH_MOUSEID && impl.input.IsMouseDown())
                {
                    impl.input.MouseMove(
                        EventSystem::For(_world),
                        Vector2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                if (event.tfinger.touchId != SDL_MOUSE_TOUCHID)
                {
                    // Finger positions are fractions of the window, 0 to 1 from the top-left, so
                    // (0.5, 0.5) is its middle. They must not be mixed with the mouse's window
                    // points.
                    const Vector2 point(event.tfinger.x, event.tfinger.y);
                    EventSystem& pointers = EventSystem::For(_world);
                    if (event.type == SDL_FINGERDOWN)
                    {
                        impl.input.FingerDown(pointers, event.tfinger.fingerId, point);
                    }
                    else if (event.type == SDL_FINGERMOTION)
                    {
                        impl.input.FingerMove(pointers, event.tfinger.fingerId, point);
                    }
                    else
                    {
                        impl.input.FingerUp(pointers, event.tfinger.fingerId, point);
                    }
                }
                break;
            default:
                break;
        }
    }
    return events;
}

void Window::Present()
{
    SDL_GL_SwapWindow(m_Impl->window);
}

const WindowLetterbox& Window::Letterbox() const
{
    return m_Impl->letterbox;
}

bool Window::IsMouseDown() const
{
    return m_Impl->input.IsMouseDown();
}

std::optional<Vector2> Window::WindowPointOnDesktop(Vector2 _windowPoint) const
{
    int left = 0;
    int top = 0;
    SDL_GetWindowPosition(m_Impl->window, &left, &top);
    SDL_Rect display{};
    const int index = SDL_GetWindowDisplayIndex(m_Impl->window);
    // The bounds are read only when the index is valid; a negative one means SDL could not tell
    // the display.
    if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0)
    {
        return std::nullopt;
    }
    // A window at (100, 50) puts its point (10, 20) at (110, 70) on the desktop.
    const int x = left + static_cast<int>(_windowPoint.x);
    const int y = top + static_cast<int>(_windowPoint.y);
    // The far edges are excluded: a display 1920 wide starting at 0 takes x from 0 to 1919. A
    // second display may start elsewhere, so display.x and display.y are part of both tests.
    if (x < display.x || y < display.y || x >= display.x + display.w || y >= display.y + display.h)
    {
        return std::nullopt;
    }
    return Vector2(static_cast<float>(x), static_cast<float>(y));
}

bool Window::VsyncClaimed() const
{
    return m_Impl->vsync;
}

const char* Window::VideoDriver() const
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr ? driver : "";
}

}  // namespace engine
