// WindowDisplayCheck: whether a window opened now would be seen by anyone. Without a display SDL quietly
// falls back to drivers that draw nowhere; the game refuses those instead of playing to an invisible window.
#pragma once

#include <string_view>

namespace engine
{

class WindowDisplayCheck
{
public:
    // True when DISPLAY (X11) or WAYLAND_DISPLAY names a display: set and not empty. Null means unset.
    static bool EnvironmentHasDisplay(const char* _display, const char* _waylandDisplay);
    // SDL's video drivers that show nothing on a screen ("offscreen", "dummy"); an unknown driver
    // (null or empty name) counts as invisible too.
    static bool IsInvisibleVideoDriver(const char* _driverName);
};

}  // namespace engine
