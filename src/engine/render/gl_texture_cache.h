// GlTextureCache: GPU textures by texture key, made on first use. A key resolves, in this order, to an
// in-memory source in the TextureRegistry (re-uploaded when its version changes), a procedural sprite
// ("proc:..."), or a picture file: the key is a path, relative to the asset root unless absolute. A key
// that resolves to nothing logs one error line naming it and draws as magenta, so the gap is seen.
// The empty key is plain white. A picture whose source can make its pixels again lets its texture go
// after IDLE_FRAMES frames undrawn (the software driver keeps textures in process memory, and a screen
// seen once a play need not hold its pictures all play long); it is uploaded anew when drawn again.
// Needs the GL context current for every call and at destruction.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/pixel_image.h"
#include "engine/render/texture_source.h"

namespace engine
{

class GlTextureCache
{
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    const std::filesystem::path& AssetRoot() const { return m_AssetRoot; }
    void SetAssetRoot(std::filesystem::path _root) { m_AssetRoot = std::move(_root); }

    // The texture for the key; _uploaded is set when this call uploaded pixels.
    unsigned int Get(std::string_view _key, bool& _uploaded);
    unsigned int White();
    // Drops the textures of in-memory sources that are gone; returns how many.
    int ReleaseUnused();
    // Counts a frame; every IDLE_CHECK_FRAMES frames lets go of remakeable pictures not drawn for
    // IDLE_FRAMES frames, returning how many.
    int NextFrame();
    static constexpr std::uint64_t IDLE_FRAMES = 300;
    static constexpr std::uint64_t IDLE_CHECK_FRAMES = 60;
    // Textures held for keys (the white and magenta stand-ins not counted).
    int Count() const { return static_cast<int>(m_Entries.size()); }

private:
    struct Entry
    {
        unsigned int texture = 0;
        // Set for in-memory sources, whose pixels can change.
        std::weak_ptr<const TextureSource> source;
        std::uint64_t version = 0;
        std::uint64_t lastDrawn = 0;  // the frame of the last Get
        bool fromSource = false;
        bool remakeable = false;  // the source can paint its pixels again after a release
        bool ownsTexture = true;  // false for keys drawn with the shared magenta stand-in
    };

    unsigned int Magenta();
    unsigned int Resolve(std::string_view _key, Entry& _entry);

    std::filesystem::path m_AssetRoot;
    std::map<std::string, Entry, std::less<>> m_Entries;
    std::uint64_t m_Frame = 0;
    unsigned int m_White = 0;
    unsigned int m_Magenta = 0;
};

}  // namespace engine
