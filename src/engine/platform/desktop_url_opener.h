// DesktopUrlOpener: opens addresses with the desktop's own opener (xdg-open on Linux), started by SDL
// without a shell, so nothing in an address is ever read as a command.
#pragma once

#include <string>

#include "engine/platform/url_opener.h"

namespace engine
{

class DesktopUrlOpener : public UrlOpener
{
protected:
    bool Launch(const std::string& _url, std::string& _error) override;
};

}  // namespace engine
