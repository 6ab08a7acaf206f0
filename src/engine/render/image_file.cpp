// ImageFile: SDL2_image does the decoding and encoding; SDL surfaces never leave this file.
#include "engine/render/image_file.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <memory>

namespace engine
{

namespace
{

// Moves pixels between picture files and tightly packed RGBA rows, with SurfacePtr freeing the SDL
// surfaces on each way out. Load decodes, converts to one byte order and copies the rows, while
// SavePng wraps the caller's bytes in a surface and encodes that. Both report failure as false
// with a reason in _error, and Load assigns _out last, so a failed load leaves it untouched.
struct SurfaceDeleter
{
    void operator()(SDL_Surface* _surface) const { SDL_FreeSurface(_surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

bool ImageFile::Load(const std::filesystem::path& _path, PixelImage& _out, std::string& _error)
{
    std::error_code ignored;
    // Passing an error code makes a failed lookup count as no file instead of throwing.
    if (!std::filesystem::is_regular_file(_path, ignored))
    {
        _error = "no picture file at " + _path.string();
        return false;
    }
    const SurfacePtr loaded(IMG_Load(_path.c_str()));
    if (loaded == nullptr)
    {
        _error = "cannot read picture " + _path.string() + ": " + IMG_GetError();
        return false;
    }
    // SDL_PIXELFORMAT_RGBA32 is R, G, B, A in memory whatever the byte order.
    const SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (rgba == nullptr)
    {
        _error = "cannot convert picture " + _path.string() + ": " + SDL_GetError();
        return false;
    }
    PixelImage image(rgba->w, rgba->h);
    SDL_LockSurface(rgba.get());
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    // SDL may pad its rows, making pitch larger than rowBytes, so the rows are copied one at a
    // time to close the gaps.
    for (int y = 0; y < rgba->h; ++y)
    {
        std::memcpy(
            image.rgba.data() + static_cast<std::size_t>(y) * rowBytes,
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
            rowBytes);
    }
    SDL_UnlockSurface(rgba.get());
    _out = std::move(image);
    return true;
}

bool ImageFile::SavePng(const std::filesystem::path& _path, int _width, int _height,
                        const std::vector<std::uint8_t>& _rgba, std::string& _error)
{
    // A 2 x 2 picture needs 16 bytes. A longer buffer is accepted and its extra bytes are not
    // used.
    if (_width <= 0 || _height <= 0 || _rgba.size() < static_cast<std::size_t>(_width) * _height * 4)
    {
        _error = "cannot save " + _path.string() + ": the pixels do not fill " + std::to_string(_width) +
                 "x" + std::to_string(_height);
        return false;
    }
    // The surface only borrows the pixels; SDL does not write through it.
    const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(_rgba.data()), _width, _height, 32, _width * 4, SDL_PIXELFORMAT_RGBA32));
    if (surface == nullptr)
    {
        _error = "cannot save " + _path.string() + ": " + SDL_GetError();
        return false;
    }
    if (IMG_SavePNG(surface.get(), _path.c_str()) != 0)
    {
        _error = "cannot save " + _path.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace engine
