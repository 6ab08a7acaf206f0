// Frame read-back and PNG writing for F12 and --screenshot.
#include "screenshot.h"

#include <cstdint>
#include <vector>

#include "render_backend.h"

namespace app
{

std::string Screenshot::TimestampedFileName(const std::tm& _localTime)
{
    char name[64];
    std::strftime(name, sizeof(name), "macaron-shop-%Y%m%d-%H%M%S.png", &_localTime);
    return name;
}

bool Screenshot::Capture(engine::Renderer& _renderer, int _width, int _height, const std::string& _path,
                         std::string& _error)
{
    std::vector<std::uint8_t> rgba;
    if (!_renderer.ReadPixels(_width, _height, rgba))
    {
        _error = std::string("the ") + _renderer.Name() + " renderer has no pixels to read back";
        return false;
    }
    return RenderBackend::SavePng(_path, _width, _height, rgba, _error);
}

}  // namespace app
