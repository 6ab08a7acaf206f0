// ResourceLoader: each cached picture is its own texture source, registered under a key of its own, and
// the sprites handed out share its ownership; so the cache can tell what is still in use, and the
// renderer's copy goes when the picture does.
#include "engine/platform/resource_loader.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/image_file.h"
#include "engine/render/texture_registry.h"
#include "engine/render/texture_source.h"

namespace engine
{

namespace
{

// Turns plain paths into shared sprites and caches the picture behind each one. LoadSprite checks
// the path, looks in the cache and on a miss calls Make, which prefers a registered builder and
// falls back to ReadFile for a PNG under the asset root. Either way the result is a Resource,
// which holds the sprite, perhaps its pixels, and a function that makes those pixels again.
// RegisterPicture and SetAssetRoot drop cache entries so that the next load sees the change, while
// sprites already handed out keep their own Resource alive.
constexpr std::size_t QUOTED_LENGTH = 200;
constexpr std::array<unsigned char, 8> PNG_SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Makes a path fit for one log line, since refused paths come through here too: control characters
// become '?' and a path of 250 bytes shows its first 200 followed by "...".
std::string Quoted(std::string_view _path)
{
    std::string shown(_path.substr(0, QUOTED_LENGTH));
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there and
    // pass for control characters.
    std::replace_if(
        shown.begin(), shown.end(),
        [](char _c) { return static_cast<unsigned char>(_c) < 0x20 || _c == 0x7f; }, '?');
    return "\"" + shown + (_path.size() > QUOTED_LENGTH ? "...\"" : "\"");
}

// Bytes 00 00 01 00 give 256. Each byte is widened to 32 unsigned bits first, because a high byte
// shifted by 24 as a plain int could run into the sign bit.
std::uint32_t BigEndian32(const unsigned char* _bytes)
{
    return (std::uint32_t{_bytes[0]} << 24) | (std::uint32_t{_bytes[1]} << 16) |
           (std::uint32_t{_bytes[2]} << 8) | std::uint32_t{_bytes[3]};
}

// Reads the size a PNG declares in its header, before anything is decoded; false if it is no PNG.
bool PngSize(const std::filesystem::path& _file, std::uint32_t& _width, std::uint32_t& _height)
{
    std::ifstream stream(_file, std::ios::binary);
    // 24 bytes reach just past the two sizes: 8 of signature, 4 of chunk length, 4 of chunk name
    // at offset 12, then width at 16 and height at 20. A shorter file fails the read and counts as
    // no PNG.
    std::array<unsigned char, 24> header{};
    if (!stream.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size())))
    {
        return false;
    }
    if (!std::equal(PNG_SIGNATURE.begin(), PNG_SIGNATURE.end(), header.begin()) ||
        std::string_view(reinterpret_cast<const char*>(header.data()) + 12, 4) != "IHDR")
    {
        return false;
    }
    _width = BigEndian32(header.data() + 16);
    _height = BigEndian32(header.data() + 20);
    return true;
}

}  // namespace

// One loaded picture. Its size is fixed when it is made, but its pixels may come and go:
// TexturePixels fills them, PixelsUploaded drops them, and m_Draw stays for the whole lifetime so
// they can be made again.
class ResourceLoader::Resource : public TextureSource
{
public:
    // _pixels may be empty: _draw makes them when they are first asked for, and again after an upload
    // let them go.
    Resource(const std::string& _path, int _width, int _height, PictureBuilder _draw, PixelImage _pixels)
        : m_Draw(std::move(_draw)), m_Pixels(std::move(_pixels))
    {
        // The counter is shared by all loaders in the process, so two worlds loading the same path
        // still get different keys.
        static std::atomic<std::uint64_t> serial{0};
        // A fresh key per load: a picture dropped and loaded again never meets the renderer's old copy.
        m_Sprite.name = _path;
        m_Sprite.width = _width;
        m_Sprite.height = _height;
        // The first picture loaded in a run, from "Chat/a", gets the key "res:1:Chat/a".
        m_Sprite.textureKey = std::string(TEXTURE_KEY_PREFIX) + std::to_string(++serial) + ":" + _path;
    }
    ~Resource() override { TextureRegistry::Unregister(m_Sprite.textureKey); }
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    const Sprite& GetSprite() const { return m_Sprite; }

