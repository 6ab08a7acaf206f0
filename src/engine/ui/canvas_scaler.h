// CanvasScaler: sizes a canvas's units so a layout authored at the reference resolution fits any screen.
//
// Scale factor s = 2 ^ lerp(log2(screenWidth / referenceWidth), log2(screenHeight / referenceHeight), m)
// with m the match-width-or-height factor: 0 follows the width, 1 the height, 0.5 sits between.
// It sits on the canvas object; a canvas without one uses a factor of 1 (canvas units are pixels).
#pragma once

#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace engine
{

class CanvasScaler : public Component
{
public:
    static constexpr float REFERENCE_WIDTH = 1080.0f;
    static constexpr float REFERENCE_HEIGHT = 1920.0f;
    static constexpr float DEFAULT_MATCH = 0.5f;

    const Vector2& ReferenceResolution() const { return m_ReferenceResolution; }
    // Both sides must be positive; anything else is refused with an error line.
    void SetReferenceResolution(const Vector2& _resolution);
    float MatchWidthOrHeight() const { return m_Match; }
    // Clamped to 0..1.
    void SetMatchWidthOrHeight(float _match);

    float ScaleFactorFor(int _screenWidth, int _screenHeight) const;

private:
    Vector2 m_ReferenceResolution{REFERENCE_WIDTH, REFERENCE_HEIGHT};
    float m_Match = DEFAULT_MATCH;
};

}  // namespace engine
