// StrokeFont: the glyph table and the distance to a line of words.
#include "content/stroke_font.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "engine/math/mathf.h"

namespace content
{
namespace
{

using engine::Vector2;

// A straight stroke from (a, b) to (c, d), or an arc around (a, b) of radius c that starts at d degrees
// and sweeps e degrees counter-clockwise. A dot is a stroke from a point to itself.
struct Stroke
{
    // Distance reads this flag to choose between ArcDistance and SegmentDistance, so it decides
    // what c, d and e mean. A straight stroke leaves e at 0.
    bool arc = false;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
    float e = 0.0f;
};

// Strokes use the letter's own space, with x = 0 at the pen. The width runs between centre lines
// without the ink, which is why 'i' can have width 0. Strokes may pass the edges: the hook of 'j'
// reaches x = 0.5 - 1.5 = -1.
struct Glyph
{
    float width = 0.0f;
    std::vector<Stroke> strokes;
};

Stroke L(float _x0, float _y0, float _x1, float _y1)
{
    return {false, _x0, _y0, _x1, _y1, 0.0f};
}
// Angles start at the +x axis. The 'c' starts at 45 and sweeps 270, ending at 315, which leaves
// its opening on the right.
Stroke A(float _cx, float _cy, float _r, float _start, float _sweep)
{
    return {true, _cx, _cy, _r, _start, _sweep};
}
// The full sweep of 360 takes ArcDistance's early return, so a circle has no end points.
Stroke O(float _cx, float _cy, float _r)
{
    return A(_cx, _cy, _r, 0.0f, 360.0f);
}
// The zero length is handled in SegmentDistance, which then measures to the point itself.
Stroke Dot(float _x, float _y)
{
    return L(_x, _y, _x, _y);
}

// The table is built on the first call and never changes afterwards, so the pointers Find hands
// out stay valid between calls.
const std::map<char, Glyph>& Glyphs()
{
    // Strokes that should join must share an end point. In '2' the arc starts at -40 degrees, at
    // (2.5 + 2.5 cos 40, 6.5 - 2.5 sin 40) = (4.42, 4.89), which is where the diagonal begins.
    static const std::map<char, Glyph> GLYPHS = {
        {'a', {6.0f, {O(3, 3, 3), L(6, 0, 6, 6)}}},
        {'b', {6.0f, {L(0, 0, 0, 9), O(3, 3, 3)}}},
        {'c', {6.0f, {A(3, 3, 3, 45, 270)}}},
        {'d', {6.0f, {O(3, 3, 3), L(6, 0, 6, 9)}}},
        {'e', {6.0f, {L(0, 3, 6, 3), A(3, 3, 3, 0, 320)}}},
        {'f', {5.0f, {L(1.5f, 0, 1.5f, 7), A(3.5f, 7, 2, 30, 150), L(0, 6, 4, 6)}}},
        {'g', {6.0f, {O(3, 3, 3), L(6, 6, 6, -1), A(3, -1, 3, 200, 160)}}},
        {'h', {6.0f, {L(0, 0, 0, 9), A(3, 3, 3, 0, 180), L(6, 3, 6, 0)}}},
        {'i', {0.0f, {L(0, 0, 0, 6), Dot(0, 8.5f)}}},
        {'j', {2.0f, {L(2, 6, 2, -1.5f), A(0.5f, -1.5f, 1.5f, 180, 180), Dot(2, 8.5f)}}},
        {'k', {5.5f, {L(0, 0, 0, 9), L(5, 6, 0, 2.5f), L(1.6f, 3.6f, 5.5f, 0)}}},
        {'l', {1.5f, {L(0, 9, 0, 1), A(1, 1, 1, 180, 90)}}},
        {'m',
         {9.0f,
          {L(0, 0, 0, 6), A(2.25f, 3.75f, 2.25f, 0, 180), L(4.5f, 3.75f, 4.5f, 0),
           A(6.75f, 3.75f, 2.25f, 0, 180), L(9, 3.75f, 9, 0)}}},
        {'n', {6.0f, {L(0, 0, 0, 6), A(3, 3, 3, 0, 180), L(6, 3, 6, 0)}}},
        {'o', {6.0f, {O(3, 3, 3)}}},
        {'p', {6.0f, {L(0, -3, 0, 6), O(3, 3, 3)}}},
        {'q', {6.0f, {O(3, 3, 3), L(6, 6, 6, -3)}}},
        {'r', {4.2f, {L(0, 0, 0, 6), A(3, 3, 3, 70, 110)}}},
        {'s', {5.0f, {A(2.5f, 4.5f, 1.5f, 30, 240), A(2.5f, 1.5f, 1.5f, 210, 240)}}},
        {'t', {4.0f, {L(1.5f, 8, 1.5f, 1.5f), A(3, 1.5f, 1.5f, 180, 120), L(0, 6, 3.5f, 6)}}},
        {'u', {6.0f, {L(0, 6, 0, 3), A(3, 3, 3, 180, 180), L(6, 6, 6, 0)}}},
        {'v', {6.0f, {L(0, 6, 3, 0), L(3, 0, 6, 6)}}},
        {'w', {9.0f, {L(0, 6, 2, 0), L(2, 0, 4.5f, 5), L(4.5f, 5, 7, 0), L(7, 0, 9, 6)}}},
        {'x', {6.0f, {L(0, 6, 6, 0), L(0, 0, 6, 6)}}},
        {'y', {6.0f, {L(0, 6, 3.43f, 0.5f), L(6, 6, 1.8f, -3)}}},
        {'z', {6.0f, {L(0, 6, 6, 6), L(6, 6, 0, 0), L(0, 0, 6, 0)}}},
        {'A', {7.0f, {L(0, 0, 3.5f, 9), L(3.5f, 9, 7, 0), L(1.4f, 3.5f, 5.6f, 3.5f)}}},
        {'B',
         {5.7f,
          {L(0, 0, 0, 9), L(0, 9, 3, 9), A(3, 6.9f, 2.1f, 270, 180), L(0, 4.8f, 3.3f, 4.8f),
           A(3.3f, 2.4f, 2.4f, 270, 180), L(0, 0, 3.3f, 0)}}},
        {'C', {9.0f, {A(4.5f, 4.5f, 4.5f, 45, 270)}}},
        {'D', {7.0f, {L(0, 0, 0, 9), L(0, 9, 2.5f, 9), A(2.5f, 4.5f, 4.5f, 270, 180), L(0, 0, 2.5f, 0)}}},
        {'E', {5.5f, {L(0, 0, 0, 9), L(0, 9, 5.5f, 9), L(0, 4.5f, 4.5f, 4.5f), L(0, 0, 5.5f, 0)}}},
        {'F', {5.5f, {L(0, 0, 0, 9), L(0, 9, 5.5f, 9), L(0, 4.5f, 4.5f, 4.5f)}}},
        {'G', {9.0f, {A(4.5f, 4.5f, 4.5f, 40, 320), L(5.2f, 4.5f, 9, 4.5f)}}},
        {'H', {6.0f, {L(0, 0, 0, 9), L(6, 0, 6, 9), L(0, 4.5f, 6, 4.5f)}}},
        {'I', {0.0f, {L(0, 0, 0, 9)}}},
        {'J', {4.0f, {L(4, 9, 4, 2), A(2, 2, 2, 180, 180)}}},
        {'K', {6.0f, {L(0, 0, 0, 9), L(5.5f, 9, 0, 3.5f), L(1.8f, 5.3f, 6, 0)}}},
        {'L', {5.0f, {L(0, 9, 0, 0), L(0, 0, 5, 0)}}},
        {'M', {8.0f, {L(0, 0, 0, 9), L(0, 9, 4, 3), L(4, 3, 8, 9), L(8, 9, 8, 0)}}},
        {'N', {6.5f, {L(0, 0, 0, 9), L(0, 9, 6.5f, 0), L(6.5f, 0, 6.5f, 9)}}},
        {'O', {9.0f, {O(4.5f, 4.5f, 4.5f)}}},
        {'P', {5.3f, {L(0, 0, 0, 9), L(0, 9, 3, 9), A(3, 6.75f, 2.25f, 270, 180), L(3, 4.5f, 0, 4.5f)}}},
        {'Q', {9.0f, {O(4.5f, 4.5f, 4.5f), L(5.5f, 2.5f, 9, -0.5f)}}},
        {'R',
         {5.5f,
          {L(0, 0, 0, 9), L(0, 9, 3, 9), A(3, 6.75f, 2.25f, 270, 180), L(3, 4.5f, 0, 4.5f),
           L(2.5f, 4.5f, 5.5f, 0)}}},
        {'S', {6.0f, {A(3, 6.75f, 2.25f, 30, 240), A(3, 2.25f, 2.25f, 210, 240)}}},
        {'T', {6.0f, {L(0, 9, 6, 9), L(3, 9, 3, 0)}}},
        {'U', {6.0f, {L(0, 9, 0, 3), A(3, 3, 3, 180, 180), L(6, 3, 6, 9)}}},
        {'V', {7.0f, {L(0, 9, 3.5f, 0), L(3.5f, 0, 7, 9)}}},
        {'W', {10.0f, {L(0, 9, 2.3f, 0), L(2.3f, 0, 5, 7), L(5, 7, 7.7f, 0), L(7.7f, 0, 10, 9)}}},
        {'X', {6.0f, {L(0, 9, 6, 0), L(0, 0, 6, 9)}}},
        {'Y', {6.0f, {L(0, 9, 3, 4.5f), L(6, 9, 3, 4.5f), L(3, 4.5f, 3, 0)}}},
        {'Z', {6.0f, {L(0, 9, 6, 9), L(6, 9, 0, 0), L(0, 0, 6, 0)}}},
        {'0',
         {5.0f,
          {A(2.5f, 6.5f, 2.5f, 0, 180), L(0, 6.5f, 0, 2.5f), A(2.5f, 2.5f, 2.5f, 180, 180),
           L(5, 2.5f, 5, 6.5f)}}},
        {'1', {2.5f, {L(0, 7.2f, 2.5f, 9), L(2.5f, 9, 2.5f, 0)}}},
        {'2', {5.0f, {A(2.5f, 6.5f, 2.5f, -40, 220), L(4.42f, 4.89f, 0, 0), L(0, 0, 5, 0)}}},
        {'3', {5.0f, {A(2.5f, 6.75f, 2.25f, -90, 240), A(2.5f, 2.25f, 2.25f, 210, 240)}}},
        {'4', {5.5f, {L(4, 0, 4, 9), L(4, 9, 0, 2.8f), L(0, 2.8f, 5.5f, 2.8f)}}},
        {'5', {5.0f, {L(4.6f, 9, 0.8f, 9), L(0.8f, 9, 0.5f, 4.6f), A(2.4f, 2.7f, 2.7f, 210, 285)}}},
        {'6', {5.0f, {O(2.5f, 2.5f, 2.5f), L(0.15f, 3.3f, 3.8f, 9)}}},
        {'7', {5.0f, {L(0, 9, 5, 9), L(5, 9, 1.5f, 0)}}},
        {'8', {5.0f, {O(2.5f, 6.9f, 2.1f), O(2.5f, 2.4f, 2.4f)}}},
        {'9', {5.0f, {O(2.5f, 6.5f, 2.5f), L(4.85f, 5.7f, 1.2f, 0)}}},
        {'?', {5.0f, {A(2.5f, 6.5f, 2.5f, -90, 270), L(2.5f, 4, 2.5f, 2.6f), Dot(2.5f, 0)}}},
        {'!', {0.0f, {L(0, 9, 0, 3), Dot(0, 0)}}},
        {'.', {0.0f, {Dot(0, 0)}}},
        {',', {0.5f, {L(0.5f, 0.3f, -0.3f, -1.5f)}}},
        {'\'', {0.0f, {L(0, 9, 0, 7)}}},
        {'-', {3.5f, {L(0, 3.5f, 3.5f, 3.5f)}}},
    };
    return GLYPHS;
}

// Projects the point onto the line and clamps to the ends, which gives strokes round caps. For the
// stem (0, 0) to (0, 9) and the point (3, 12), t = 108 / 81 is clamped to 1, and the distance to
// (0, 9) is 4.24.
float SegmentDistance(Vector2 _p, Vector2 _a, Vector2 _b)
{
    const Vector2 along = _b - _a;
    const float lengthSquared = along.SqrMagnitude();
    // A dot has no length, so t stays 0 instead of dividing by zero.
    const float t =
        lengthSquared > 0.0f ? std::clamp(Vector2::Dot(_p - _a, along) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return Vector2::Distance(_p, _a + along * t);
}

// Where the direction from the centre falls within the sweep, the nearest point lies straight
// along that direction; elsewhere it is one of the two ends.
float ArcDistance(Vector2 _p, const Stroke& _arc)
{
    const Vector2 centre(_arc.a, _arc.b);
    const Vector2 offset = _p - centre;
    const float radius = _arc.c;
    if (_arc.e >= 360.0f)
    {
        return std::abs(offset.Magnitude() - radius);
    }
    const float angle = std::atan2(offset.y, offset.x) * engine::Mathf::RAD2DEG;
    // Turns the angle into degrees past the arc's start, from 0 up to 360. fmod keeps the sign of
    // its input, so 720 is added first; this holds for starts up to 540. For 'c', a point straight
    // below the centre gives -90 - 45 + 720 = 585, then 225, inside the sweep of 270. A point to
    // the right gives 675, then 315, in the opening.
    const float along = std::fmod(angle - _arc.d + 720.0f, 360.0f);
    if (along <= _arc.e)
    {
        return std::abs(offset.Magnitude() - radius);
    }
    const float start = _arc.d * engine::Mathf::DEG2RAD;
    const float end = (_arc.d + _arc.e) * engine::Mathf::DEG2RAD;
    const Vector2 first = centre + Vector2(std::cos(start), std::sin(start)) * radius;
    const Vector2 last = centre + Vector2(std::cos(end), std::sin(end)) * radius;
    return std::min(Vector2::Distance(_p, first), Vector2::Distance(_p, last));
}

// Null for a character without an entry, which includes the space, so callers test for the space
// separately.
const Glyph* Find(char _character)
{
    const auto& glyphs = Glyphs();
    const auto found = glyphs.find(_character);
    return found == glyphs.end() ? nullptr : &found->second;
}

}  // namespace

bool StrokeFont::HasGlyph(char _character)
{
    return _character == ' ' || Find(_character) != nullptr;
}

// Measures from the first centre line to the last, so half the weight of ink still sticks out at
// each side. "Hi" at weight 1 is 6 + (1.8 + 1) + 0 = 8.8. The advance must match the one in
// Distance, or measured and painted words drift apart.
float StrokeFont::TextWidth(std::string_view _text, float _weight)
{
    float width = 0.0f;
    bool first = true;
    for (const char character : _text)
    {
        const Glyph* glyph = Find(character);
        if (character != ' ' && glyph == nullptr)
        {
            // Leaves first untouched, so a skipped character adds neither width nor gap, even at
            // the start.
            continue;
        }
        if (!first)
        {
            // Spaces get gaps on both sides too: "a b" at weight 1 is 6 + 2.8 + 3.5 + 2.8 + 6 =
            // 21.1.
            width += LETTER_GAP + _weight;
        }
        first = false;
        width += character == ' ' ? SPACE_WIDTH : glyph->width;
    }
    return width;
}

// Walks the pen along the line and keeps the smallest distance to the strokes of letters near the
// point. If no letter is near enough in x, or the text has no strokes, the result is the largest
// float, so callers must not treat it as a real length.
float StrokeFont::Distance(std::string_view _text, Vector2 _point, float _weight)
{
    float nearest = std::numeric_limits<float>::max();
    float pen = 0.0f;
    bool first = true;
    for (const char character : _text)
    {
        const Glyph* glyph = Find(character);
        if (character != ' ' && glyph == nullptr)
        {
            continue;
        }
        if (!first)
        {
            pen += LETTER_GAP + _weight;
        }
        first = false;
        if (character == ' ')
        {
            pen += SPACE_WIDTH;
            // The space has no glyph, so it must leave the loop before the pointer is used below.
            continue;
        }
        // Letters far from the point cannot be the nearest.
        if (_point.x > pen - 4.0f - _weight && _point.x < pen + glyph->width + 4.0f + _weight)
        {
            // Only x shifts, since all letters share the baseline. In "Hi" at weight 1 the 'i'
            // starts at pen 8.8, so a point at x = 9.8 becomes x = 1 in its space.
            const Vector2 local(_point.x - pen, _point.y);
            for (const Stroke& stroke : glyph->strokes)
            {
                const float distance = stroke.arc ? ArcDistance(local, stroke)
                                                  : SegmentDistance(local, Vector2(stroke.a, stroke.b),
                                                                    Vector2(stroke.c, stroke.d));
                // Taking the minimum over strokes and neighbouring letters merges overlapping ink
                // without seams.
                nearest = std::min(nearest, distance);
            }
        }
        pen += glyph->width;
    }
    return nearest;
}

}  // namespace content
