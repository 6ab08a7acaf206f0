// Telling a real display from none: the environment, and SDL's drivers that draw nowhere.
#include <gtest/gtest.h>

#include "engine/platform/window_display_check.h"

namespace
{

// Both checks are plain functions of the strings passed in, so the tables cover display setups
// without touching the real environment or starting SDL. The first asks whether X11 or Wayland is
// announced, the second whether the driver SDL picked shows anything.
TEST(WindowDisplayCheck, NeedsANonEmptyDisplayVariable)
{
    struct Case
    {
        const char* display;
        const char* wayland;
        bool expected;
    };
    // Null stands for an unset variable. One usable value is enough, whichever of the two
    // variables holds it.
    const Case cases[] = {
        {nullptr, nullptr, false},    {"", "", false},         {"", nullptr, false}, {":0", nullptr, true},
        {nullptr, "wayland-0", true}, {"", "wayland-0", true}, {":99", "", true},
    };
    for (const Case& c : cases)
    {
        // The fallbacks are needed because building a std::string from a null pointer is
        // undefined.
        SCOPED_TRACE(std::string("DISPLAY=") + (c.display ? c.display : "(unset)") +
                     " WAYLAND_DISPLAY=" + (c.wayland ? c.wayland : "(unset)"));
        EXPECT_EQ(engine::WindowDisplayCheck::EnvironmentHasDisplay(c.display, c.wayland), c.expected);
    }
}

TEST(WindowDisplayCheck, RefusesDriversThatShowNothing)
{
    struct Case
    {
        const char* driver;
        bool invisible;
    };
    // A null name counts as invisible: SDL gives null when no video driver is running.
    const Case cases[] = {
        {"x11", false},  {"wayland", false}, {"KMSDRM", false}, {"offscreen", true},
        {"dummy", true}, {"evdev", true},    {"", true},        {nullptr, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.driver ? c.driver : "(null)");
        EXPECT_EQ(engine::WindowDisplayCheck::IsInvisibleVideoDriver(c.driver), c.invisible);
    }
}

}  // namespace