    int TextureWidth() const override { return m_Sprite.width; }
    int TextureHeight() const override { return m_Sprite.height; }
    TextureFormat Format() const override { return TextureFormat::RGBA8; }
    // The pointer leads into m_Pixels, so it must not be used after PixelsUploaded has emptied
    // them.
    const std::uint8_t* TexturePixels() const override
    {
        if (m_Pixels.Empty())
        {
            m_Pixels = Draw();
        }
        return m_Pixels.rgba.data();
    }
    // The version can stay fixed because a replaced picture arrives as a new Resource under a new
    // key, never as new pixels in this one.
    std::uint64_t TextureVersion() const override { return 1; }
    void PixelsUploaded() const override { m_Pixels = PixelImage(); }
    bool CanRemakePixels() const override { return true; }

private:
    PixelImage Draw() const
    {
        PixelImage image = m_Draw();
        const int width = m_Sprite.width;
        const int height = m_Sprite.height;
        // TexturePixels hands out a bare pointer, so the buffer must hold exactly what the
        // sprite's size promises: 64x32 needs 8192 bytes. A builder may draw differently on a
        // later call, hence the check on each draw.
        if (image.width != width || image.height != height ||
            image.rgba.size() != static_cast<std::size_t>(width) * height * 4)
        {
            Log::Error("Sprite " + Quoted(m_Sprite.name) + ": the picture drew " +
                       std::to_string(image.width) + "x" + std::to_string(image.height) +
                       " pixels instead of " + std::to_string(width) + "x" + std::to_string(height) +
                       "; it shows as nothing");
            return PixelImage(width, height);
        }
        return image;
    }

    PictureBuilder m_Draw;
    // Drawn on demand; the renderer's upload lets them go.
    mutable PixelImage m_Pixels;
    // LoadSprite hands out a pointer to this member, so it must stay in place for as long as the
    // Resource lives.
    Sprite m_Sprite;
};

ResourceLoader& ResourceLoader::For(World& _world)
{
    if (auto* existing = _world.GetSystem<ResourceLoader>())
    {
        return *existing;
    }
    return _world.AddSystem<ResourceLoader>();
}

ResourceLoader::~ResourceLoader() = default;

void ResourceLoader::SetAssetRoot(std::filesystem::path _root)
{
    // Only the cache is emptied. Registered pictures stay registered, and their next load makes a
    // new Resource with a new key.
    m_AssetRoot = std::move(_root);
    m_Cache.clear();
}

