// StrokeFont: a small rounded monoline alphabet for words painted into pictures (the rank captions),
// so a picture needs no font file. Letters are centre lines (straight strokes and circle arcs) on a
// grid where a capital is 9 units tall, a small letter 6, with the baseline at 0 and y pointing up.
// It covers the letters a..z, A..Z, the digits 0..9 and ! ? . , ' - and the space; other characters are
// left out.
#pragma once

#include <string_view>

#include "engine/math/vector2.h"

namespace content
{

class StrokeFont
{
public:
    static constexpr float CAP_HEIGHT = 9.0f;
    static constexpr float X_HEIGHT = 6.0f;
    // Blank space between two letters, on top of the stroke width.
    static constexpr float LETTER_GAP = 1.8f;
    static constexpr float SPACE_WIDTH = 3.5f;

    static bool HasGlyph(char _character);
    // Width of the words in grid units when drawn with strokes _weight units wide.
    static float TextWidth(std::string_view _text, float _weight);
    // Distance in grid units from _point (grid units, from the start of the line on the baseline) to the
    // nearest centre line of the words; subtract half the weight for the edge of the ink.
    static float Distance(std::string_view _text, engine::Vector2 _point, float _weight);
};

}  // namespace content
