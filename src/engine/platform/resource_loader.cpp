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

constexpr std::size_t QUOTED_LENGTH = 200;
constexpr std::array<unsigned char, 8> PNG_SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::string Quoted(std::string_view _path)
{
    std::string shown(_path.substr(0, QUOTED_LENGTH));
    std::replace_if(
        shown.begin(), shown.end(),
        [](char _c) { return static_cast<unsigned char>(_c) < 0x20 || _c == 0x7f; }, '?');
    return "\"" + shown + (_path.size() > QUOTED_LENGTH ? "...\"" : "\"");
}

std::uint32_t BigEndian32(const unsigned char* _bytes)
{
    return (std::uint32_t{_bytes[0]} << 24) | (std::uint32_t{_bytes[1]} << 16) |
           (std::uint32_t{_bytes[2]} << 8) | std::uint32_t{_bytes[3]};
}

// Reads the size a PNG declares in its header, before anything is decoded; false if it is no PNG.
bool PngSize(const std::filesystem::path& _file, std::uint32_t& _width, std::uint32_t& _height)
{
    std::ifstream stream(_file, std::ios::binary);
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

class ResourceLoader::Resource : public TextureSource
{
public:
    Resource(const std::string& _path, PixelImage _image) : m_Image(std::move(_image))
    {
        static std::atomic<std::uint64_t> serial{0};
        // A fresh key per load: a picture dropped and loaded again never meets the renderer's old copy.
        m_Sprite.name = _path;
        m_Sprite.width = m_Image.width;
        m_Sprite.height = m_Image.height;
        m_Sprite.textureKey = std::string(TEXTURE_KEY_PREFIX) + std::to_string(++serial) + ":" + _path;
    }
    ~Resource() override { TextureRegistry::Unregister(m_Sprite.textureKey); }
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    const Sprite& GetSprite() const { return m_Sprite; }

    int TextureWidth() const override { return m_Image.width; }
    int TextureHeight() const override { return m_Image.height; }
    TextureFormat Format() const override { return TextureFormat::RGBA8; }
    const std::uint8_t* TexturePixels() const override { return m_Image.rgba.data(); }
    std::uint64_t TextureVersion() const override { return 1; }

private:
    PixelImage m_Image;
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
    std::string reason;
    if (!IsPlainPath(_path, reason) || !_builder)
    {
        Log::Error("Cannot register a picture under " + Quoted(_path) + ": " +
                   (_builder ? reason : std::string("no picture given")));
        return false;
    }
    // The next load draws the new picture; sprites already handed out keep the old one.
    if (const auto cached = m_Cache.find(_path); cached != m_Cache.end())
    {
        m_Cache.erase(cached);
    }
    m_Pictures.insert_or_assign(std::move(_path), std::move(_builder));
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
        PixelImage image;
        if (!Draw(path, image))
        {
            return nullptr;
        }
        cached = m_Cache.emplace(path, std::make_shared<Resource>(path, std::move(image))).first;
        TextureRegistry::Register(cached->second->GetSprite().textureKey,
                                  std::weak_ptr<const TextureSource>(cached->second));
    }
    // The sprite shares the picture's ownership, so holding it keeps the picture cached.
    const std::shared_ptr<Resource>& resource = cached->second;
    return std::shared_ptr<const Sprite>(resource, &resource->GetSprite());
}

bool ResourceLoader::Draw(const std::string& _path, PixelImage& _out) const
{
    if (const auto registered = m_Pictures.find(_path); registered != m_Pictures.end())
    {
        _out = registered->second();
        if (_out.Empty() || _out.rgba.size() != static_cast<std::size_t>(_out.width) * _out.height * 4)
        {
            Log::Error("Sprite " + Quoted(_path) + ": the registered picture drew nothing");
            return false;
        }
        return true;
    }
    return ReadFile(_path, _out);
}

bool ResourceLoader::ReadFile(const std::string& _path, PixelImage& _out) const
{
    std::error_code error;
    const std::filesystem::path file = m_AssetRoot / (_path + ".png");
    if (m_AssetRoot.empty() || !std::filesystem::exists(file, error))
    {
        Log::Debug("Sprite " + Quoted(_path) + ": no such picture");
        return false;
    }
    // The name is plain, but a link inside the assets folder could still lead out of it.
    std::error_code rootError;
    const std::filesystem::path root = std::filesystem::canonical(m_AssetRoot, rootError);
    const std::filesystem::path target = std::filesystem::canonical(file, error);
    const std::filesystem::path inside = target.lexically_relative(root);
    if (rootError || error || inside.empty() || *inside.begin() == "..")
    {
        Log::Error("Sprite " + Quoted(_path) + " refused: its file lies outside the assets folder");
        return false;
    }
    const std::uintmax_t bytes = std::filesystem::file_size(target, error);
    if (error || !std::filesystem::is_regular_file(target, error) || bytes > MAX_FILE_BYTES)
    {
        Log::Error("Sprite " + Quoted(_path) + ": " + target.string() + " is not a file of at most " +
                   std::to_string(MAX_FILE_BYTES) + " bytes");
        return false;
    }
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (!PngSize(target, width, height))
    {
        Log::Error("Sprite " + Quoted(_path) + ": " + target.string() + " is not a PNG picture");
        return false;
    }
    const auto side = static_cast<std::uint32_t>(MAX_PICTURE_SIDE);
    if (width == 0 || height == 0 || width > side || height > side)
    {
        Log::Error("Sprite " + Quoted(_path) + ": " + target.string() + " is " + std::to_string(width) + "x" +
                   std::to_string(height) + " pixels; at most " + std::to_string(MAX_PICTURE_SIDE) +
                   " a side is read");
        return false;
    }
    std::string reason;
    if (!ImageFile::Load(target, _out, reason))
    {
        Log::Error("Sprite " + Quoted(_path) + ": " + reason);
        return false;
    }
    return true;
}

void ResourceLoader::ReleaseUnusedResources()
{
    std::erase_if(m_Cache, [](const auto& _entry) { return _entry.second.use_count() == 1; });
}

}  // namespace engine
