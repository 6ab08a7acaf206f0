// TtfFont: a TrueType / OpenType font read through SDL2_ttf, giving UI text its glyph metrics and a
// glyph atlas texture. Glyphs are drawn into the atlas the first time layout asks for them (one entry
// per character and size), so the atlas grows as new characters show up; its version tells the renderer
// to upload it again. A glyph keeps its place once drawn, so texts laid out earlier stay valid.
//
// Main thread only: layout and rendering both run there.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/texture_source.h"
#include "engine/ui/glyph_metrics.h"

namespace engine
{

class TtfFont : public GlyphMetrics, public TextureSource
{
    struct Passkey
    {
    };

public:
    static constexpr std::string_view TEXTURE_KEY_PREFIX = "font:";

    struct Options
    {
        // Width and height of the atlas in pixels (one coverage byte each).
        int atlasSize = 1024;
        // Glyphs are drawn at size x this many pixels: above 1 keeps text crisp on canvases that scale up.
        float rasterScale = 1.0f;
    };

    // Opens the font file; nullptr with the reason in _error. The atlas is registered with the
    // TextureRegistry under TextureKey() for as long as the font lives.
    static std::shared_ptr<TtfFont> Open(const std::string& _path, std::string _family, std::string& _error,
                                         Options _options);
    static std::shared_ptr<TtfFont> Open(const std::string& _path, std::string _family, std::string& _error)
    {
        return Open(_path, std::move(_family), _error, Options{});
    }

    TtfFont(Passkey, std::string _path, std::string _family, Options _options);
    ~TtfFont() override;
    TtfFont(const TtfFont&) = delete;
    TtfFont& operator=(const TtfFont&) = delete;

    const std::string& Family() const;
    const std::string& Path() const;
    // Glyphs drawn into the atlas so far.
    int AtlasGlyphCount() const;
    // True once a glyph did not fit; such glyphs advance but draw nothing (with one error line).
    bool AtlasFull() const;

    // GlyphMetrics
    bool GetGlyph(char32_t _character, int _fontSize, Glyph& _glyph) const override;
    float LineHeight(int _fontSize) const override;
    float Ascent(int _fontSize) const override;
    std::string_view TextureKey() const override;

    // TextureSource: the atlas, ALPHA8.
    int TextureWidth() const override;
    int TextureHeight() const override;
    TextureFormat Format() const override { return TextureFormat::ALPHA8; }
    const std::uint8_t* TexturePixels() const override;
    std::uint64_t TextureVersion() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace engine
