// TextureSource: a picture that lives in memory and may change, such as a font's glyph atlas. The
// renderer uploads it on first use and again whenever its version moves on.
#pragma once

#include <cstdint>

namespace engine
{

enum class TextureFormat
{
    RGBA8,   // four bytes per pixel
    ALPHA8,  // one coverage byte per pixel, drawn as white with that alpha
};

class TextureSource
{
public:
    virtual ~TextureSource() = default;

    virtual int TextureWidth() const = 0;
    virtual int TextureHeight() const = 0;
    virtual TextureFormat Format() const = 0;
    // Rows from top to bottom, tightly packed.
    virtual const std::uint8_t* TexturePixels() const = 0;
    // Changes whenever the pixels do.
    virtual std::uint64_t TextureVersion() const = 0;
    // The renderer now holds its own copy of this version. A source that can make its pixels again lets
    // them go, so a picture is not kept twice; TexturePixels makes them anew if asked once more.
    virtual void PixelsUploaded() const {}
    // True when TexturePixels can always make the pixels again (a painted or read picture), so the
    // renderer may let its copy go while the picture is not drawn and upload it anew when it is.
    virtual bool CanRemakePixels() const { return false; }
};

}  // namespace engine
