// macaron-shop: parses the command line, sets up logging, then runs the game in a window, or headless on
// a simulated clock (rendering offscreen only when a screenshot is asked for).
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "autoplay_bot.h"
#include "autoplay_stations.h"
#include "command_line.h"
#include "content/demo_scene.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/log_sinks.h"
#include "engine/core/world.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/window.h"
#include "engine/platform/window_frame_pacer.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/font_service.h"
#include "frame_timing.h"
#include "game/foundation/string_define.h"
#include "game/input/world_input_driver.h"
#include "game_startup.h"
#include "os_pointer.h"
#include "render_backend.h"
#include "screenshot.h"
#include "station_timing.h"

namespace
{

std::atomic<bool> g_StopRequested{false};

void OnStopSignal(int)
{
    g_StopRequested = true;
}

constexpr const char* WINDOW_TITLE = "Macaron Shop";
constexpr const char* LOG_FILE_NAME = "macaron-shop.log";
constexpr const char* NO_DISPLAY_LINE =
    "macaron-shop: no display found (is DISPLAY set?); run with --headless to play without a window";

void CatchStopSignals()
{
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

// Registers the scenes, gives the world the font and checks the start scene is one of them; false
// (after saying why) when it is not. Nothing is written before this passes.
bool PrepareWorld(engine::World& _world, const app::GameStartup& _startup,
                  const std::shared_ptr<const engine::GlyphMetrics>& _font, std::string& _startScene)
{
    engine::FontService::For(_world).SetDefaultFont(_font);
    _startup.RegisterScenes(_world);
    _startScene = _startup.StartScene();
    if (!_world.HasScene(_startScene))
    {
        std::fprintf(stderr, "macaron-shop: there is no scene called '%s' (try --scene %s or --scene %s)\n",
                     _startScene.c_str(), game::StringDefine::SCENE_NAME_LOGO,
                     std::string(content::DemoScene::NAME).c_str());
        return false;
    }
    return true;
}

// Creates the data folder, the store and the log file, then hands the store and the SDKs to the game.
// Only called once everything that can refuse the launch has been checked.
bool OpenData(engine::World& _world, app::GameStartup& _startup)
{
    std::string error;
    if (!_startup.OpenStore(error))
    {
        std::fprintf(stderr, "macaron-shop: %s\n", error.c_str());
        return false;
    }
    engine::Log::AddSink(std::make_shared<engine::FileLogSink>(_startup.DataDir() / LOG_FILE_NAME));
    _startup.Install(_world);
    return true;
}

bool WriteScreenshot(engine::Renderer& _renderer, int _width, int _height, const std::string& _path)
{
    std::string error;
    if (!app::Screenshot::Capture(_renderer, _width, _height, _path, error))
    {
        std::fprintf(stderr, "macaron-shop: cannot write the screenshot %s: %s\n", _path.c_str(),
                     error.c_str());
        return false;
    }
    engine::Log::Debug("macaron-shop: wrote screenshot " + _path);
    return true;
}

// With the timing figures: how much the last frame drew, so runs of different scenes can be compared.
void PrintDrawStats(engine::Renderer& _renderer)
{
    if (const auto* gl = dynamic_cast<const engine::GlRenderer*>(&_renderer))
    {
        const engine::RenderStats& stats = gl->Stats();
        std::fprintf(stderr, "last frame drew %d triangles in %d draw calls\n", stats.triangles,
                     stats.drawCalls);
    }
}

// With --report-timing and --autoplay the frames are also split by the station each one showed; made
// once, before the first frame, so recording allocates nothing.
std::unique_ptr<app::StationTiming> MakeStationTiming(const app::AppOptions& _options)
{
    return _options.reportTiming && _options.autoplay ? std::make_unique<app::StationTiming>() : nullptr;
}

void FramePresented(app::FrameTiming& _timing, app::StationTiming* _stations,
                    app::FrameTiming::Clock::duration _work)
{
    _timing.FramePresented(_work);
    if (_stations != nullptr)
    {
        _stations->FramePresented(app::StationTiming::CurrentStation(),
                                  std::chrono::duration_cast<std::chrono::nanoseconds>(_work));
    }
}

void PrintTiming(const app::FrameTiming& _timing, const app::StationTiming* _stations,
                 engine::Renderer& _renderer)
{
    _timing.Print(stderr);
    PrintDrawStats(_renderer);
    if (_stations != nullptr)
    {
        _stations->Print(stderr);
    }
}

bool FramesDone(const app::AppOptions& _options, long long _frames)
{
    return g_StopRequested || (_options.frames && _frames >= *_options.frames);
}

// Lets the bot play _options.autoplay more plays through _pointer, one line per play on standard output;
// 0 when it did, 1 when the game got stuck or the run was stopped.
int RunAutoplay(engine::World& _world, const app::AppOptions& _options, game::InputDriver& _pointer,
                const std::function<bool()>& _stopped)
{
    app::AutoplayBot bot(_world, _pointer, app::ParseBotSkill(_options.skill).value_or(app::BOT_SKILL::GOOD),
                         _options.seed.value_or(0));
    app::AutoplayStations::Register(bot);
    bot.SetStopCheck(_stopped);
    const bool played = bot.Play(*_options.autoplay,
                                 [](const std::string& _line)
                                 {
                                     std::printf("%s\n", _line.c_str());
                                     std::fflush(stdout);
                                 });
    if (!played)
    {
        std::fprintf(stderr, "macaron-shop: autoplay: %s\n", bot.Error().c_str());
        return 1;
    }
    return 0;
}

// The bot through the game's own input path, a frame at a time.
int RunAutoplayInGame(engine::World& _world, const app::AppOptions& _options,
                      const std::function<bool()>& _runFrame, const std::function<bool()>& _stopped)
{
    game::WorldInputDriver driver(_world);
    driver.SetFrameRunner([&] { _runFrame(); });
    return RunAutoplay(_world, _options, driver, _stopped);
}

int RunWindow(const app::AppOptions& _options, app::GameStartup& _startup,
              const std::shared_ptr<const engine::GlyphMetrics>& _font)
{
    engine::Window::Settings settings;
    settings.title = WINDOW_TITLE;
    settings.size = _options.window.value_or(engine::Window::DEFAULT_SIZE);
    settings.fullscreen = _options.fullscreen;

    // The wall clock, unless asked for the simulated one: then each frame is 1/60 s of game time, as
    // headless, and frames follow each other as fast as they are drawn.
    std::unique_ptr<engine::Clock> ownedClock;
    engine::SteadyClock* wallClock = nullptr;
    if (_options.simulatedClock)
    {
        ownedClock = std::make_unique<engine::ManualClock>();
    }
    else
    {
        auto steady = std::make_unique<engine::SteadyClock>();
        wallClock = steady.get();
        ownedClock = std::move(steady);
    }
    engine::World world(std::move(ownedClock));
    std::string startScene;
    if (!PrepareWorld(world, _startup, _font, startScene))
    {
        return app::EXIT_USAGE;
    }

    engine::Window::OpenFailure failure = engine::Window::OpenFailure::NONE;
    std::string reason;
    std::unique_ptr<engine::Window> window = engine::Window::Open(settings, failure, reason);
    if (!window)
    {
        if (failure == engine::Window::OpenFailure::NO_DISPLAY)
        {
            std::fprintf(stderr, "%s\n", NO_DISPLAY_LINE);
            engine::Log::Debug("macaron-shop: " + reason);
        }
        else
        {
            std::fprintf(stderr, "macaron-shop: %s; run with --headless to play without a window\n",
                         reason.c_str());
        }
        return 1;
    }
    std::string error;
    std::unique_ptr<engine::Renderer> renderer = app::RenderBackend::CreateRenderer(error);
    if (!renderer)
    {
        std::fprintf(stderr, "macaron-shop: cannot start the renderer: %s\n", error.c_str());
        return 1;
    }
    if (!OpenData(world, _startup))
    {
        return 1;
    }
    engine::Log::Debug(std::string("macaron-shop: window on the ") + window->VideoDriver() +
                       " video driver, " + (window->VsyncClaimed() ? "vsync on" : "no vsync"));

    window->SyncScreen(world);
    world.LoadSceneImmediately(startScene);
    CatchStopSignals();

    engine::WindowFramePacer pacer(window->VsyncClaimed());
    app::FrameTiming timing;
    const std::unique_ptr<app::StationTiming> stations = MakeStationTiming(_options);
    // Start-up is not game time: the first frame should be an ordinary one.
    if (wallClock != nullptr)
    {
        wallClock->FrameDelta();
    }
    long long frames = 0;
    bool quit = false;
    // Events read between frames (by the bot's real pointer) that the next frame still has to act on.
    engine::Window::Events pending;
    auto readEvents = [&]
    {
        const engine::Window::Events events = window->PollEvents(world);
        pending.quitRequested = pending.quitRequested || events.quitRequested;
        pending.screenshotRequested = pending.screenshotRequested || events.screenshotRequested;
    };
    // One frame of the window: events, the game, drawing, pacing. False once the window is closed.
    auto runFrame = [&]() -> bool
    {
        const auto frameStart = app::FrameTiming::Clock::now();
        engine::Window::Events events = window->PollEvents(world);
        events.quitRequested = events.quitRequested || pending.quitRequested;
        events.screenshotRequested = events.screenshotRequested || pending.screenshotRequested;
        pending = engine::Window::Events();
        if (events.quitRequested)
        {
            quit = true;
            return false;
        }
        world.Frame();
        renderer->RenderFrame(world, window->GameViewport(), window->DrawableWidth(),
                              window->DrawableHeight());
        if (events.screenshotRequested)
        {
            const std::time_t now = std::time(nullptr);
            std::tm local{};
            localtime_r(&now, &local);
            WriteScreenshot(*renderer, window->DrawableWidth(), window->DrawableHeight(),
                            (_startup.DataDir() / app::Screenshot::TimestampedFileName(local)).string());
        }
        window->Present();
        ++frames;
        if (_options.reportTiming)
        {
            renderer->FinishFrame();  // timed frames end when the GPU is done, as in bench/reference
        }
        const auto presented = app::FrameTiming::Clock::now();
        if (_options.reportTiming)
        {
            FramePresented(timing, stations.get(), presented - frameStart);
        }
        const double wait =
            wallClock == nullptr
                ? 0.0
                : pacer.FramePresented(std::chrono::duration<double>(presented.time_since_epoch()).count(),
                                       world.TargetFrameRate());
        if (wait > 0.0)
        {
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
        return true;
    };

    int code = 0;
    if (_options.autoplay)
    {
        // The bot plays at the window's real speed, so a person can watch it.
        if (_options.botPointer == "os")
        {
            app::OsPointer pointer(
                *window, [&] { runFrame(); }, readEvents);
            code = RunAutoplay(world, _options, pointer,
                               [&] { return quit || g_StopRequested || !pointer.Error().empty(); });
            engine::Log::Debug("macaron-shop: the bot pressed the real pointer " +
                               std::to_string(pointer.Presses()) + " times");
            if (!pointer.Error().empty())
            {
                std::fprintf(stderr, "macaron-shop: the real pointer: %s\n", pointer.Error().c_str());
            }
        }
        else
        {
            code = RunAutoplayInGame(world, _options, runFrame, [&] { return quit || g_StopRequested; });
        }
    }
    else
    {
        while (!FramesDone(_options, frames) && runFrame())
        {
        }
    }
    if (!_options.screenshot.empty())
    {
        // The shown frame is gone after the swap; drawing the same world again gives the same picture.
        renderer->RenderFrame(world, window->GameViewport(), window->DrawableWidth(),
                              window->DrawableHeight());
        if (!WriteScreenshot(*renderer, window->DrawableWidth(), window->DrawableHeight(),
                             _options.screenshot))
        {
            code = 1;
        }
    }
    if (_options.reportTiming)
    {
        PrintTiming(timing, stations.get(), *renderer);
    }
    engine::Log::Debug("macaron-shop: ran " + std::to_string(world.Time().frameCount) + " frames");
    // GL objects go before the context that holds them.
    renderer.reset();
    return code;
}

int RunHeadless(const app::AppOptions& _options, app::GameStartup& _startup,
                const std::shared_ptr<const engine::GlyphMetrics>& _font)
{
    engine::World world(std::make_unique<engine::ManualClock>());
    std::string startScene;
    if (!PrepareWorld(world, _startup, _font, startScene))
    {
        return app::EXIT_USAGE;
    }
    // The same game screen as the default window, so a screenshot matches what a player sees.
    const engine::WindowSize size = _options.window.value_or(engine::Window::DEFAULT_SIZE);
    world.GetScreen().SetSize(size.width, size.height);
    const int width = world.GetScreen().Width();
    const int height = world.GetScreen().Height();

    // Plain headless runs never load GL; only a screenshot needs pixels.
    std::unique_ptr<app::RenderBackend::Offscreen> offscreen;
    if (!_options.screenshot.empty())
    {
        std::string error;
        offscreen = app::RenderBackend::CreateOffscreen(width, height, error);
        if (!offscreen)
        {
            std::fprintf(stderr, "macaron-shop: cannot render offscreen for the screenshot: %s\n",
                         error.c_str());
            return 1;
        }
    }

    if (!OpenData(world, _startup))
    {
        return 1;
    }

    engine::NullRenderer nullRenderer;
    engine::Renderer& renderer = offscreen ? offscreen->GetRenderer() : nullRenderer;

    world.LoadSceneImmediately(startScene);
    CatchStopSignals();
    app::FrameTiming timing;
    const std::unique_ptr<app::StationTiming> stations = MakeStationTiming(_options);
    const engine::Viewport viewport{0, 0, width, height};
    long long frames = 0;
    auto runFrame = [&]() -> bool
    {
        const auto frameStart = app::FrameTiming::Clock::now();
        world.Frame();
        renderer.RenderFrame(world, viewport, width, height);
        // Offscreen there is no swap to pace the driver: without this it queues frame after frame and
        // memory grows by hundreds of MiB. Timed frames end here too, as in bench/reference.
        renderer.FinishFrame();
        ++frames;
        if (_options.reportTiming)
        {
            FramePresented(timing, stations.get(), app::FrameTiming::Clock::now() - frameStart);
        }
        return true;
    };

    int code = 0;
    if (_options.autoplay)
    {
        code = RunAutoplayInGame(world, _options, runFrame, [] { return g_StopRequested.load(); });
    }
    else
    {
        while (!FramesDone(_options, frames))
        {
            runFrame();
        }
    }
    if (offscreen)
    {
        if (frames == 0)
        {
            renderer.RenderFrame(world, viewport, width, height);
        }
        if (!WriteScreenshot(renderer, width, height, _options.screenshot))
        {
            code = 1;
        }
    }
    if (_options.reportTiming)
    {
        PrintTiming(timing, stations.get(), renderer);
    }
    engine::Log::Debug("macaron-shop: ran " + std::to_string(world.Time().frameCount) + " frames");
    return code;
}

int Run(const app::AppOptions& _options)
{
    const std::filesystem::path dataDir =
        engine::DataDirectory::Resolve(_options.dataDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));

    // Settings and data files are checked before anything is written, so a bad file changes nothing.
    app::GameStartup startup;
    std::string error;
    if (const int code = startup.Load(_options, dataDir, error); code != 0)
    {
        std::fprintf(stderr, "macaron-shop: %s\n", error.c_str());
        return code;
    }
    if (!_options.headless && _options.botPointer == "os" && !app::OsPointer::ToolAvailable(error))
    {
        std::fprintf(stderr, "macaron-shop: --bot-pointer os: %s\n", error.c_str());
        return 1;
    }
    // Text measures the same headless and in the window, so both need the font; a missing one stops here,
    // before anything is written.
    const std::shared_ptr<const engine::GlyphMetrics> font = app::RenderBackend::LoadDefaultFont(error);
    if (!font)
    {
        std::fprintf(stderr, "macaron-shop: %s\n", error.c_str());
        return 1;
    }

    // The log file joins once the data folder exists (see OpenData).
    engine::Log::AddSink(std::make_shared<engine::ConsoleLogSink>(
        _options.verbose ? engine::LogLevel::DEBUG : engine::LogLevel::ERROR));

    const int code =
        _options.headless ? RunHeadless(_options, startup, font) : RunWindow(_options, startup, font);
    startup.Uninstall();
    return code;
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
