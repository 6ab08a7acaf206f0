// WindowLetterbox: where the portrait game screen sits inside a window of any shape, and how a window
// point (mouse or finger) lands on the game screen.
//
// The game keeps the 9:16 aspect of its default 720 x 1280 window: the viewport is the largest 9:16
// rectangle of whole pixels that fits the drawable, centred, with bars on the other two sides.
// Three coordinate systems meet here:
//   window points  - what SDL reports for the mouse, top-left origin; on high-DPI displays one point
//                    covers several drawable pixels;
//   drawable pixels - what GL draws into, bottom-left origin; the viewport is given in these;
//   screen pixels  - the game's screen (engine::Screen, the UI), bottom-left of the viewport, one screen
//                    pixel per drawable pixel.
#pragma once

#include <optional>

#include "engine/math/vector2.h"
#include "engine/render/renderer.h"

namespace engine
{

class WindowLetterbox
{
public:
    static constexpr int ASPECT_WIDTH = 9;
    static constexpr int ASPECT_HEIGHT = 16;

    // The centred 9:16 viewport inside a drawable of this size (at least 1 x 1).
    static Viewport Fit(int _drawableWidth, int _drawableHeight);

    // Sizes of zero or less count as 1, so a minimised window divides by nothing.
    void Resize(int _windowWidth, int _windowHeight, int _drawableWidth, int _drawableHeight);

    const Viewport& GameViewport() const { return m_Viewport; }
    int DrawableWidth() const { return m_DrawableWidth; }
    int DrawableHeight() const { return m_DrawableHeight; }
    int WindowWidth() const { return m_WindowWidth; }
    int WindowHeight() const { return m_WindowHeight; }

    // A mouse position in whole window points (the pixel's centre is used), in screen pixels; empty when
    // it falls on a bar or outside the window.
    std::optional<Vector2> WindowPointToScreen(Vector2 _windowPoint) const;
    // The same, pulled onto the viewport's edge when outside, for pointers already pressed on the game.
    Vector2 WindowPointToScreenClamped(Vector2 _windowPoint) const;
    // A finger position, 0..1 across the window from its top-left corner.
    std::optional<Vector2> NormalisedPointToScreen(Vector2 _normalised) const;
    Vector2 NormalisedPointToScreenClamped(Vector2 _normalised) const;
    // The other way, for something that moves the real mouse: the whole window point whose area holds
    // this screen position, kept on the points that land on the game (a position on the viewport's far
    // edge takes the last point inside); empty when the position is off the game screen.
    std::optional<Vector2> ScreenToWindowPoint(Vector2 _screen) const;

private:
    // Drawable pixels (top-left origin) to screen pixels, not yet checked against the viewport.
    Vector2 DrawableToScreen(Vector2 _drawableTopLeft) const;
    std::optional<Vector2> InsideOnly(Vector2 _screen) const;
    Vector2 Clamped(Vector2 _screen) const;

    int m_WindowWidth = 1;
    int m_WindowHeight = 1;
    int m_DrawableWidth = 1;
    int m_DrawableHeight = 1;
    Viewport m_Viewport{0, 0, 1, 1};
};

}  // namespace engine
