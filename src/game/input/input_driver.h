// InputDriver: plays the game the way a person does, with presses, holds, releases, clicks and drags
// at points of the screen (pixels, origin bottom-left), through the same pointer path as the window's
// mouse and touch input. Tests of stations and screens, the autoplay bot and replays all play through
// it; it never calls a game operation itself.
//
// A pointer is the mouse's left button or one finger, named by any number the caller picks (like the
// platform's finger ids); the UI sees the ids the window would give: the lowest free from 0, so the
// mouse alone, or the first finger, is pointer 0.
//
//   driver.Click(okButtonCentre);                 // press, one frame, release
//   driver.Hold(pressAreaCentre, 90);             // the press area hears 90 frames pressed
//   driver.Drag(fruitPoint, potPoint, 20, InputDriver::Finger(1));
//   driver.Click(fieldCentre); driver.Type("120"); driver.PressKey(InputDriver::KEY::ENTER);
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/math/vector2.h"
#include "engine/platform/touch_id_allocator.h"
#include "engine/ui/event_system.h"

namespace game
{

class InputDriver
{
public:
    using Pointer = engine::TouchIdAllocator::Owner;
    using KEY = engine::EventSystem::KEY;
    static Pointer Mouse() { return Pointer::Mouse(); }
    static Pointer Finger(std::int64_t _finger) { return Pointer::Finger(_finger); }

    virtual ~InputDriver() = default;

    // What the platform reports. Each takes effect at the start of the next frame, as window input does.
    // The UI pointer id the press was given, or empty when it was refused: off the screen, or every id
    // taken. A press of a pointer that is already down first cancels that press.
    virtual std::optional<int> Press(Pointer _pointer, engine::Vector2 _screenPoint) = 0;
    // Only a pointer that is down moves; a point off the screen is pulled onto its edge.
    virtual void Move(Pointer _pointer, engine::Vector2 _screenPoint) = 0;
    virtual void Release(Pointer _pointer, engine::Vector2 _screenPoint) = 0;
    // Every pointer that is down is released without a click, as when the window loses focus.
    virtual void CancelAll() = 0;
    // The keyboard: text typed (UTF-8) and the keys an edit hears; they reach the field being edited.
    virtual void Type(std::string_view _text) = 0;
    virtual void PressKey(KEY _key) = 0;
    // Lets the game run this many frames.
    virtual void Step(int _frames = 1) = 0;

    // Gestures. Each ends one frame after its release, with the release handled; each returns false,
    // and lets no time pass, when the press was refused.
    // Pressed for exactly _frames frames (0: press and release arrive together).
    bool Hold(engine::Vector2 _screenPoint, int _frames, Pointer _pointer = Mouse());
    bool Click(engine::Vector2 _screenPoint, Pointer _pointer = Mouse())
    {
        return Hold(_screenPoint, 1, _pointer);
    }
    // Pressed at _from for one frame, then moved to _to in _moveFrames equal steps (at least one) of one
    // frame each, then released at _to.
    bool Drag(engine::Vector2 _from, engine::Vector2 _to, int _moveFrames, Pointer _pointer = Mouse());
    // Types _text and presses enter, a frame each, into the field being edited.
    void TypeAndEnter(std::string_view _text);
};

}  // namespace game
