// ImageFile: reads picture files (PNG and the other formats SDL2_image knows) into RGBA pixels, and
// writes RGBA pixels out as PNG, e.g. for screenshots of offscreen renders.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/pixel_image.h"

namespace engine
{

class ImageFile
{
public:
    // False with a reason in _error (naming the path) when the file is missing or unreadable.
    static bool Load(const std::filesystem::path& _path, PixelImage& _out, std::string& _error);
    // _rgba: rows from top to bottom, four bytes per pixel.
    static bool SavePng(const std::filesystem::path& _path, int _width, int _height,
                        const std::vector<std::uint8_t>& _rgba, std::string& _error);
};

}  // namespace engine
