// The program's command line, parsed into plain options (CLI11 stays inside the .cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/window_size.h"

namespace app
{

struct AppOptions
{
    bool headless = false;
    // Frames to run before exiting; empty: until the program is closed.
    std::optional<long long> frames;
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    bool verbose = false;
    // The window's size in points; empty: the default portrait window. Headless, the offscreen image's
    // (and the game screen's) size in pixels.
    std::optional<engine::WindowSize> window;
    bool fullscreen = false;
    // The window on the simulated 60 fps clock, as headless, drawing frames as fast as it can.
    bool simulatedClock = false;
    // Where to write a PNG of the last frame on exit; empty: none.
    std::string screenshot;
    // The scene to start in; empty: the game's first scene.
    std::string scene;
    // The folder with settings.json, recipes.json, upgrades.json and chat/chat.txt; empty: the built-in one.
    std::string assetsDir;
    // "field.path=value" texts, applied over every settings file.
    std::vector<std::string> settingOverrides;
    // Print start-up time, frame times and peak memory to standard error on exit.
    bool reportTiming = false;
    // Let the bot play until this many more plays are counted, then exit; empty: a person plays.
    std::optional<int> autoplay;
    // How well the bot plays: "perfect", "good", "poor" or "random".
    std::string skill = "good";
    // A developer run: the order screen's debug button opens the progress editor.
    bool developer = false;
    // How the bot presses: "game" straight into the game's input, "os" with the desktop's real mouse
    // pointer (a window only).
    std::string botPointer = "game";
};

struct ParseResult
{
    // Set when the program should exit at once (after --help, or on a bad command line).
    std::optional<int> exitCode;
    // What to print: the help text on standard output, or the error on standard error.
    std::string message;
    AppOptions options;
};

constexpr int EXIT_USAGE = 2;
// About 190 days at 60 frames a second: more is a typing mistake, not a run anyone waits for.
constexpr std::uint64_t MAX_FRAMES = 1'000'000'000;
constexpr std::uint64_t MAX_AUTOPLAY_PLAYS = 1'000'000;

ParseResult ParseCommandLine(const std::vector<std::string>& _arguments);

}  // namespace app
