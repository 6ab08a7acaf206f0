// Command-line parsing: good flags land in the options, bad ones exit with the usage code.
#include <gtest/gtest.h>

#include "command_line.h"

namespace
{

// The list holds the arguments alone, without the program's name. An empty exitCode means the
// options may be used.
TEST(CommandLine, ReadsEveryFlag)
{
    const app::ParseResult result = app::ParseCommandLine(
        {"--headless", "--frames", "600", "--seed", "42", "--data-dir", "/tmp/x", "--verbose", "--dev"});
    // Stops the test here and prints the parser's message, because the options of a refused
    // command line would only add misleading failures below.
    ASSERT_FALSE(result.exitCode.has_value()) << result.message;
    EXPECT_TRUE(result.options.developer);
    EXPECT_TRUE(result.options.headless);
    EXPECT_EQ(result.options.frames, 600);
    EXPECT_EQ(result.options.seed, 42u);
    EXPECT_EQ(result.options.dataDir, "/tmp/x");
    EXPECT_TRUE(result.options.verbose);
}

TEST(CommandLine, ReadsTheWindowAndScreenshotFlags)
{
    const app::ParseResult result =
        app::ParseCommandLine({"--window", "540x960", "--fullscreen", "--simulated-clock", "--screenshot",
                               "out.png", "--scene", "demo", "--report-timing"});
    ASSERT_FALSE(result.exitCode.has_value()) << result.message;
    // The first number is the width, so "540x960" is a portrait window. The extra parentheses keep
    // the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(result.options.window, (engine::WindowSize{540, 960}));
    EXPECT_TRUE(result.options.fullscreen);
    EXPECT_EQ(result.options.screenshot, "out.png");
    EXPECT_EQ(result.options.scene, "demo");
    EXPECT_TRUE(result.options.reportTiming);
    EXPECT_TRUE(result.options.simulatedClock);
}

TEST(CommandLine, ReadsTheBotsPlaysAndSkill)
{
    const app::ParseResult result =
        app::ParseCommandLine({"--autoplay", "45", "--skill", "perfect", "--seed", "3"});
    ASSERT_FALSE(result.exitCode.has_value()) << result.message;
    EXPECT_EQ(result.options.autoplay, 45);
    EXPECT_EQ(result.options.skill, "perfect");
    // With only --autoplay given, the skill falls back to "good" and the pointer to "game".
    // Changing either default breaks the two checks that follow.
    const app::ParseResult plain = app::ParseCommandLine({"--autoplay", "1"});
    ASSERT_FALSE(plain.exitCode.has_value()) << plain.message;
    EXPECT_EQ(plain.options.skill, "good");
    EXPECT_EQ(plain.options.botPointer, "game");
    const app::ParseResult real = app::ParseCommandLine({"--autoplay", "2", "--bot-pointer", "os"});
    ASSERT_FALSE(real.exitCode.has_value()) << real.message;
    EXPECT_EQ(real.options.botPointer, "os");
    // Headless refuses only the "os" pointer. Naming "game" there is accepted, although it is also
    // the default; the refusals are in the table of bad input below.
    const app::ParseResult headless =
        app::ParseCommandLine({"--headless", "--autoplay", "2", "--bot-pointer", "game"});
    ASSERT_FALSE(headless.exitCode.has_value()) << headless.message;
    EXPECT_EQ(headless.options.botPointer, "game");
}

TEST(CommandLine, ReadsTheAssetsFolderAndRepeatedSettingOverridesInOrder)
{
    // The overrides come out as the raw "key=value" texts, in the order given. The parser does not
    // split them here; the settings tests cover what the keys and values may be.
    const app::ParseResult result = app::ParseCommandLine(
        {"--assets", "/tmp/assets", "--set", "ads.fillRate=0.5", "--set", "startupTimeoutSeconds=2"});
    ASSERT_FALSE(result.exitCode.has_value()) << result.message;
    EXPECT_EQ(result.options.assetsDir, "/tmp/assets");
    EXPECT_EQ(result.options.settingOverrides,
              (std::vector<std::string>{"ads.fillRate=0.5", "startupTimeoutSeconds=2"}));
}

TEST(CommandLine, AbsentOptionsStayUnset)
{
    // An empty list is a valid command line, not a request for help. Frames, seed, window and
    // autoplay are optionals, so that "not given" differs from a given 0; texts use the empty
    // string and switches use false for the same purpose.
    const app::ParseResult result = app::ParseCommandLine({});
    ASSERT_FALSE(result.exitCode.has_value());
    EXPECT_FALSE(result.options.headless);
    EXPECT_FALSE(result.options.frames.has_value());
    EXPECT_FALSE(result.options.seed.has_value());
    EXPECT_FALSE(result.options.window.has_value());
    EXPECT_FALSE(result.options.fullscreen);
    EXPECT_FALSE(result.options.simulatedClock);
    EXPECT_TRUE(result.options.screenshot.empty());
    EXPECT_TRUE(result.options.scene.empty());
    EXPECT_FALSE(result.options.reportTiming);
    EXPECT_TRUE(result.options.assetsDir.empty());
    EXPECT_TRUE(result.options.settingOverrides.empty());
    EXPECT_FALSE(result.options.autoplay.has_value());
    EXPECT_FALSE(result.options.developer);
}

TEST(CommandLine, HelpListsEveryFlagAndExitsZero)
{
    const app::ParseResult result = app::ParseCommandLine({"--help"});
    // Help succeeds but still sets an exit code. A caller must therefore ask whether exitCode has
    // a value, not whether it is non-zero, or the program would run on after --help. An empty
    // optional does not equal 0, so this line also fails if no code is set.
    ASSERT_EQ(result.exitCode, 0);
    // This list is kept by hand, so a new flag has to be added here to be covered. The search is
    // for a substring, which works because no flag in the list is the beginning of another.
    for (const char* flag :
         {"--headless", "--frames", "--seed", "--data-dir", "--verbose", "--window", "--fullscreen",
          "--simulated-clock", "--screenshot", "--scene", "--assets", "--set", "--report-timing",
          "--autoplay", "--skill", "--bot-pointer", "--dev", "--help"})
    {
        EXPECT_NE(result.message.find(flag), std::string::npos) << flag;
    }
}

TEST(CommandLine, BadInputExitsWithUsageCodeAndNamesTheProblem)
{
    struct Case
    {
        std::vector<std::string> arguments;
        // Text the message must contain. Where two flags conflict, it settles which of them is
        // blamed: "--autoplay 3 --frames 100" must name --frames.
        std::string mentioned;
    };
    // The numeric rows stand just past a limit or use a form that a lenient number reader would
    // take. 1000000001 is one above the largest frame count and 18446744073709551616 is 2^64, one
    // above the largest seed; "+5", " 5", "1e3" and "0x10" are refused although some standard
    // conversions accept them. The headless run with the "os" pointer appears in both orders, so
    // the check cannot depend on which flag is read first.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--frames", "abc"}, "--frames"},
        {{"--frames", "-5"}, "--frames"},
        {{"--frames"}, "--frames"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "x1"}, "--seed"},
        {{"--window", "720"}, "--window"},
        {{"--window", "0x1280"}, "--window"},
        {{"--window", "-720x1280"}, "--window"},
        {{"--window", "720x1280x3"}, "--window"},
        {{"--window"}, "--window"},
        {{"--screenshot"}, "--screenshot"},
        {{"--scene"}, "--scene"},
        {{"--scene", ""}, "--scene"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--assets", ""}, "--assets"},
        {{"--frames", "99999999999999999999999"}, "--frames"},
        {{"--frames", "1000000001"}, "--frames"},
        {{"--frames", "1e3"}, "--frames"},
        {{"--frames", "+5"}, "--frames"},
        {{"--frames", " 5"}, "--frames"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--seed", "0x10"}, "--seed"},
        {{"--autoplay", "1000001"}, "--autoplay"},
        {{"--autoplay", "-1"}, "--autoplay"},
        {{"--autoplay", "3", "--skill", "great"}, "--skill"},
        // The bot's skill means nothing without the bot; the bot decides when the run ends.
        {{"--skill", "poor"}, "--skill"},
        {{"--autoplay", "3", "--frames", "100"}, "--frames"},
        {{"--autoplay", "3", "--bot-pointer", "mouse"}, "--bot-pointer"},
        {{"--bot-pointer", "os"}, "--bot-pointer"},
        // The real pointer presses in the window; headless there is none.
        {{"--headless", "--autoplay", "3", "--bot-pointer", "os"}, "--bot-pointer"},
        {{"--bot-pointer", "os", "--autoplay", "3", "--headless"}, "--bot-pointer"},
        // Headless always runs the simulated clock; asking for it there is a mistake.
        {{"--headless", "--simulated-clock"}, "--simulated-clock"},
    };
    for (const Case& c : cases)
    {
        // The label shows at most two arguments, so the three rows beginning "--autoplay 3" share
        // one. The guard keeps a row with a single argument from reading past its end.
        SCOPED_TRACE(c.arguments.front() + (c.arguments.size() > 1 ? " " + c.arguments[1] : ""));
        const app::ParseResult result = app::ParseCommandLine(c.arguments);
        // A wrong code ends the whole test, so the rows after it are not tried in that run.
        ASSERT_EQ(result.exitCode, app::EXIT_USAGE);
        EXPECT_NE(result.message.find(c.mentioned), std::string::npos) << result.message;
        EXPECT_NE(result.message.find("--help"), std::string::npos);
        // One short line and the hint, however long the bad value.
        EXPECT_LT(result.message.find('\n'), 120u) << result.message;
    }
}

TEST(CommandLine, NumbersUpToTheirLimitsAreRead)
{
    // Both limits are inclusive. The seed is 2^64 - 1, which fits only an unsigned 64-bit value,
    // so reading it through a signed type would fail here.
    const app::ParseResult largest = app::ParseCommandLine(
        {"--frames", std::to_string(app::MAX_FRAMES), "--seed", "18446744073709551615"});
    ASSERT_FALSE(largest.exitCode.has_value()) << largest.message;
    EXPECT_EQ(largest.options.frames, static_cast<long long>(app::MAX_FRAMES));
    EXPECT_EQ(largest.options.seed, 18446744073709551615u);

    // Zero has to arrive as a given value. Code that treated 0 as "not set" would leave these
    // optionals empty.
    const app::ParseResult zero = app::ParseCommandLine({"--frames", "0", "--seed", "0"});
    ASSERT_FALSE(zero.exitCode.has_value()) << zero.message;
    EXPECT_EQ(zero.options.frames, 0);
    EXPECT_EQ(zero.options.seed, 0u);
}

TEST(CommandLine, ABadValueIsQuotedCutShort)
{
    // 200 nines are both out of range and too long to repeat in full, so one input exercises the
    // refusal and the shortening.
    const std::string value(200, '9');
    const app::ParseResult result = app::ParseCommandLine({"--frames", value});
    ASSERT_EQ(result.exitCode, app::EXIT_USAGE);
    EXPECT_EQ(result.message.substr(0, result.message.find('\n')),
              "macaron-shop: --frames: expected a whole number from 0 to 1000000000, not '" +
                  value.substr(0, 24) + "...'");
}

}  // namespace
