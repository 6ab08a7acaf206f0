// TtfFont: SDL2_ttf rasterises each glyph once; a shelf packer places it in the atlas.
#include "engine/render/ttf_font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/texture_registry.h"

namespace engine
{

namespace
{

// Empty pixels between glyphs, so linear filtering never picks up a neighbour.
constexpr int PADDING = 1;
// The size opened when a font is first read, to check the file.
constexpr int PROBE_SIZE = 16;

// The constructor ends each texture key with one of these ids, so that two fonts of the same
// family do not replace each other in the registry.
std::atomic<std::uint64_t> g_NextFontId{1};

struct SurfaceDeleter
{
    void operator()(SDL_Surface* _surface) const { SDL_FreeSurface(_surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Packs the size into the high 32 bits and the character into the low 32, so no two pairs share a
// key: 'A' (65) at size 2 gives 2 * 2^32 + 65 = 8589934657.
std::uint64_t GlyphKey(char32_t _character, int _fontSize)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(_fontSize)) << 32) |
           static_cast<std::uint64_t>(_character);
}

}  // namespace

struct TtfFont::Impl
{
    // An entry with provided false is a remembered miss, while provided true with an invisible
    // glyph still has an advance, as for a space.
    struct CachedGlyph
    {
        Glyph glyph;
        bool provided = false;  // the font has the character
    };

    std::string path;
    std::string family;
    std::string textureKey;
    Options options;
    bool ttfStarted = false;
    std::vector<std::uint8_t> atlas;
    std::uint64_t version = 1;
    int glyphCount = 0;
    // The shelf being filled: its top row, its height so far, and the next free column.
    int shelfTop = PADDING;
    int shelfHeight = 0;
    int shelfX = PADDING;
    bool full = false;
    std::map<int, TTF_Font*> fonts;  // by pixel size
    std::unordered_map<std::uint64_t, CachedGlyph> glyphs;

    // Fonts must be closed before TTF_Quit, which is called only if this object's own TTF_Init
    // succeeded: SDL2_ttf counts the two against each other, and other fonts may still be in use.
    ~Impl()
    {
        for (const auto& [size, font] : fonts)
        {
            if (font != nullptr)
            {
                TTF_CloseFont(font);
            }
        }
        if (ttfStarted)
        {
            TTF_Quit();
        }
    }

    // Rounds to the nearest whole pixel size and never goes below 1: size 15 at rasterScale 1.5 is
    // 22.5, which becomes 23, and size 0 becomes 1.
    int PixelSize(int _fontSize) const
    {
        return std::max(1,
                        static_cast<int>(std::lround(static_cast<float>(_fontSize) * options.rasterScale)));
    }

    TTF_Font* FontFor(int _fontSize)
    {
        const int pixels = PixelSize(_fontSize);
        if (const auto found = fonts.find(pixels); found != fonts.end())
        {
            return found->second;
        }
        TTF_Font* font = TTF_OpenFont(path.c_str(), pixels);
        if (font == nullptr)
        {
            Log::Error("TtfFont " + family + ": cannot open size " + std::to_string(pixels) + ": " +
                       TTF_GetError());
        }
        else
        {
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        }
        fonts.emplace(pixels, font);  // a failure is remembered too, so it is reported once
        return font;
    }

    // Finds room for a w x h block; false when the atlas is full.
    bool Pack(int _width, int _height, int& _x, int& _y)
    {
        const int size = options.atlasSize;
        if (_width + 2 * PADDING > size || _height + 2 * PADDING > size)
        {
            return false;
        }
        if (shelfX + _width + PADDING > size)
        {
            // The row is used up, so the next shelf starts below the tallest block of this one:
            // with shelfTop 1 and shelfHeight 12, at row 14.
            shelfTop += shelfHeight + PADDING;
            shelfHeight = 0;
            shelfX = PADDING;
        }
        // This can fail just after a new shelf was opened; the shelf stays open, and a lower block
        // may still fit in it later.
        if (shelfTop + _height + PADDING > size)
        {
            return false;
        }
        _x = shelfX;
        _y = shelfTop;
        shelfX += _width + PADDING;
        shelfHeight = std::max(shelfHeight, _height);
        return true;
    }

