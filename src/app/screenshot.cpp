// Frame read-back and PNG writing for F12 and --screenshot.
#include "screenshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "render_backend.h"

namespace app
{
namespace
{

// Makes _path an owner-only file before the PNG writer opens it: writing over an existing file keeps
// its mode, so the picture is never readable by others, whatever the umask. _created tells whether
// the file is new (and so should go again if the picture cannot be written).
bool PrepareOwnerOnlyFile(const std::string& _path, bool& _created, std::string& _error)
{
    _created = false;
    int file = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file >= 0)
    {
        _created = true;
    }
    else if (errno == EEXIST)
    {
        file = ::open(_path.c_str(), O_WRONLY | O_CLOEXEC);
    }
    if (file < 0)
    {
        _error = std::strerror(errno);
        return false;
    }
    const bool restricted = ::fchmod(file, S_IRUSR | S_IWUSR) == 0;
    const int error = errno;
    ::close(file);
    if (!restricted)
    {
        _error = std::string("cannot make it owner-only: ") + std::strerror(error);
        return false;
    }
    return true;
}

}  // namespace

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
    bool created = false;
    if (!PrepareOwnerOnlyFile(_path, created, _error))
    {
        return false;
    }
    if (!RenderBackend::SavePng(_path, _width, _height, rgba, _error))
    {
        if (created)
        {
            std::remove(_path.c_str());
        }
        return false;
    }
    return true;
}

}  // namespace app
