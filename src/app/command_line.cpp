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
    cli.add_option("--data-dir", options.dataDir,
                   "Where saves and logs live (default: $XDG_DATA_HOME/macaron-shop or ~/.local/share/macaron-shop)");
    cli.add_flag("--verbose", options.verbose, "Print debug log lines to the console too");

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
    return result;
}

}  // namespace app
