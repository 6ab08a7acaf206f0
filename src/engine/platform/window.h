// Window: the desktop window the game is played in, with its OpenGL 3.3 core context, and the bridge
// from the platform's events to the game: pointer input to the UI, resizes to the world's screen.
//
// The game's screen is a 9:16 letterbox inside the window (see WindowLetterbox); the world's screen size
// follows it and the renderer draws into GameViewport(). SDL stays inside window.cpp.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/platform/window_letterbox.h"
#include "engine/platform/window_size.h"
#include "engine/render/renderer.h"

namespace engine
{

class World;

class Window
{
public:
    static constexpr WindowSize DEFAULT_SIZE{720, 1280};

    struct Settings
    {
        std::string title;
        WindowSize size = DEFAULT_SIZE;
        bool fullscreen = false;
    };

    enum class OpenFailure
    {
        NONE,
        // No display to show a window on: no DISPLAY / WAYLAND_DISPLAY, or SDL chose a driver that draws
        // nowhere. The window refuses rather than run invisibly.
        NO_DISPLAY,
        // A display was there but the window or its GL context could not be made.
        FAILED,
    };

    // What happened since the last poll that the run loop must act on.
    struct Events
    {
        bool quitRequested = false;
        bool screenshotRequested = false;  // F12
    };

    // Opens the window with its context current, vsync requested. On failure returns null, with the
    // kind of failure and a one-line reason (without the program's name).
    static std::unique_ptr<Window> Open(const Settings& _settings, OpenFailure& _failure,
                                        std::string& _reason);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drains the platform's event queue: mouse and touch go to the world's EventSystem (dispatched in the
    // world's next frame), window size changes to the world's screen. Call once before each world frame.
    Events PollEvents(World& _world);
    // Sets the world's screen to the game viewport's size if it differs; PollEvents does this too.
    void SyncScreen(World& _world);
    // Shows the frame drawn since the last call.
    void Present();

    const WindowLetterbox& Letterbox() const;
    // Whether the mouse's left button is down on the game, as far as the events polled so far tell.
    bool IsMouseDown() const;
    // Where a whole window point stands on the desktop, in the display server's pixels from its top-left,
    // for moving the real pointer there; empty when that place is off the window's display.
    std::optional<Vector2> WindowPointOnDesktop(Vector2 _windowPoint) const;
    const Viewport& GameViewport() const { return Letterbox().GameViewport(); }
    int DrawableWidth() const { return Letterbox().DrawableWidth(); }
    int DrawableHeight() const { return Letterbox().DrawableHeight(); }
    // Whether the driver accepted a swap interval of 1; it may still not wait (see WindowFramePacer).
    bool VsyncClaimed() const;
    // SDL's name for the video driver in use, e.g. "x11".
    const char* VideoDriver() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> _impl);

    std::unique_ptr<Impl> m_Impl;
};

}  // namespace engine
