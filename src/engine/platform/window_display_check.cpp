// The display checks, kept free of SDL so they can be tested without one.
#include "engine/platform/window_display_check.h"

#include <array>

namespace engine
{

namespace
{

bool IsSet(const char* _value)
{
    return _value != nullptr && _value[0] != '\0';
}

}  // namespace

bool WindowDisplayCheck::EnvironmentHasDisplay(const char* _display, const char* _waylandDisplay)
{
    return IsSet(_display) || IsSet(_waylandDisplay);
}

bool WindowDisplayCheck::IsInvisibleVideoDriver(const char* _driverName)
{
    if (!IsSet(_driverName))
    {
        return true;
    }
    constexpr std::array<std::string_view, 3> INVISIBLE = {"offscreen", "dummy", "evdev"};
    for (const std::string_view name : INVISIBLE)
    {
        if (name == _driverName)
        {
            return true;
        }
    }
    return false;
}

}  // namespace engine
