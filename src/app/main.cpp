// macaron-shop: parses the command line, sets up logging and runs the frame loop.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "command_line.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/log_sinks.h"
#include "engine/core/world.h"
#include "engine/platform/data_directory.h"

namespace
{

std::atomic<bool> g_StopRequested{false};

void OnStopSignal(int) { g_StopRequested = true; }

// Stands in until the game's scenes are registered: a scene with nothing in it.
constexpr const char* EMPTY_SCENE = "Empty";

int Run(const app::AppOptions& _options)
{
    const std::filesystem::path dataDir =
        engine::DataDirectory::Resolve(_options.dataDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    engine::DataDirectory::Ensure(dataDir);

    engine::Log::AddSink(std::make_shared<engine::ConsoleLogSink>(_options.verbose ? engine::LogLevel::DEBUG
                                                                                   : engine::LogLevel::ERROR));
    engine::Log::AddSink(std::make_shared<engine::FileLogSink>(dataDir / "macaron-shop.log"));

    if (!_options.headless)
    {
        std::fprintf(stderr, "macaron-shop: this build has no window yet; run it with --headless\n");
        return 1;
    }

    engine::World world(std::make_unique<engine::ManualClock>());
    if (_options.seed)
    {
        world.GetRandom().Seed(*_options.seed);
    }
    world.RegisterScene(EMPTY_SCENE, [](engine::Scene&) {});
    world.LoadSceneImmediately(EMPTY_SCENE);

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    for (long long frame = 0; !g_StopRequested; ++frame)
    {
        if (_options.frames && frame >= *_options.frames)
        {
            break;
        }
        world.Frame();
    }
    engine::Log::Debug("macaron-shop: ran " + std::to_string(world.Time().frameCount) + " frames");
    return 0;
}

}  // namespace

int main(int _argc, char** _argv)
{
    const std::vector<std::string> arguments(_argv + 1, _argv + _argc);
    const app::ParseResult parsed = app::ParseCommandLine(arguments);
    if (parsed.exitCode)
    {
        std::fputs(parsed.message.c_str(), *parsed.exitCode == 0 ? stdout : stderr);
        std::fputc('\n', *parsed.exitCode == 0 ? stdout : stderr);
        return *parsed.exitCode;
    }
    try
    {
        const int code = Run(parsed.options);
        engine::Log::RemoveAllSinks();
        return code;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "macaron-shop: %s\n", error.what());
        engine::Log::RemoveAllSinks();
        return 1;
    }
}
