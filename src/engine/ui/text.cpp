// Text: UTF-8 decoding and line layout into glyph quads.
#include "engine/ui/text.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/ui/fallback_glyph_metrics.h"
#include "engine/ui/font_service.h"

namespace engine
{

namespace
{

// Decodes UTF-8 and lays the text out line by line as one quad per visible glyph. PopulateMesh
// places the whole block vertically from the line count, then measures each line with LineWidth to
// find its starting pen position before emitting quads. Measuring and drawing share the same
// decoder, metrics and line splitting, and must go on doing so or alignment drifts from what is
// drawn. Setters mark the vertices dirty only when the value really changes.
constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// Reads one code point and moves past it; a malformed sequence reads as one replacement character.
char32_t NextCodePoint(std::string_view _text, std::size_t& _index)
{
    // The caller guarantees that _index is inside the text. The unsigned cast matters where char
    // is signed: bytes from 0x80 up would turn negative and pass the ASCII test.
    const auto lead = static_cast<std::uint8_t>(_text[_index++]);
    if (lead < 0x80)
    {
        return lead;
    }
    int extra = 0;
    char32_t value = 0;
    if ((lead & 0xE0) == 0xC0)
    {
        extra = 1;
        value = lead & 0x1F;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        extra = 2;
        value = lead & 0x0F;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        extra = 3;
        value = lead & 0x07;
    }
    else
    {
        return REPLACEMENT_CHARACTER;
    }
    for (int i = 0; i < extra; ++i)
    {
        // The offending byte is not consumed, so it is read next as a lead byte: C3 41 gives a
        // replacement character and then 'A'.
        if (_index >= _text.size() || (static_cast<std::uint8_t>(_text[_index]) & 0xC0) != 0x80)
        {
            return REPLACEMENT_CHARACTER;
        }
        // Each continuation byte adds six bits: C3 A9 starts with 3, and (3 << 6) | 0x29 is 0xE9.
        value = (value << 6) | (static_cast<std::uint8_t>(_text[_index++]) & 0x3F);
    }
    return value;
}

bool IsLeft(TextAnchor _anchor)
{
    return _anchor == TextAnchor::UPPER_LEFT || _anchor == TextAnchor::MIDDLE_LEFT ||
           _anchor == TextAnchor::LOWER_LEFT;
}

bool IsRight(TextAnchor _anchor)
{
    return _anchor == TextAnchor::UPPER_RIGHT || _anchor == TextAnchor::MIDDLE_RIGHT ||
           _anchor == TextAnchor::LOWER_RIGHT;
}

bool IsUpper(TextAnchor _anchor)
{
    return _anchor == TextAnchor::UPPER_LEFT || _anchor == TextAnchor::UPPER_CENTER ||
           _anchor == TextAnchor::UPPER_RIGHT;
}

bool IsLower(TextAnchor _anchor)
{
    return _anchor == TextAnchor::LOWER_LEFT || _anchor == TextAnchor::LOWER_CENTER ||
           _anchor == TextAnchor::LOWER_RIGHT;
}

}  // namespace

void Text::SetText(std::string _text)
{
    if (_text != m_Text)
    {
        m_Text = std::move(_text);
        SetVerticesDirty();
    }
}

void Text::SetFontSize(int _size)
{
    const int size = std::max(1, _size);
    if (size != m_FontSize)
    {
        m_FontSize = size;
        SetVerticesDirty();
    }
}

void Text::SetAlignment(TextAnchor _alignment)
{
    if (_alignment != m_Alignment)
    {
        m_Alignment = _alignment;
        SetVerticesDirty();
    }
}

void Text::SetFont(std::shared_ptr<const GlyphMetrics> _font)
{
    if (_font != m_Font)
    {
        m_Font = std::move(_font);
        SetVerticesDirty();
    }
}

const GlyphMetrics& Text::Metrics() const
{
    // The text's own font comes first, then the world's default, then the shared fallback.
    if (m_Font != nullptr)
    {
        return *m_Font;
    }
    if (const GlyphMetrics* font = FontService::DefaultFontOf(GetWorld()))
    {
        return *font;
    }
    return *FallbackGlyphMetrics::Shared();
}

int Text::LineCount() const
{
    if (m_Text.empty())
    {
        return 0;
    }
    // A trailing newline opens one more, empty line: "a\n" counts as 2, matching the loops that
    // split the text.
    return 1 + static_cast<int>(std::count(m_Text.begin(), m_Text.end(), '\n'));
}

float Text::LineWidth(const GlyphMetrics& _metrics, std::string_view _line) const
{
    GlyphMetrics::Glyph glyph;
    float width = 0.0f;
    for (std::size_t i = 0; i < _line.size();)
    {
        if (_metrics.GetGlyph(NextCodePoint(_line, i), m_FontSize, glyph))
        {
            width += glyph.advance;
        }
    }
    return width;
}

float Text::PreferredWidth() const
{
    const GlyphMetrics& metrics = Metrics();
    float widest = 0.0f;
    const std::string_view text = m_Text;
    // The <= gives the empty line after a trailing newline its turn. On the last line find returns
    // npos, min turns it into the size, and start becomes size + 1, which ends the loop.
    for (std::size_t start = 0; start <= text.size();)
    {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        widest = std::max(widest, LineWidth(metrics, text.substr(start, end - start)));
        start = end + 1;
    }
    return widest;
}

float Text::PreferredHeight() const
{
    return static_cast<float>(LineCount()) * Metrics().LineHeight(m_FontSize);
}

void Text::PopulateMesh(VertexStream& _stream, const Rect& _rect)
{
    const int lines = LineCount();
    if (lines == 0)
    {
        return;
    }
    const GlyphMetrics& metrics = Metrics();
    const float lineHeight = metrics.LineHeight(m_FontSize);
    const float blockHeight = static_cast<float>(lines) * lineHeight;
    // Middle alignment by default: a block of 40 in a height of 100 starts 30 below the top edge.
    // A block taller than the rectangle overflows equally above and below.
    float top = _rect.YMax() - (_rect.height - blockHeight) * 0.5f;
    if (IsUpper(m_Alignment))
    {
        top = _rect.YMax();
    }
    else if (IsLower(m_Alignment))
    {
        top = _rect.YMin() + blockHeight;
    }

    const Color32 color = VertexColor();
    const std::string_view text = m_Text;
    GlyphMetrics::Glyph glyph;
    // Glyph boxes are relative to the baseline, which lies one ascent below the top of the line.
    float baseline = top - metrics.Ascent(m_FontSize);
    for (std::size_t start = 0; start <= text.size();)
    {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        const float width = LineWidth(metrics, line);
        float pen = _rect.XMin() + (_rect.width - width) * 0.5f;
        if (IsLeft(m_Alignment))
        {
            pen = _rect.XMin();
        }
        else if (IsRight(m_Alignment))
        {
            pen = _rect.XMax() - width;
        }
        for (std::size_t i = 0; i < line.size();)
        {
            if (!metrics.GetGlyph(NextCodePoint(line, i), m_FontSize, glyph))
            {
                // A glyph the metrics do not supply takes no room, just as in LineWidth.
                continue;
            }
            if (glyph.visible)
            {
                const Rect box(pen + glyph.box.x, baseline + glyph.box.y, glyph.box.width, glyph.box.height);
                AddRectQuad(_stream, box, color, glyph.uv);
            }
            // Invisible glyphs add no quad but still move the pen.
            pen += glyph.advance;
        }
        baseline -= lineHeight;
        start = end + 1;
    }
}

}  // namespace engine
