// Command-line parsing with CLI11.
#include "command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <limits>
#include <string_view>
#include <system_error>

namespace app
{
namespace
{

// A bad value is quoted in the message, cut to this many characters.
constexpr std::size_t LONGEST_QUOTED_VALUE = 24;

// Text of exactly 24 characters is still shown whole; a 30-character value shows its first 24
// followed by "...".
std::string Quoted(std::string_view _text)
{
    if (_text.size() <= LONGEST_QUOTED_VALUE)
    {
        return "'" + std::string(_text) + "'";
    }
    return "'" + std::string(_text.substr(0, LONGEST_QUOTED_VALUE)) + "...'";
}

// A plain decimal whole number from 0 to _maximum (no sign, spaces or exponent); empty when it is not.
std::optional<std::uint64_t> ParseWholeNumber(std::string_view _text, std::uint64_t _maximum)
{
    // from_chars into an unsigned type takes no sign and stops at the first character that is not
    // a digit, so the end pointer must also reach the end of the text: "12x" stops at the x and is
    // refused. A number too big for 64 bits comes back as an error, not as a wrapped value.
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(_text.data(), _text.data() + _text.size(), value);
    if (_text.empty() || error != std::errc() || end != _text.data() + _text.size() || value > _maximum)
    {
        return std::nullopt;
    }
    return value;
}

// CLI11 reads an empty string from a validator as success and any other text as the error to show.
// The limit is captured by value because the validator runs later, inside parse, when this call
// has long returned.
CLI::Validator WholeNumber(std::uint64_t _maximum)
{
    return CLI::Validator(
        [_maximum](std::string& _text) -> std::string
        {
            return ParseWholeNumber(_text, _maximum)
                       ? std::string()
                       : "expected a whole number from 0 to " + std::to_string(_maximum) + ", not " +
                             Quoted(_text);
        },
        "");
}

// An empty value has to be refused here because the options use an empty string for "not given":
// --scene "" would otherwise quietly start the default scene. Only the pointer is captured, so
// _what must outlive the parse, as a string literal does.
CLI::Validator NotEmpty(const char* _what)
{
    return CLI::Validator([_what](std::string& _text)
                          { return _text.empty() ? std::string("needs ") + _what : std::string(); },
                          "");
}

}  // namespace

// Declares every flag, parses, then converts the values that were held as text. A set exitCode
// means the caller should print the message and stop; the options count only when it is empty.
// _arguments must not include the program name.
ParseResult ParseCommandLine(const std::vector<std::string>& _arguments)
{
    ParseResult result;
    AppOptions& options = result.options;

    CLI::App cli{"Macaron Shop: a casual cooking game. Mix, pipe, bake and box macarons to order.",
                 "macaron-shop"};
    cli.add_flag("--headless", options.headless, "Run without a window, on a simulated 60 fps clock");
    // Held as text so that ParseWholeNumber alone decides what a number is, both in the check and
    // in the conversion after the parse. CLI11 keeps a reference to this string, as to the other
    // locals bound below, so it must live until parse has returned.
    std::string frames;
    cli.add_option("--frames", frames,
                   "Run this many frames (at most " + std::to_string(MAX_FRAMES) + "), then exit")
        ->type_name("N")
        ->check(WholeNumber(MAX_FRAMES));
    std::string seed;
    // The limit is the largest 64-bit value, so only the overflow error from from_chars can refuse
    // a number for size: 18446744073709551615 passes and 18446744073709551616 does not.
    cli.add_option("--seed", seed, "Seed for the game's random numbers (a whole number of 64 bits)")
        ->type_name("S")
        ->check(WholeNumber(std::numeric_limits<std::uint64_t>::max()));
    cli.add_option(
           "--data-dir", options.dataDir,
           "Where saves and logs live (default: $XDG_DATA_HOME/macaron-shop or ~/.local/share/macaron-shop)")
        ->type_name("DIR")
        ->check(NotEmpty("a folder name"));
    cli.add_flag("--verbose", options.verbose, "Print debug log lines to the console too");
    std::string window;
    cli.add_option("--window", window, "Window size in points (default 720x1280); headless: the image size")
        ->type_name("WIDTHxHEIGHT")
        ->check(CLI::Validator(
            [](std::string& _text) -> std::string
            {
                // Only whether the text parses matters here; the size itself is read from the same
                // text once the whole command line has been accepted.
                return engine::WindowSize::Parse(_text) ? std::string()
                                                        : "expected WIDTHxHEIGHT, each from 1 to " +
                                                              std::to_string(engine::WindowSize::MAX_SIDE) +
                                                              " (such as 720x1280), not " + Quoted(_text);
            },
            ""));
    cli.add_flag("--fullscreen", options.fullscreen, "Fill the screen (the game stays portrait, with bars)");
    // CLI11 looks up the excluded flag by name at once, so --headless has to be declared before
    // this line. The same holds for --frames and --autoplay below.
    cli.add_flag("--simulated-clock", options.simulatedClock,
                 "Window: each frame is 1/60 s of game time, as headless, drawn as fast as it can be")
        ->excludes("--headless");
    cli.add_option("--screenshot", options.screenshot,
                   "Write a PNG of the last frame to FILE on exit; headless, render offscreen to make it")
        ->type_name("FILE")
        ->check(NotEmpty("a file name"));
    cli.add_option("--scene", options.scene, "Start in this scene (default: the game's first scene)")
        ->type_name("NAME")
        ->check(NotEmpty("a scene name"));
    cli.add_option("--assets", options.assetsDir,
                   "Read the game's data files (settings, recipes, upgrades, chats) from DIR instead of the "
                   "built-in folder")
        ->type_name("DIR")
        ->check(NotEmpty("a folder name"));
    // A list option would otherwise go on taking the arguments that follow it. With extra
    // arguments off, each --set takes one value, and --set a=1 --set b=2 gives two entries in that
    // order.
    cli.add_option("--set", options.settingOverrides,
                   "Override one setting, such as --set ads.fillRate=0.5 (repeatable; applied last)")
        ->type_name("FIELD=VALUE")
        ->allow_extra_args(false);
    std::string autoplay;
    // The pointer is kept so that the bot's own options can require this one. --frames is excluded
    // because both flags decide when the run ends.
    CLI::Option* autoplayOption =
        cli.add_option("--autoplay", autoplay,
                       "Let the bot play until N more plays are counted (at most " +
                           std::to_string(MAX_AUTOPLAY_PLAYS) + "), printing a line per play, then exit")
            ->type_name("N")
            ->check(WholeNumber(MAX_AUTOPLAY_PLAYS))
            ->excludes("--frames");
    // The need for --autoplay applies only when --skill is typed; the default "good" in AppOptions
    // does not trigger it.
    cli.add_option("--skill", options.skill,
                   "How well the bot plays: perfect, good (default), poor or random")
        ->type_name("SKILL")
        ->check(CLI::IsMember({"perfect", "good", "poor", "random"}))
        ->needs(autoplayOption);
    cli.add_flag("--dev", options.developer,
                 "Developer run: the order screen's debug button opens the progress editor");
    cli.add_option("--bot-pointer", options.botPointer,
                   "How the bot presses: game (default, straight into the game's input) or os (the "
                   "desktop's real mouse pointer, moved with xdotool; a window only)")
        ->type_name("KIND")
        ->check(CLI::IsMember({"game", "os"}))
        ->needs(autoplayOption);
    cli.add_flag("--report-timing", options.reportTiming,
                 "On exit, print the time to the first frame, frame times and peak memory to stderr");

    // CLI11 wants argv order without the program name; it parses a reversed vector.
    std::vector<std::string> reversed(_arguments.rbegin(), _arguments.rend());
    // CallForHelp is itself a kind of ParseError, so its handler must stay first. In the other
    // order --help would be reported as a usage error with exit code 2.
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
    // Checked by hand because the clash depends on the value: --headless with --bot-pointer game
    // is fine, and an excludes rule would refuse that too.
    if (options.headless && options.botPointer == "os")
    {
        // Headless there is no window for the real pointer to press in.
        result.exitCode = EXIT_USAGE;
        result.message =
            "macaron-shop: --bot-pointer os presses in the window, not with --headless\nRun with --help to "
            "see the flags.";
        return result;
    }
    // The count tells a missing flag from a given one, so frames stays empty without it. The
    // dereference relies on the validator having accepted the same text with the same limit; keep
    // the two limits equal.
    if (cli.count("--frames") > 0)
    {
        options.frames = static_cast<long long>(*ParseWholeNumber(frames, MAX_FRAMES));
    }
    if (cli.count("--seed") > 0)
    {
        options.seed = *ParseWholeNumber(seed, std::numeric_limits<std::uint64_t>::max());
    }
    if (cli.count("--window") > 0)
    {
        options.window = engine::WindowSize::Parse(window);
    }
    if (cli.count("--autoplay") > 0)
    {
        // The limit of 1,000,000 fits an int. --autoplay 0 is accepted and stores 0, which is not
        // the same as empty.
        options.autoplay = static_cast<int>(*ParseWholeNumber(autoplay, MAX_AUTOPLAY_PLAYS));
    }
    return result;
}

}  // namespace app
