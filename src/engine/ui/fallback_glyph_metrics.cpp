// FallbackGlyphMetrics: fixed-pitch boxes.
#include "engine/ui/fallback_glyph_metrics.h"

namespace engine
{

const std::shared_ptr<const FallbackGlyphMetrics>& FallbackGlyphMetrics::Shared()
{
    static const std::shared_ptr<const FallbackGlyphMetrics> shared =
        std::make_shared<const FallbackGlyphMetrics>();
    return shared;
}

bool FallbackGlyphMetrics::GetGlyph(char32_t _character, int _fontSize, Glyph& _glyph) const
{
    const float size = static_cast<float>(_fontSize);
    _glyph.advance = ADVANCE * size;
    _glyph.box = Rect(0.0f, 0.0f, ADVANCE * size, size);
    _glyph.uv = Rect(0.0f, 0.0f, 1.0f, 1.0f);
    _glyph.visible = _character != U' ' && _character != U'\t' && _character != U'\u3000';
    return true;
}

}  // namespace engine
