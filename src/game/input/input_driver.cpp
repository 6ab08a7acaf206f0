// The gestures, made only of presses, moves, releases and frames.
#include "game/input/input_driver.h"

#include <algorithm>

namespace game
{

bool InputDriver::Hold(engine::Vector2 _screenPoint, int _frames, Pointer _pointer)
{
    if (!Press(_pointer, _screenPoint))
    {
        return false;
    }
    // The press is handled at the start of the first of these frames, the release at the start of the
    // frame after them: the pointer is down through exactly _frames frames.
    Step(std::max(_frames, 0));
    Release(_pointer, _screenPoint);
    Step(1);
    return true;
}

bool InputDriver::Drag(engine::Vector2 _from, engine::Vector2 _to, int _moveFrames, Pointer _pointer)
{
    if (!Press(_pointer, _from))
    {
        return false;
    }
    Step(1);
    const int moves = std::max(_moveFrames, 1);
    for (int i = 1; i <= moves; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        Move(_pointer, i == moves ? _to : engine::Vector2::Lerp(_from, _to, t));
        Step(1);
    }
    Release(_pointer, _to);
    Step(1);
    return true;
}

void InputDriver::TypeAndEnter(std::string_view _text)
{
    Type(_text);
    Step(1);
    PressKey(KEY::ENTER);
    Step(1);
}

}  // namespace game
