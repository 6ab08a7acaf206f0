// Command-line parsing with CLI11.
#include "command_line.h"

#include <CLI/CLI.hpp>

namespace app
{

ParseResult ParseCommandLine(const std::vector<std::string>& _arguments)
{
    ParseResult result;
    AppOptions& options = result.options;

    CLI::App cli{"Macaron Shop: a casual cooking game. Mix, pipe, bake and box macarons to order.",
                 "macaron-shop"};
    cli.add_flag("--headless", options.headless, "Run without a window, on a simulated 60 fps clock");
    long long frames = 0;
    cli.add_option("--frames", frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
    std::uint64_t seed = 0;
    cli.add_option("--seed", seed, "Seed for the game's random numbers")->check(CLI::NonNegativeNumber);
    cli.add_option(
        "--data-dir", options.dataDir,
        "Where saves and logs live (default: $XDG_DATA_HOME/macaron-shop or ~/.local/share/macaron-shop)");
    cli.add_flag("--verbose", options.verbose, "Print debug log lines to the console too");
    std::string window;
    cli.add_option("--window", window, "Window size in points (default 720x1280); headless: the image size")
        ->type_name("WIDTHxHEIGHT")
        ->check(CLI::Validator(
            [](std::string& _text) -> std::string
            {
                return engine::WindowSize::Parse(_text)
                           ? std::string()
                           : "expected WIDTHxHEIGHT with two whole numbers from 1 to " +
                                 std::to_string(engine::WindowSize::MAX_SIDE) + ", such as 720x1280, not '" +
                                 _text + "'";
            },
            ""));
    cli.add_flag("--fullscreen", options.fullscreen, "Fill the screen (the game stays portrait, with bars)");
    cli.add_option("--screenshot", options.screenshot,
                   "Write a PNG of the last frame to FILE on exit; headless, render offscreen to make it")
        ->type_name("FILE")
        ->check([](const std::string& _path)
                { return _path.empty() ? std::string("needs a file name") : std::string(); });
    cli.add_option("--scene", options.scene, "Start in this scene (default: the game's first scene)")
        ->type_name("NAME");
    cli.add_option("--assets", options.assetsDir,
                   "Read the game's data files (settings, recipes, upgrades) from DIR instead of the built-in folder")
        ->type_name("DIR");
    cli.add_option("--set", options.settingOverrides,
                   "Override one setting, such as --set ads.fillRate=0.5 (repeatable; applied last)")
        ->type_name("FIELD=VALUE")
        ->allow_extra_args(false);
    cli.add_flag("--report-timing", options.reportTiming,
                 "On exit, print the time to the first frame, frame times and peak memory to stderr");

    // CLI11 wants argv order without the program name; it parses a reversed vector.
    std::vector<std::string> reversed(_arguments.rbegin(), _arguments.rend());
    try
    {
        cli.parse(reversed);
    }
    catch (const CLI::CallForHelp&)
    {
        result.exitCode = 0;
        result.message = cli.help();
        return result;
    }
    catch (const CLI::ParseError& error)
    {
        result.exitCode = EXIT_USAGE;
        result.message = std::string("macaron-shop: ") + error.what() + "\nRun with --help to see the flags.";
        return result;
    }
    if (cli.count("--frames") > 0)
    {
        options.frames = frames;
    }
    if (cli.count("--seed") > 0)
    {
        options.seed = seed;
    }
    if (cli.count("--window") > 0)
    {
        options.window = engine::WindowSize::Parse(window);
    }
    return result;
}

}  // namespace app
