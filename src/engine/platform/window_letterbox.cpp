// The letterbox fit and the window-to-screen mapping.
#include "engine/platform/window_letterbox.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine
{

// Finds the largest 9:16 rectangle inside the drawable and centres it. 1920 by 1080 is wider than
// 9:16, so it gives 608 by 1080 at x 656; 1080 by 2400 is taller and gives 1080 by 1920 at y 240.
// Resize() stores the result, and the mappings below depend on it.
Viewport WindowLetterbox::Fit(int _drawableWidth, int _drawableHeight)
{
    // Zero or negative sizes count as 1, so the viewport is never empty.
    const int width = std::max(_drawableWidth, 1);
    const int height = std::max(_drawableHeight, 1);
    Viewport viewport;
    // Compare width / height with 9 / 16 in integers so exact fits stay exact.
    if (static_cast<long long>(width) * ASPECT_HEIGHT > static_cast<long long>(height) * ASPECT_WIDTH)
    {
        // Wider than 9:16: full height, bars left and right.
        viewport.height = height;
        // Adding half the divisor rounds to the nearest pixel: (1080 * 9 + 8) / 16 is 608, where
        // the exact value is 607.5. The product is taken in long long so that it cannot overflow
        // an int.
        viewport.width =
            std::max(1, static_cast<int>((static_cast<long long>(height) * ASPECT_WIDTH + ASPECT_HEIGHT / 2) /
                                         ASPECT_HEIGHT));
    }
    else
    {
        // Taller (or exact): full width, bars above and below.
        viewport.width = width;
        viewport.height =
            std::max(1, static_cast<int>((static_cast<long long>(width) * ASPECT_HEIGHT + ASPECT_WIDTH / 2) /
                                         ASPECT_WIDTH));
        viewport.height = std::min(viewport.height, height);
    }
    // When the spare pixels are odd in number, the division rounds down and the extra one goes to
    // the right or, as y counts from the bottom, to the top.
    viewport.x = (width - viewport.width) / 2;
    viewport.y = (height - viewport.height) / 2;
    return viewport;
}

// The sizes and the viewport change together here, so the mappings see a matching set. Keeping
// each size at 1 or more also means the scale divisions never divide by zero.
void WindowLetterbox::Resize(int _windowWidth, int _windowHeight, int _drawableWidth, int _drawableHeight)
{
    m_WindowWidth = std::max(_windowWidth, 1);
    m_WindowHeight = std::max(_windowHeight, 1);
    m_DrawableWidth = std::max(_drawableWidth, 1);
    m_DrawableHeight = std::max(_drawableHeight, 1);
    m_Viewport = Fit(m_DrawableWidth, m_DrawableHeight);
}

// Turns a position measured down from the drawable's top-left into one measured up from the game's
// bottom-left. In a 1080 by 2400 drawable with the viewport at y 240, (100, 300) becomes (100,
// 1860).
Vector2 WindowLetterbox::DrawableToScreen(Vector2 _drawableTopLeft) const
{
    return {_drawableTopLeft.x - static_cast<float>(m_Viewport.x),
            static_cast<float>(m_DrawableHeight) - _drawableTopLeft.y - static_cast<float>(m_Viewport.y)};
}

std::optional<Vector2> WindowLetterbox::InsideOnly(Vector2 _screen) const
{
    // Closed on every edge: a finger at exactly 0 or 1 across the window is still on it.
    if (_screen.x < 0.0f || _screen.y < 0.0f || _screen.x > static_cast<float>(m_Viewport.width) ||
        _screen.y > static_cast<float>(m_Viewport.height))
    {
        return std::nullopt;
    }
    return _screen;
}

// The counterpart of InsideOnly(): a place on the bars moves to the nearest game edge instead of
// being dropped.
Vector2 WindowLetterbox::Clamped(Vector2 _screen) const
{
    return {Mathf::Clamp(_screen.x, 0.0f, static_cast<float>(m_Viewport.width)),
            Mathf::Clamp(_screen.y, 0.0f, static_cast<float>(m_Viewport.height))};
}

namespace
{

// The drawable position of a whole window point's centre.
Vector2 PointCentreToDrawable(Vector2 _point, int _windowWidth, int _windowHeight, int _drawableWidth,
                              int _drawableHeight)
{
    // With 1440 pixels across 720 points the scale is 2, and point 10 covers pixels 20 to 22, so
    // its centre is 21.
    const float scaleX = static_cast<float>(_drawableWidth) / static_cast<float>(_windowWidth);
    const float scaleY = static_cast<float>(_drawableHeight) / static_cast<float>(_windowHeight);
    return {(_point.x + 0.5f) * scaleX, (_point.y + 0.5f) * scaleY};
}

}  // namespace

std::optional<Vector2> WindowLetterbox::WindowPointToScreen(Vector2 _windowPoint) const
{
    return InsideOnly(DrawableToScreen(PointCentreToDrawable(_windowPoint, m_WindowWidth, m_WindowHeight,
                                                             m_DrawableWidth, m_DrawableHeight)));
}

Vector2 WindowLetterbox::WindowPointToScreenClamped(Vector2 _windowPoint) const
{
    return Clamped(DrawableToScreen(PointCentreToDrawable(_windowPoint, m_WindowWidth, m_WindowHeight,
                                                          m_DrawableWidth, m_DrawableHeight)));
}

std::optional<Vector2> WindowLetterbox::NormalisedPointToScreen(Vector2 _normalised) const
{
    // No half point is added here as for the mouse: a fraction is already an exact position, not
    // the number of a whole point.
    return InsideOnly(DrawableToScreen(Vector2(_normalised.x * static_cast<float>(m_DrawableWidth),
                                               _normalised.y * static_cast<float>(m_DrawableHeight))));
}

Vector2 WindowLetterbox::NormalisedPointToScreenClamped(Vector2 _normalised) const
{
    return Clamped(DrawableToScreen(Vector2(_normalised.x * static_cast<float>(m_DrawableWidth),
                                            _normalised.y * static_cast<float>(m_DrawableHeight))));
}

// The way back from WindowPointToScreen(): finds a whole window point that maps onto the game near
// the given screen position.
std::optional<Vector2> WindowLetterbox::ScreenToWindowPoint(Vector2 _screen) const
{
    if (!InsideOnly(_screen))
    {
        return std::nullopt;
    }
    const float scaleX = static_cast<float>(m_DrawableWidth) / static_cast<float>(m_WindowWidth);
    const float scaleY = static_cast<float>(m_DrawableHeight) / static_cast<float>(m_WindowHeight);
    // The game's span in drawable pixels from the top-left, and the window points whose centres lie in it.
    const float left = static_cast<float>(m_Viewport.x);
    const float right = left + static_cast<float>(m_Viewport.width);
    // The viewport's y counts from the bottom, so its top edge from above is what remains after y
    // and the height are taken off.
    const float top = static_cast<float>(m_DrawableHeight - m_Viewport.y - m_Viewport.height);
    const float bottom = top + static_cast<float>(m_Viewport.height);
    // A point's centre lies half a point past its number, hence the 0.5. At scale 1 with a
    // viewport from 656 to 1264, the first point is 656 and the last 1263, whose centre is 1263.5.
    const float firstX = std::ceil(left / scaleX - 0.5f);
    const float lastX = std::floor(right / scaleX - 0.5f);
    const float firstY = std::ceil(top / scaleY - 0.5f);
    const float lastY = std::floor(bottom / scaleY - 0.5f);
    if (firstX > lastX || firstY > lastY)
    {
        // A game screen narrower than one window point: no mouse position lands on it.
        return std::nullopt;
    }
    const Vector2 drawable(_screen.x + left, static_cast<float>(m_DrawableHeight) - _screen.y -
                                                 static_cast<float>(m_Viewport.y));
    // The floor picks the window point that contains the position, and the clamp handles the
    // edges: screen x 608 in that viewport is drawable 1264, which is brought back to 1263.
    return Vector2(Mathf::Clamp(std::floor(drawable.x / scaleX), firstX, lastX),
                   Mathf::Clamp(std::floor(drawable.y / scaleY), firstY, lastY));
}

}  // namespace engine
