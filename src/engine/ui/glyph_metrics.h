// GlyphMetrics: what text layout needs to know about a font. TtfFont implements it with a real font (the
// program gives the world one through FontService, headless or not); FallbackGlyphMetrics stands in
// where no font was given, as in most unit tests.
#pragma once

#include <string_view>

#include "engine/math/rect.h"

namespace engine
{

class GlyphMetrics
{
public:
    struct Glyph
    {
        // How far the pen moves on after this character.
        float advance = 0.0f;
        // The quad, relative to the pen position on the baseline.
        Rect box;
        // Where the glyph sits in the font texture.
        Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
        // False for blanks such as a space: they advance but draw no quad.
        bool visible = true;
    };

    virtual ~GlyphMetrics() = default;

    // False when the font has no such character; layout then skips it.
    virtual bool GetGlyph(char32_t _character, int _fontSize, Glyph& _glyph) const = 0;
    // Distance between the baselines of consecutive lines.
    virtual float LineHeight(int _fontSize) const = 0;
    // From the top of a line down to its baseline.
    virtual float Ascent(int _fontSize) const = 0;
    // The texture the glyph uvs refer to, for the renderer.
    virtual std::string_view TextureKey() const { return {}; }
};

}  // namespace engine
