// OsPointer: xdotool run as a child process (an argument list, no shell) for every press, move and
// release, and the window's events read back until they arrive.
#include "os_pointer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

#include "engine/math/mathf.h"
#include "engine/platform/window.h"

extern char** environ;

namespace app
{
namespace
{

// How long a press or release may take to come back from the display server as a window event. It is
// normally there at the first read; the wait only covers a busy machine.
constexpr int EVENT_READS = 500;
constexpr std::chrono::milliseconds EVENT_READ_PAUSE{1};

std::string Whole(float _value)
{
    return std::to_string(static_cast<long long>(_value));
}

// Runs the tool with its output thrown away; the child's exit status, or -1 with _spawnError set when
// it could not be started.
int Spawn(const std::vector<std::string>& _arguments, int& _spawnError)
{
    std::vector<char*> argv;
    argv.reserve(_arguments.size() + 2);
    argv.push_back(const_cast<char*>(OsPointer::TOOL));
    for (const std::string& argument : _arguments)
    {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    _spawnError = posix_spawnp(&child, OsPointer::TOOL, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (_spawnError != 0)
    {
        return -1;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
    {
        if (errno != EINTR)
        {
            _spawnError = errno;
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

}  // namespace

bool OsPointer::ToolAvailable(std::string& _error)
{
    int spawnError = 0;
    const int status = Spawn({"version"}, spawnError);
    if (status == 0)
    {
        return true;
    }
    if (spawnError == ENOENT)
    {
        _error = std::string(TOOL) + " was not found on PATH (it moves the real pointer; install xdotool)";
    }
    else if (spawnError != 0)
    {
        _error = std::string("cannot run ") + TOOL + ": " + std::strerror(spawnError);
    }
    else
    {
        _error = std::string(TOOL) + " version exited " + std::to_string(status);
    }
    return false;
}

OsPointer::OsPointer(const engine::Window& _window, std::function<void()> _runFrame,
                     std::function<void()> _readEvents)
    : m_Window(_window), m_RunFrame(std::move(_runFrame)), m_ReadEvents(std::move(_readEvents))
{
}

void OsPointer::Fail(std::string _error)
{
    if (m_Error.empty())
    {
        m_Error = std::move(_error);
    }
}

bool OsPointer::RunTool(const std::vector<std::string>& _arguments)
{
    if (!m_Error.empty())
    {
        return false;
    }
    int spawnError = 0;
    const int status = Spawn(_arguments, spawnError);
    if (status == 0)
    {
        return true;
    }
    std::string command = TOOL;
    for (const std::string& argument : _arguments)
    {
        command += " " + argument;
    }
    Fail(spawnError != 0 ? "cannot run " + command + ": " + std::strerror(spawnError)
                         : command + " exited " + std::to_string(status));
    return false;
}

std::optional<engine::Vector2> OsPointer::DesktopPoint(engine::Vector2 _screenPoint, bool _clamp)
{
    const engine::WindowLetterbox& letterbox = m_Window.Letterbox();
    if (_clamp)
    {
        const engine::Viewport& game = letterbox.GameViewport();
        _screenPoint = {engine::Mathf::Clamp(_screenPoint.x, 0.0f, static_cast<float>(game.width)),
                        engine::Mathf::Clamp(_screenPoint.y, 0.0f, static_cast<float>(game.height))};
    }
    const std::optional<engine::Vector2> windowPoint = letterbox.ScreenToWindowPoint(_screenPoint);
    if (!windowPoint)
    {
        return std::nullopt;
    }
    const std::optional<engine::Vector2> desktop = m_Window.WindowPointOnDesktop(*windowPoint);
    if (!desktop)
    {
        Fail("window point " + Whole(windowPoint->x) + "," + Whole(windowPoint->y) +
             " lies off the display, where the pointer cannot go (make the screen larger than the window)");
    }
    return desktop;
}

bool OsPointer::WaitForMouse(bool _down, engine::Vector2 _desktop)
{
    for (int read = 0; read < EVENT_READS; ++read)
    {
        m_ReadEvents();
        if (m_Window.IsMouseDown() == _down)
        {
            return true;
        }
        std::this_thread::sleep_for(EVENT_READ_PAUSE);
    }
    Fail(std::string("the window did not hear the pointer's ") + (_down ? "press" : "release") + " at " +
         Whole(_desktop.x) + "," + Whole(_desktop.y));
    return false;
}

std::optional<int> OsPointer::Press(Pointer _pointer, engine::Vector2 _screenPoint)
{
    if (!_pointer.IsMouse() || !m_Error.empty())
    {
        return std::nullopt;
    }
    if (m_Down)
    {
        CancelAll();
    }
    // Like a press on the letterbox bars, a press off the game screen is not made at all.
    const std::optional<engine::Vector2> desktop = DesktopPoint(_screenPoint, false);
    if (!desktop || !RunTool({"mousemove", Whole(desktop->x), Whole(desktop->y), "mousedown", "1"}))
    {
        return std::nullopt;
    }
    m_Down = true;
    m_LastDesktop = *desktop;
    if (!WaitForMouse(true, *desktop))
    {
        return std::nullopt;
    }
    ++m_Presses;
    // The mouse alone is pointer 0, as the window gives it.
    return 0;
}

void OsPointer::Move(Pointer _pointer, engine::Vector2 _screenPoint)
{
    if (!_pointer.IsMouse() || !m_Down)
    {
        return;
    }
    const std::optional<engine::Vector2> desktop = DesktopPoint(_screenPoint, true);
    if (desktop && RunTool({"mousemove", Whole(desktop->x), Whole(desktop->y)}))
    {
        m_LastDesktop = *desktop;
        // Into the game before the next frame, as a move of the game's own driver is.
        m_ReadEvents();
    }
}

void OsPointer::Release(Pointer _pointer, engine::Vector2 _screenPoint)
{
    if (!_pointer.IsMouse() || !m_Down)
    {
        return;
    }
    m_Down = false;
    const std::optional<engine::Vector2> desktop = DesktopPoint(_screenPoint, true);
    const engine::Vector2 at = desktop.value_or(m_LastDesktop);
    if (RunTool({"mousemove", Whole(at.x), Whole(at.y), "mouseup", "1"}))
    {
        WaitForMouse(false, at);
    }
}

void OsPointer::CancelAll()
{
    if (!m_Down)
    {
        return;
    }
    m_Down = false;
    if (RunTool({"mouseup", "1"}))
    {
        WaitForMouse(false, m_LastDesktop);
    }
}

void OsPointer::Type(std::string_view _text)
{
    // "--" so a text starting with '-' is typed, never read as an option.
    if (!_text.empty() && RunTool({"type", "--", std::string(_text)}))
    {
        m_ReadEvents();
    }
}

void OsPointer::PressKey(KEY _key)
{
    const char* name = _key == KEY::ENTER ? "Return" : "BackSpace";
    if (RunTool({"key", name}))
    {
        m_ReadEvents();
    }
}

void OsPointer::Step(int _frames)
{
    for (int frame = 0; frame < _frames; ++frame)
    {
        m_RunFrame();
    }
}

}  // namespace app