bool ResourceLoader::IsPlainPath(std::string_view _path, std::string& _reason)
{
    if (_path.empty())
    {
        _reason = "the path is empty";
        return false;
    }
    if (_path.size() > MAX_PATH_LENGTH)
    {
        _reason = "the path is longer than " + std::to_string(MAX_PATH_LENGTH) + " bytes";
        return false;
    }
    if (std::any_of(_path.begin(), _path.end(),
                    [](char _c) { return static_cast<unsigned char>(_c) < 0x20 || _c == 0x7f; }))
    {
        _reason = "the path holds control characters";
        return false;
    }
    // Some platforms treat a backslash as a separator, and the split on '/' below would not see
    // the segments it hides.
    if (_path.find('\\') != std::string_view::npos)
    {
        _reason = "the path holds a backslash";
        return false;
    }
    if (_path.front() == '/')
    {
        _reason = "the path is absolute";
        return false;
    }
    std::size_t start = 0;
    // The test is <= so that a trailing slash is caught: for "a/" the second round starts at 2,
    // the size, and finds an empty segment. For "a/b" start goes 0, 2, 4 and the loop ends.
    while (start <= _path.size())
    {
        const std::size_t end = std::min(_path.find('/', start), _path.size());
        const std::string_view segment = _path.substr(start, end - start);
        if (segment.empty())
        {
            _reason = "the path has an empty segment";
            return false;
        }
        if (segment == "." || segment == "..")
        {
            _reason = "the path has a '.' or '..' segment";
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool ResourceLoader::RegisterPicture(std::string _path, PictureBuilder _builder)
{
    // 0x0 stands for a size still to be learnt, so Make draws the picture at its first load.
    return RegisterPicture(std::move(_path), 0, 0, std::move(_builder));
}

bool ResourceLoader::RegisterPicture(std::string _path, int _width, int _height, PictureBuilder _builder)
{
    std::string reason;
    // Only both sides at zero mean this; a single zero, such as 0x32, is refused as a bad size.
    const bool learnsSize = _width == 0 && _height == 0;
    if (!IsPlainPath(_path, reason) || !_builder ||
        (!learnsSize &&
         (_width <= 0 || _height <= 0 || _width > MAX_PICTURE_SIDE || _height > MAX_PICTURE_SIDE)))
    {
        if (!_builder)
        {
            reason = "no picture given";
        }
        else if (reason.empty())
        {
            reason = "a size of " + std::to_string(_width) + "x" + std::to_string(_height) + " pixels";
        }
        Log::Error("Cannot register a picture under " + Quoted(_path) + ": " + reason);
        return false;
    }
    // The next load draws the new picture; sprites already handed out keep the old one.
    if (const auto cached = m_Cache.find(_path); cached != m_Cache.end())
    {
        m_Cache.erase(cached);
    }
    // The path is moved away here, so the cache lookup above has to come first. Registering a path
    // again replaces its earlier builder and size.
    m_Pictures.insert_or_assign(std::move(_path), Registered{std::move(_builder), _width, _height});
    return true;
}

std::shared_ptr<const Sprite> ResourceLoader::LoadSprite(std::string_view _path)
{
    std::string reason;
    if (!IsPlainPath(_path, reason))
    {
        Log::Error("Sprite " + Quoted(_path) + " refused: " + reason);
        return nullptr;
    }
    auto cached = m_Cache.find(_path);
    if (cached == m_Cache.end())
    {
        const std::string path(_path);
        // A failed load is not cached, so each later call tries again and finds a picture
        // registered or a file added in the meantime.
        std::shared_ptr<Resource> made = Make(path);
        if (made == nullptr)
        {
            return nullptr;
        }
        cached = m_Cache.emplace(path, std::move(made)).first;
        // The registry is handed a weak pointer, which does not count as a use;
        // ReleaseUnusedResources relies on that.
        TextureRegistry::Register(cached->second->GetSprite().textureKey,
                                  std::weak_ptr<const TextureSource>(cached->second));
    }
    // The sprite shares the picture's ownership, so holding it keeps the picture cached.
    const std::shared_ptr<Resource>& resource = cached->second;
    // This shared pointer points at the sprite but counts as an owner of the whole Resource.
    return std::shared_ptr<const Sprite>(resource, &resource->GetSprite());
}

std::shared_ptr<ResourceLoader::Resource> ResourceLoader::Make(const std::string& _path) const
{
    const auto registered = m_Pictures.find(_path);
    if (registered == m_Pictures.end())
    {
        return ReadFile(_path);
    }
    const Registered& picture = registered->second;
    // Registration lets through either two zeros or two positive sides, so testing the width is
    // enough.
    if (picture.width > 0)
    {
        return std::make_shared<Resource>(_path, picture.width, picture.height, picture.builder,
                                          PixelImage());
    }
    // The size is unknown, so the picture is drawn now. The drawn image goes into the Resource,
    // which saves drawing it again for the first upload.
    PixelImage image = picture.builder();
    if (image.Empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
    {
        Log::Error("Sprite " + Quoted(_path) + ": the registered picture drew nothing");
        return nullptr;
    }
    // The sides are read before the call because the order in which arguments are evaluated, the
    // move included, is not fixed.
    const int width = image.width;
    const int height = image.height;
    return std::make_shared<Resource>(_path, width, height, picture.builder, std::move(image));
}

std::shared_ptr<ResourceLoader::Resource> ResourceLoader::ReadFile(const std::string& _path) const
{
    std::error_code error;
    // The ending is appended rather than swapped in, so "icons/a.b" reads "icons/a.b.png".
    const std::filesystem::path file = m_AssetRoot / (_path + ".png");
    // Without the test for an empty root the path would be looked up in the working directory.
    if (m_AssetRoot.empty() || !std::filesystem::exists(file, error))
    {
        Log::Debug("Sprite " + Quoted(_path) + ": no such picture");
        return nullptr;
    }
    // The name is plain, but a link inside the assets folder could still lead out of it.
    std::error_code rootError;
    const std::filesystem::path root = std::filesystem::canonical(m_AssetRoot, rootError);
    // Both sides are resolved through their links before they are compared. With root
    // /game/assets, a link to /game/other/x.png gives "../other/x.png", whose first part is "..",
    // and is refused.
    const std::filesystem::path target = std::filesystem::canonical(file, error);
    const std::filesystem::path inside = target.lexically_relative(root);
    if (rootError || error || inside.empty() || *inside.begin() == "..")
    {
        Log::Error("Sprite " + Quoted(_path) + " refused: its file lies outside the assets folder");
        return nullptr;
    }
    const std::uintmax_t bytes = std::filesystem::file_size(target, error);
    // The error from file_size is tested first, because is_regular_file writes to the same
    // variable.
    if (error || !std::filesystem::is_regular_file(target, error) || bytes > MAX_FILE_BYTES)
    {
        Log::Error("Sprite " + Quoted(_path) + ": " + target.string() + " is not a file of at most " +
                   std::to_string(MAX_FILE_BYTES) + " bytes");
        return nullptr;
    }
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // The declared size is checked before ImageFile::Load runs, so an oversized picture is turned
    // away before its pixels are decoded.
    if (!PngSize(target, width, height))
    {
        Log::Error("Sprite " + Quoted(_path) + ": " + target.string() + " is not a PNG picture");
        return nullptr;
    }
    const auto side = static_cast<std::uint32_t>(MAX_PICTURE_SIDE);
    if (width == 0 || height == 0 || width > side || height > side)
    {
        Log::Error("Sprite " + Quoted(_path) + ": " + target.string() + " is " + std::to_string(width) + "x" +
                   std::to_string(height) + " pixels; at most " + std::to_string(MAX_PICTURE_SIDE) +
                   " a side is read");
        return nullptr;
    }
    PixelImage image;
    std::string reason;
    if (!ImageFile::Load(target, image, reason))
    {
        Log::Error("Sprite " + Quoted(_path) + ": " + reason);
        return nullptr;
    }
    // Read again should the renderer need the pixels after letting them go.
    auto reread = [target]
    {
        // The captured path is already resolved and absolute, so a later SetAssetRoot does not
        // change which file is read.
        PixelImage again;
        std::string ignored;
        // The result is not examined here: Resource::Draw compares the image with the sprite's
        // size and puts a blank one in its place if they differ.
        ImageFile::Load(target, again, ignored);
        return again;
    };
    const int imageWidth = image.width;
    const int imageHeight = image.height;
    return std::make_shared<Resource>(_path, imageWidth, imageHeight, std::move(reread), std::move(image));
}

void ResourceLoader::ReleaseUnusedResources()
{
    // A count of 1 means only the cache holds the picture; one sprite still held makes it 2.
    // Erasing the entry destroys the Resource, which also unregisters its texture key.
    std::erase_if(m_Cache, [](const auto& _entry) { return _entry.second.use_count() == 1; });
}

}  // namespace engine