    // Draws the glyph with SDL2_ttf, trims it to its inked box, copies that box's alpha into the
    // atlas and works out where it sits relative to the pen. A failure before the metrics are
    // known leaves provided false; a later one keeps the advance, so text still leaves room for
    // the character.
    CachedGlyph Rasterise(char32_t _character, int _fontSize)
    {
        CachedGlyph cached;
        TTF_Font* font = FontFor(_fontSize);
        const auto character = static_cast<Uint32>(_character);
        if (font == nullptr || TTF_GlyphIsProvided32(font, character) == 0)
        {
            return cached;
        }
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
        int advance = 0;
        if (TTF_GlyphMetrics32(font, character, &minX, &maxX, &minY, &maxY, &advance) != 0)
        {
            return cached;
        }
        const float scale = options.rasterScale;
        cached.provided = true;
        // Metrics come in raster pixels and are divided back to font size units: an advance of 15
        // at rasterScale 1.5 is stored as 10.
        cached.glyph.advance = static_cast<float>(advance) / scale;
        cached.glyph.visible = false;

        const SDL_Color white{255, 255, 255, 255};
        const SurfacePtr drawn(TTF_RenderGlyph32_Blended(font, character, white));
        if (drawn == nullptr)
        {
            return cached;
        }
        // RGBA32 puts the bytes in the order R, G, B, A on every platform, so alpha is byte 3 of
        // each pixel.
        const SurfacePtr rgba(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (rgba == nullptr)
        {
            return cached;
        }
        // The surface is one line tall with its top at the ascent; trim it to the inked pixels.
        SDL_LockSurface(rgba.get());
        const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
        const auto alphaAt = [&](int _x, int _y)
        { return pixels[static_cast<std::ptrdiff_t>(_y) * rgba->pitch + _x * 4 + 3]; };
        // The bounds start inside out, so the first inked pixel sets all four, and right stays -1
        // if there is none.
        int left = rgba->w;
        int right = -1;
        int top = rgba->h;
        int bottom = -1;
        for (int y = 0; y < rgba->h; ++y)
        {
            for (int x = 0; x < rgba->w; ++x)
            {
                if (alphaAt(x, y) != 0)
                {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        if (right < 0)
        {
            SDL_UnlockSurface(rgba.get());
            return cached;  // a blank such as a space
        }
        const int width = right - left + 1;
        const int height = bottom - top + 1;
        int atlasX = 0;
        int atlasY = 0;
        if (!Pack(width, height, atlasX, atlasY))
        {
            SDL_UnlockSurface(rgba.get());
            if (!full)
            {
                Log::Error("TtfFont " + family + ": the glyph atlas is full; new characters are left blank");
                full = true;
            }
            return cached;
        }
        const int atlasSize = options.atlasSize;
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                atlas[static_cast<std::size_t>(atlasY + y) * static_cast<std::size_t>(atlasSize) +
                      static_cast<std::size_t>(atlasX + x)] = alphaAt(left + x, top + y);
            }
        }
        SDL_UnlockSurface(rgba.get());

        // The drawing starts at the pen, or left of it when the glyph reaches back (negative minX).
        const int ascent = TTF_FontAscent(font);
        const float boxLeft = static_cast<float>(std::min(minX, 0) + left);
        // Row 0 is the top and the baseline lies ascent rows down, so with ascent 12 a last inked
        // row of 11 gives 0, on the baseline, and 14 gives -3, below it.
        const float boxBottom = static_cast<float>(ascent - bottom - 1);
        cached.glyph.box = Rect(boxLeft / scale, boxBottom / scale, static_cast<float>(width) / scale,
                                static_cast<float>(height) / scale);
        // Atlas rows run top to bottom while uvs start at the bottom.
        const auto size = static_cast<float>(atlasSize);
        // The v origin is the lower edge of the glyph's last row: in a 1024 atlas, a glyph 12 tall
        // at row 1 gets v = 1 - 13 / 1024.
        cached.glyph.uv =
            Rect(static_cast<float>(atlasX) / size, 1.0f - static_cast<float>(atlasY + height) / size,
                 static_cast<float>(width) / size, static_cast<float>(height) / size);
        cached.glyph.visible = true;
        ++glyphCount;
        // Only pixels written to the atlas move the version on; blanks and failures return earlier
        // and cause no new upload.
        ++version;
        return cached;
    }
};

std::shared_ptr<TtfFont> TtfFont::Open(const std::string& _path, std::string _family, std::string& _error,
                                       Options _options)
{
    _options.atlasSize = std::max(_options.atlasSize, 16);
    // Written as a negation so that NaN is caught along with zero and negative values; the scale
    // is later a divisor.
    if (!(_options.rasterScale > 0.0f))
    {
        _options.rasterScale = 1.0f;
    }
    auto font = std::make_shared<TtfFont>(Passkey{}, _path, std::move(_family), _options);
    if (!font->m_Impl->ttfStarted)
    {
        _error = std::string("cannot start SDL2_ttf: ") + TTF_GetError();
        return nullptr;
    }
    // Opening one size up front checks that the file is a usable font.
    TTF_Font* probe = TTF_OpenFont(_path.c_str(), font->m_Impl->PixelSize(PROBE_SIZE));
    if (probe == nullptr)
    {
        _error = "cannot open font " + _path + ": " + TTF_GetError();
        return nullptr;
    }
    TTF_SetFontHinting(probe, TTF_HINTING_LIGHT);
    // The probe is kept under its pixel size, so Impl closes it and FontFor reuses it instead of
    // opening the file again.
    font->m_Impl->fonts.emplace(font->m_Impl->PixelSize(PROBE_SIZE), probe);
    TextureRegistry::Register(font->m_Impl->textureKey, std::weak_ptr<const TextureSource>(font));
    return font;
}

TtfFont::TtfFont(Passkey, std::string _path, std::string _family, Options _options)
    : m_Impl(std::make_unique<Impl>())
{
    m_Impl->path = std::move(_path);
    m_Impl->family = std::move(_family);
    m_Impl->options = _options;
    m_Impl->textureKey =
        std::string(TEXTURE_KEY_PREFIX) + m_Impl->family + "#" + std::to_string(g_NextFontId.fetch_add(1));
    // Zero is no coverage, so unused space and the padding stay transparent. The size never
    // changes afterwards, which keeps the pointer from TexturePixels valid for the font's life.
    m_Impl->atlas.assign(
        static_cast<std::size_t>(_options.atlasSize) * static_cast<std::size_t>(_options.atlasSize), 0);
    m_Impl->ttfStarted = TTF_Init() == 0;
}

TtfFont::~TtfFont()
{
    TextureRegistry::Unregister(m_Impl->textureKey);
}

const std::string& TtfFont::Family() const
{
    return m_Impl->family;
}
const std::string& TtfFont::Path() const
{
    return m_Impl->path;
}
int TtfFont::AtlasGlyphCount() const
{
    return m_Impl->glyphCount;
}
bool TtfFont::AtlasFull() const
{
    return m_Impl->full;
}

// Draws the glyph on first request, then answers from the cache; misses are cached too, so they
// are not tried again. The method is const but may change the atlas and its version through
// m_Impl. On false, _glyph is left as it was.
bool TtfFont::GetGlyph(char32_t _character, int _fontSize, Glyph& _glyph) const
{
    const std::uint64_t key = GlyphKey(_character, _fontSize);
    auto found = m_Impl->glyphs.find(key);
    if (found == m_Impl->glyphs.end())
    {
        found = m_Impl->glyphs.emplace(key, m_Impl->Rasterise(_character, _fontSize)).first;
    }
    if (!found->second.provided)
    {
        return false;
    }
    _glyph = found->second.glyph;
    return true;
}

float TtfFont::LineHeight(int _fontSize) const
{
    TTF_Font* font = m_Impl->FontFor(_fontSize);
    // With no font open, 1.2 times the size stands in: size 10 gives 12.
    return font != nullptr ? static_cast<float>(TTF_FontLineSkip(font)) / m_Impl->options.rasterScale
                           : 1.2f * static_cast<float>(_fontSize);
}

float TtfFont::Ascent(int _fontSize) const
{
    TTF_Font* font = m_Impl->FontFor(_fontSize);
    return font != nullptr ? static_cast<float>(TTF_FontAscent(font)) / m_Impl->options.rasterScale
                           : static_cast<float>(_fontSize);
}

std::string_view TtfFont::TextureKey() const
{
    return m_Impl->textureKey;
}
int TtfFont::TextureWidth() const
{
    return m_Impl->options.atlasSize;
}
int TtfFont::TextureHeight() const
{
    return m_Impl->options.atlasSize;
}
const std::uint8_t* TtfFont::TexturePixels() const
{
    return m_Impl->atlas.data();
}
std::uint64_t TtfFont::TextureVersion() const
{
    return m_Impl->version;
}

}  // namespace engine
