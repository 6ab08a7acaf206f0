// FallbackGlyphMetrics: a fixed-pitch stand-in font so text lays out where no real font was given (unit
// tests): every character advances 0.6 x size, lines are 1.2 x size apart, and each visible character
// is a 0.6 x size wide, 1 x size tall box centred in its line.
#pragma once

#include <memory>

#include "engine/ui/glyph_metrics.h"

namespace engine
{

class FallbackGlyphMetrics : public GlyphMetrics
{
public:
    static constexpr float ADVANCE = 0.6f;
    static constexpr float LINE_HEIGHT = 1.2f;
    static constexpr float ASCENT = 1.1f;

    // One shared instance for every text that has no font.
    static const std::shared_ptr<const FallbackGlyphMetrics>& Shared();

    bool GetGlyph(char32_t _character, int _fontSize, Glyph& _glyph) const override;
    float LineHeight(int _fontSize) const override { return LINE_HEIGHT * static_cast<float>(_fontSize); }
    float Ascent(int _fontSize) const override { return ASCENT * static_cast<float>(_fontSize); }
};

}  // namespace engine
