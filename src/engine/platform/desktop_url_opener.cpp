// DesktopUrlOpener: SDL_OpenURL needs no initialised subsystem.
#include "engine/platform/desktop_url_opener.h"

#include <SDL.h>

namespace engine
{

bool DesktopUrlOpener::Launch(const std::string& _url, std::string& _error)
{
    if (SDL_OpenURL(_url.c_str()) != 0)
    {
        _error = SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace engine
