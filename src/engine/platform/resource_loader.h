// ResourceLoader: sprites by path, such as "Chat/img_chat_me_01". A path names a picture the content
// registered under it (drawn in code), or else the PNG file <assets>/<path>.png. A path that names
// neither gives none (nullptr). Pictures are cached: every load of a path gives the same sprite while
// anything holds it, and World::ReleaseUnusedResources() drops those nothing else refers to.
//
// Paths are plain relative names: segments of printable characters joined by '/', never absolute,
// never "." or "..", no empty segments and no backslashes; anything else is refused with an error line.
// A file is read only when it really lies inside the assets folder (links are followed and checked),
// is a PNG and is of a sane size, so no path can reach anything outside it. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/world_system.h"
#include "engine/render/pixel_image.h"
#include "engine/ui/sprite.h"

namespace engine
{

class World;

class ResourceLoader : public WorldSystem
{
public:
    using PictureBuilder = std::function<PixelImage()>;

    static constexpr std::size_t MAX_PATH_LENGTH = 512;
    static constexpr std::uintmax_t MAX_FILE_BYTES = 32u * 1024u * 1024u;
    // Widest and tallest picture read, so a small file cannot ask for gigabytes of pixels.
    static constexpr int MAX_PICTURE_SIDE = 4096;
    // Every sprite's texture key starts so; the rest makes each load's key unique.
    static constexpr std::string_view TEXTURE_KEY_PREFIX = "res:";

    // The world's loader, made on first use.
    static ResourceLoader& For(World& _world);

    ResourceLoader() = default;
    ~ResourceLoader() override;
    ResourceLoader(const ResourceLoader&) = delete;
    ResourceLoader& operator=(const ResourceLoader&) = delete;

    // Where picture files are looked for; empty (the start) means nowhere. Forgets cached pictures;
    // sprites already handed out stay as they are.
    void SetAssetRoot(std::filesystem::path _root);
    const std::filesystem::path& AssetRoot() const { return m_AssetRoot; }

    // A picture under a path, drawn when first loaded to learn its size (and again after it was
    // released). It takes the place of a file at the same path. False, with an error line, for a path
    // that is not plain.
    bool RegisterPicture(std::string _path, PictureBuilder _builder);
    // The same for a picture whose size is known: it is drawn only when its pixels are first asked for
    // (the renderer's upload), so a run that draws nothing, headless, never paints it. A builder that
    // then draws another size gives a transparent picture and an error line. False also for a size that
    // is not positive or above MAX_PICTURE_SIDE.
    bool RegisterPicture(std::string _path, int _width, int _height, PictureBuilder _builder);

    // The sprite at the path, or nullptr: missing (a debug line), refused or unreadable (an error line).
    std::shared_ptr<const Sprite> LoadSprite(std::string_view _path);

    void ReleaseUnusedResources() override;
    // Pictures held in the cache.
    std::size_t CachedCount() const { return m_Cache.size(); }

    // Whether _path is a plain relative name; false with a short reason.
    static bool IsPlainPath(std::string_view _path, std::string& _reason);

private:
    class Resource;

    struct Registered
    {
        PictureBuilder builder;
        // 0 while the size is learnt by drawing.
        int width = 0;
        int height = 0;
    };

    // The picture for a path that passed the rule; nullptr when there is none (after any log line).
    std::shared_ptr<Resource> Make(const std::string& _path) const;
    std::shared_ptr<Resource> ReadFile(const std::string& _path) const;

    std::filesystem::path m_AssetRoot;
    std::map<std::string, Registered, std::less<>> m_Pictures;
    std::map<std::string, std::shared_ptr<Resource>, std::less<>> m_Cache;
};

}  // namespace engine
