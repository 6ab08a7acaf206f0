// Screenshot: reads the frame just drawn back from the renderer and writes it as a PNG.
#pragma once

#include <ctime>
#include <string>

#include "engine/render/renderer.h"

namespace app
{

class Screenshot
{
public:
    // "macaron-shop-YYYYMMDD-HHMMSS.png" for a local time.
    static std::string TimestampedFileName(const std::tm& _localTime);

    // Call after RenderFrame and before the buffers are swapped; false with a reason. The PNG is
    // owner-only (0600), like every file the game keeps in its data folder.
    static bool Capture(engine::Renderer& _renderer, int _width, int _height, const std::string& _path,
                        std::string& _error);
};

}  // namespace app
