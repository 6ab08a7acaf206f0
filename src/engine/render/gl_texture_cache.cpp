// GlTextureCache: key resolution and the uploads (mipmapped pictures, swizzled coverage atlases).
#include "engine/render/gl_texture_cache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "engine/core/log.h"
#include "engine/render/image_file.h"
#include "engine/render/procedural_sprites.h"
#include "engine/render/texture_registry.h"

namespace engine
{

namespace
{

// Maps texture keys to GL textures, making each on its first Get and serving it from m_Entries
// afterwards. A miss goes through Resolve, which uploads a registry source at one level, or a
// generated or loaded picture with its mip levels; a hit on a source uploads again if the version
// has moved. Get stamps entries with m_Frame, which NextFrame advances and compares to find idle
// ones, while ReleaseUnused drops those whose source has expired. A new texture starts with a
// filter that needs no mipmaps, since GL's default would leave a texture with only level 0
// incomplete.
GLuint NewTexture()
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    return texture;
}

// The next smaller mip level: each pixel the average of a 2 x 2 block, rounded across then down, the way
// the software driver's own mipmap generation rounds (so pictures look the same either way), with the
// last row or column repeated where a side is odd.
PixelImage HalfSize(const PixelImage& _image)
{
    // Sides round down but not below 1, as GL requires of successive levels: 5 x 1 becomes 2 x 1.
    PixelImage half(std::max(1, _image.width / 2), std::max(1, _image.height / 2));
    const auto at = [&](int _x, int _y, int _channel)
    {
        // The clamp matters for a side of 1, where 2 * x + 1 would read one past the end, so that
        // single column counts twice.
        const int x = std::min(_x, _image.width - 1);
        const int y = std::min(_y, _image.height - 1);
        return static_cast<int>(
            _image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(_image.width) +
                         static_cast<std::size_t>(x)) *
                            4 +
                        static_cast<std::size_t>(_channel)]);
    };
    std::size_t out = 0;
    for (int y = 0; y < half.height; ++y)
    {
        for (int x = 0; x < half.width; ++x)
        {
            for (int channel = 0; channel < 4; ++channel)
            {
                // Adding 1 before each shift rounds halves up. With 10 and 11 on top and 12 and 12
                // below, top is 11, bottom is 12, and the pixel becomes (11 + 12 + 1) >> 1 = 12.
                const int top = (at(2 * x, 2 * y, channel) + at(2 * x + 1, 2 * y, channel) + 1) >> 1;
                const int bottom =
                    (at(2 * x, 2 * y + 1, channel) + at(2 * x + 1, 2 * y + 1, channel) + 1) >> 1;
                half.rgba[out++] = static_cast<std::uint8_t>((top + bottom + 1) >> 1);
            }
        }
    }
    return half;
}

// Pictures get mipmaps: sprites are usually drawn smaller than their pixels. The levels are made here
// rather than by glGenerateMipmap, which on the software driver costs tens of milliseconds the first
// time (it compiles a blit), all of it before the first frame.
void UploadPicture(GLuint _texture, const PixelImage& _image)
{
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _image.width, _image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 _image.rgba.data());
    PixelImage level;
    const PixelImage* above = &_image;
    // The levels must run down to 1 x 1, or the texture is incomplete under the mipmapped filter
    // set at the end. An 8 x 2 picture gets 4 x 1, 2 x 1 and 1 x 1.
    for (int index = 1; above->width > 1 || above->height > 1; ++index)
    {
        // From the second round on, above points at level itself. That works because HalfSize
        // finishes a separate image before the assignment replaces the one it read.
        level = HalfSize(*above);
        glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.rgba.data());
        above = &level;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

// In-memory sources change often (a font atlas gains glyphs), so they get no mipmaps.
void UploadSource(GLuint _texture, const TextureSource& _source)
{
    glBindTexture(GL_TEXTURE_2D, _texture);
    // Coverage rows are one byte per pixel and can have any width. Under GL's default alignment of
    // 4, a row of 5 pixels would be read as 8 bytes and the picture would slant.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (_source.Format() == TextureFormat::ALPHA8)
    {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _source.TextureWidth(), _source.TextureHeight(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, _source.TexturePixels());
        // Coverage reads as white with that alpha, so text shares the sprite shader.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    else
    {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _source.TextureWidth(), _source.TextureHeight(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, _source.TexturePixels());
    }
    // GL has copied the pixels by the time glTexImage2D returns, so the source is told only once
    // its memory is no longer being read.
    _source.PixelsUploaded();
}

GLuint SolidTexture(std::uint8_t _r, std::uint8_t _g, std::uint8_t _b)
{
    const GLuint texture = NewTexture();
    const std::uint8_t pixel[4] = {_r, _g, _b, 255};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return texture;
}

}  // namespace

GlTextureCache::~GlTextureCache()
{
    for (auto& [key, entry] : m_Entries)
    {
        if (entry.ownsTexture)
        {
            glDeleteTextures(1, &entry.texture);
        }
    }
    glDeleteTextures(1, &m_White);
    glDeleteTextures(1, &m_Magenta);
}

