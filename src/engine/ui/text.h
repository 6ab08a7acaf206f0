// Text: a UI label. UTF-8 text, laid out line by line ('\n' breaks lines; there is no word wrap) with
// the glyph metrics of its font, aligned to one of nine positions in its rectangle. One quad per visible
// character. Without a font of its own it uses the world's default font (FontService), and without that
// FallbackGlyphMetrics; the font is resolved here, when laying out, so whoever draws the text only reads it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/glyph_metrics.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

namespace engine
{

class Text : public Graphic
{
public:
    static constexpr int DEFAULT_FONT_SIZE = 14;

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string _text);
    int FontSize() const { return m_FontSize; }
    // At least 1.
    void SetFontSize(int _size);
    TextAnchor Alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor _alignment);
    // The text's own font; null means the world's default font.
    const std::shared_ptr<const GlyphMetrics>& Font() const { return m_Font; }
    void SetFont(std::shared_ptr<const GlyphMetrics> _font);
    // What the text is laid out with: its own font, else the world's default, else the fallback metrics.
    const GlyphMetrics& Metrics() const;

    // The size the text needs: its widest line, and its lines' total height.
    float PreferredWidth() const;
    float PreferredHeight() const;

protected:
    void PopulateMesh(VertexStream& _stream, const Rect& _rect) override;

private:
    float LineWidth(const GlyphMetrics& _metrics, std::string_view _line) const;
    int LineCount() const;

    std::string m_Text;
    int m_FontSize = DEFAULT_FONT_SIZE;
    TextAnchor m_Alignment = TextAnchor::UPPER_LEFT;
    std::shared_ptr<const GlyphMetrics> m_Font;
};

}  // namespace engine
