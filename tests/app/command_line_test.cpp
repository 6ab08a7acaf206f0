// Command-line parsing: good flags land in the options, bad ones exit with the usage code.
#include <gtest/gtest.h>

#include "command_line.h"

namespace
{

TEST(CommandLine, ReadsEveryFlag)
{
    const app::ParseResult result = app::ParseCommandLine(
        {"--headless", "--frames", "600", "--seed", "42", "--data-dir", "/tmp/x", "--verbose"});
    ASSERT_FALSE(result.exitCode.has_value()) << result.message;
    EXPECT_TRUE(result.options.headless);
    EXPECT_EQ(result.options.frames, 600);
    EXPECT_EQ(result.options.seed, 42u);
    EXPECT_EQ(result.options.dataDir, "/tmp/x");
    EXPECT_TRUE(result.options.verbose);
}

TEST(CommandLine, ReadsTheWindowAndScreenshotFlags)
{
    const app::ParseResult result =
        app::ParseCommandLine({"--window", "540x960", "--fullscreen", "--screenshot", "out.png", "--scene",
                               "demo", "--report-timing"});
    ASSERT_FALSE(result.exitCode.has_value()) << result.message;
    EXPECT_EQ(result.options.window, (engine::WindowSize{540, 960}));
    EXPECT_TRUE(result.options.fullscreen);
    EXPECT_EQ(result.options.screenshot, "out.png");
    EXPECT_EQ(result.options.scene, "demo");
    EXPECT_TRUE(result.options.reportTiming);
}

TEST(CommandLine, ReadsTheAssetsFolderAndRepeatedSettingOverridesInOrder)
{
    const app::ParseResult result = app::ParseCommandLine(
        {"--assets", "/tmp/assets", "--set", "ads.fillRate=0.5", "--set", "startupTimeoutSeconds=2"});
    ASSERT_FALSE(result.exitCode.has_value()) << result.message;
    EXPECT_EQ(result.options.assetsDir, "/tmp/assets");
    EXPECT_EQ(result.options.settingOverrides,
              (std::vector<std::string>{"ads.fillRate=0.5", "startupTimeoutSeconds=2"}));
}

TEST(CommandLine, AbsentOptionsStayUnset)
{
    const app::ParseResult result = app::ParseCommandLine({});
    ASSERT_FALSE(result.exitCode.has_value());
    EXPECT_FALSE(result.options.headless);
    EXPECT_FALSE(result.options.frames.has_value());
    EXPECT_FALSE(result.options.seed.has_value());
    EXPECT_FALSE(result.options.window.has_value());
    EXPECT_FALSE(result.options.fullscreen);
    EXPECT_TRUE(result.options.screenshot.empty());
    EXPECT_TRUE(result.options.scene.empty());
    EXPECT_FALSE(result.options.reportTiming);
    EXPECT_TRUE(result.options.assetsDir.empty());
    EXPECT_TRUE(result.options.settingOverrides.empty());
}

TEST(CommandLine, HelpListsEveryFlagAndExitsZero)
{
    const app::ParseResult result = app::ParseCommandLine({"--help"});
    ASSERT_EQ(result.exitCode, 0);
    for (const char* flag : {"--headless", "--frames", "--seed", "--data-dir", "--verbose", "--window",
                             "--fullscreen", "--screenshot", "--scene", "--assets", "--set", "--report-timing", "--help"})
    {
        EXPECT_NE(result.message.find(flag), std::string::npos) << flag;
    }
}

TEST(CommandLine, BadInputExitsWithUsageCodeAndNamesTheProblem)
{
    struct Case
    {
        std::vector<std::string> arguments;
        std::string mentioned;
    };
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
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments.front() + (c.arguments.size() > 1 ? " " + c.arguments[1] : ""));
        const app::ParseResult result = app::ParseCommandLine(c.arguments);
        ASSERT_EQ(result.exitCode, app::EXIT_USAGE);
        EXPECT_NE(result.message.find(c.mentioned), std::string::npos) << result.message;
        EXPECT_NE(result.message.find("--help"), std::string::npos);
    }
}

}  // namespace