unsigned int GlTextureCache::White()
{
    if (m_White == 0)
    {
        m_White = SolidTexture(255, 255, 255);
    }
    return m_White;
}

unsigned int GlTextureCache::Magenta()
{
    if (m_Magenta == 0)
    {
        m_Magenta = SolidTexture(255, 0, 255);
    }
    return m_Magenta;
}

unsigned int GlTextureCache::Get(std::string_view _key, bool& _uploaded)
{
    _uploaded = false;
    if (_key.empty())
    {
        return White();
    }
    if (const auto found = m_Entries.find(_key); found != m_Entries.end())
    {
        Entry& entry = found->second;
        entry.lastDrawn = m_Frame;
        // Pictures and failed keys stay as they were first resolved: a file is not read again, and
        // a missing one is logged once rather than at every draw.
        if (!entry.fromSource)
        {
            return entry.texture;
        }
        const std::shared_ptr<const TextureSource> source = entry.source.lock();
        if (source == nullptr)
        {
            return White();  // the source is gone; ReleaseUnused will drop the copy
        }
        // The same texture name is refilled, so names handed out by earlier calls show the new
        // pixels.
        if (source->TextureVersion() != entry.version)
        {
            UploadSource(entry.texture, *source);
            entry.version = source->TextureVersion();
            _uploaded = true;
        }
        return entry.texture;
    }
    Entry entry;
    entry.lastDrawn = m_Frame;
    // Resolve returns 0 on failure, yet the entry then holds the magenta name, so the texture to
    // return is taken from the entry. The entry is stored either way.
    _uploaded = Resolve(_key, entry) != 0;
    const unsigned int texture = entry.texture;
    m_Entries.emplace(std::string(_key), std::move(entry));
    return texture;
}

// Fills _entry and returns its texture, or returns 0 after logging and pointing the entry at the
// shared magenta. The registry is asked first, so a registered source hides a picture file with
// the same key.
unsigned int GlTextureCache::Resolve(std::string_view _key, Entry& _entry)
{
    if (const std::shared_ptr<const TextureSource> source = TextureRegistry::Find(_key))
    {
        _entry.texture = NewTexture();
        UploadSource(_entry.texture, *source);
        // Held weakly, so the cache does not keep the source alive and ReleaseUnused can see when
        // it has gone.
        _entry.source = source;
        _entry.version = source->TextureVersion();
        _entry.fromSource = true;
        _entry.remakeable = source->CanRemakePixels();
        return _entry.texture;
    }
    PixelImage image;
    if (ProceduralSprites::IsProcedural(_key))
    {
        if (!ProceduralSprites::Generate(_key, image))
        {
            Log::Error("Texture '" + std::string(_key) + "': no such procedural picture");
            _entry.texture = Magenta();
            _entry.ownsTexture = false;
            return 0;
        }
    }
    else
    {
        std::filesystem::path path(_key);
        if (path.is_relative() && !m_AssetRoot.empty())
        {
            path = m_AssetRoot / path;
        }
        std::string error;
        if (!ImageFile::Load(path, image, error))
        {
            Log::Error("Texture '" + std::string(_key) + "': " + error);
            _entry.texture = Magenta();
            _entry.ownsTexture = false;
            return 0;
        }
    }
    _entry.texture = NewTexture();
    UploadPicture(_entry.texture, image);
    return _entry.texture;
}

int GlTextureCache::ReleaseUnused()
{
    int released = 0;
    for (auto it = m_Entries.begin(); it != m_Entries.end();)
    {
        if (it->second.fromSource && it->second.source.expired())
        {
            glDeleteTextures(1, &it->second.texture);
            // Erasing invalidates the iterator, so the walk goes on from the one erase returns.
            it = m_Entries.erase(it);
            ++released;
        }
        else
        {
            ++it;
        }
    }
    return released;
}

int GlTextureCache::NextFrame()
{
    ++m_Frame;
    // With 60 and 300 the first walk comes at frame 300, then one every 60 frames. An entry last
    // drawn at frame 301 has been idle for 299 frames at 600, so it stays until the walk at 660.
    if (m_Frame % IDLE_CHECK_FRAMES != 0 || m_Frame < IDLE_FRAMES)
    {
        return 0;
    }
    int released = 0;
    for (auto it = m_Entries.begin(); it != m_Entries.end();)
    {
        const Entry& entry = it->second;
        // Only registry sources are marked remakeable, and those own their texture, so the shared
        // magenta cannot be deleted here. The next Get for an erased key misses and resolves it
        // afresh.
        if (entry.remakeable && m_Frame - entry.lastDrawn >= IDLE_FRAMES)
        {
            glDeleteTextures(1, &entry.texture);
            it = m_Entries.erase(it);
            ++released;
        }
        else
        {
            ++it;
        }
    }
    return released;
}

}  // namespace engine
