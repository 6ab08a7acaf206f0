// OsPointer: an input driver that plays with the desktop's real mouse pointer. Each press, move and
// release moves and presses the X pointer with xdotool, so the game hears it the way it hears a person:
// display server -> SDL's events -> the window's pointer input -> the letterbox -> the UI. Screen
// points (pixels from the game screen's bottom-left) go to window points through the window's own
// letterbox.
//
// Like the game's own driver, a press or release takes effect at the start of the next frame: after
// xdotool has finished, the window's events are read into the game before the call returns, so the
// bot's holds last the same number of frames either way.
//
// One mouse only: a finger is refused. The real button cannot be pressed twice nor released without a
// click, so a press while it is down, and a cancel, first lift it where it is.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/input/input_driver.h"

namespace engine
{
class Window;
}  // namespace engine

namespace app
{

class OsPointer final : public game::InputDriver
{
public:
    static constexpr const char* TOOL = "xdotool";

    // Whether xdotool can be run (it is looked up on PATH); when not, _error says so.
    static bool ToolAvailable(std::string& _error);

    // _runFrame runs one whole frame of the window; _readEvents reads the window's pending events into
    // the game without running a frame (and keeps whatever else they ask for till the next frame).
    OsPointer(const engine::Window& _window, std::function<void()> _runFrame,
              std::function<void()> _readEvents);

    std::optional<int> Press(Pointer _pointer, engine::Vector2 _screenPoint) override;
    void Move(Pointer _pointer, engine::Vector2 _screenPoint) override;
    void Release(Pointer _pointer, engine::Vector2 _screenPoint) override;
    void CancelAll() override;
    // The real keyboard, typed with xdotool into the focused window.
    void Type(std::string_view _text) override;
    void PressKey(KEY _key) override;
    void Step(int _frames = 1) override;

    // Empty until the real pointer failed: xdotool failed, the window lies off its display, or the
    // window did not hear a press or release. Once set, nothing more is pressed.
    const std::string& Error() const { return m_Error; }
    // Presses the window heard so far.
    int Presses() const { return m_Presses; }

private:
    // The desktop point of a screen point, pulled onto the game screen first; empty (with the error set
    // when it is the display's fault) when there is none.
    std::optional<engine::Vector2> DesktopPoint(engine::Vector2 _screenPoint, bool _clamp);
    // Runs xdotool with these arguments and waits for it; false (and the error set) when it failed.
    bool RunTool(const std::vector<std::string>& _arguments);
    // Reads the window's events until its mouse is down (or up), for a short while at most.
    bool WaitForMouse(bool _down, engine::Vector2 _desktop);
    void Fail(std::string _error);

    const engine::Window& m_Window;
    std::function<void()> m_RunFrame;
    std::function<void()> m_ReadEvents;
    bool m_Down = false;
    int m_Presses = 0;
    engine::Vector2 m_LastDesktop;
    std::string m_Error;
};

}  // namespace app
