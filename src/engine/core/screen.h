// The screen the game is shown on: size in pixels and the safe area (origin bottom-left).
// The window sets it from the real display; headless runs and tests set it by hand.
#pragma once

#include "engine/math/rect.h"

namespace engine
{

class Screen
{
public:
    static constexpr int DEFAULT_WIDTH = 1080;
    static constexpr int DEFAULT_HEIGHT = 1920;

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    // Resizing resets the safe area to the whole screen; set it again afterwards if it differs.
    void SetSize(int _width, int _height)
    {
        m_Width = _width > 0 ? _width : 1;
        m_Height = _height > 0 ? _height : 1;
        m_SafeArea = Rect(0.0f, 0.0f, static_cast<float>(m_Width), static_cast<float>(m_Height));
    }
    // The part not covered by notches, rounded corners or system bars, in pixels.
    const Rect& SafeArea() const { return m_SafeArea; }
    void SetSafeArea(const Rect& _area) { m_SafeArea = _area; }
    float Aspect() const { return static_cast<float>(m_Width) / static_cast<float>(m_Height); }

private:
    int m_Width = DEFAULT_WIDTH;
    int m_Height = DEFAULT_HEIGHT;
    Rect m_SafeArea{0.0f, 0.0f, static_cast<float>(DEFAULT_WIDTH), static_cast<float>(DEFAULT_HEIGHT)};
};

}  // namespace engine
