// WorldInputDriver: the input driver of a world run frame by frame (headless runs and tests). It
// gives pointers their ids as the window does, hands presses, moves and releases to the world's
// EventSystem exactly as the window's input does, and steps the world's frames.
//
// It speaks screen pixels rather than window points: headless there is no window, and the game screen
// may have any shape. What the window does on top of that (the letterbox, high-DPI points) ends in the
// same screen pixels.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/platform/touch_id_allocator.h"
#include "game/input/input_driver.h"
#include "game/input/screen_locator.h"

namespace engine
{
class World;
}  // namespace engine

namespace game
{

class WorldInputDriver final : public InputDriver
{
public:
    explicit WorldInputDriver(engine::World& _world);

    std::optional<int> Press(Pointer _pointer, engine::Vector2 _screenPoint) override;
    void Move(Pointer _pointer, engine::Vector2 _screenPoint) override;
    void Release(Pointer _pointer, engine::Vector2 _screenPoint) override;
    void CancelAll() override;
    void Type(std::string_view _text) override;
    void PressKey(KEY _key) override;
    void Step(int _frames = 1) override;

    // How one frame is run: by default the world's frame alone; a window run also draws and paces it.
    void SetFrameRunner(std::function<void()> _runFrame) { m_RunFrame = std::move(_runFrame); }

    // The UI id of a pointer that is down.
    std::optional<int> PointerId(Pointer _pointer) const { return m_Ids.Find(_pointer); }
    int PointersDown() const { return m_Ids.InUse(); }

    // Where things are, in this driver's world (see ScreenLocator).
    ScreenPoint FindUI(std::string_view _name) const { return ScreenLocator::FindUI(m_World, _name); }
    ScreenPoint FindObject(std::string_view _name) const { return ScreenLocator::FindObject(m_World, _name); }
    // Clicks or holds the named UI element at its centre when it can be pressed; the point found says
    // whether it could, and why not.
    ScreenPoint ClickUI(std::string_view _name, Pointer _pointer = Mouse());
    ScreenPoint HoldUI(std::string_view _name, int _frames, Pointer _pointer = Mouse());
    // Clicks the named input field, erases what it shows with backspaces, types _text and presses
    // enter, as a person replacing a value does.
    ScreenPoint EnterTextUI(std::string_view _name, std::string_view _text);
    // Clicks the named dropdown to open its list, then clicks the list's item for option _index.
    ScreenPoint ChooseOptionUI(std::string_view _name, int _index);

private:
    bool IsOnScreen(engine::Vector2 _screenPoint) const;
    engine::Vector2 ClampedToScreen(engine::Vector2 _screenPoint) const;

    engine::World& m_World;
    engine::TouchIdAllocator m_Ids;
    std::function<void()> m_RunFrame;
};

}  // namespace game
