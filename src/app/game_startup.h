// GameStartup: what the program does before the first scene. First everything is read and checked
// (settings, the authored data, the scenes, then the window or offscreen context the caller opens)
// without writing a byte; only then are the data directory, the store and the stand-in SDKs set up.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "command_line.h"
#include "game/progress/authored_data.h"
#include "game_settings.h"

namespace engine
{
class PreferenceStore;
class World;
}  // namespace engine

namespace app
{

class GameStartup
{
public:
    // Reads settings and the data files. 0 when they are sound; otherwise the exit code (EXIT_USAGE
    // when a --set override is at fault) with _error set to one line naming the file and field.
    int Load(const AppOptions& _options, const std::filesystem::path& _dataDir, std::string& _error);
    // Registers every scene on the world; writes nothing.
    void RegisterScenes(engine::World& _world) const;
    // Creates the data directory and opens the store in it; false with _error naming the path.
    bool OpenStore(std::string& _error);
    // Sets up the stand-in SDKs on the world and installs the store (after OpenStore).
    void Install(engine::World& _world);
    // Releases what Install handed to the game's single instances (before the world goes).
    void Uninstall();

    // The scene to start in: the command line's, or the logo scene.
    std::string StartScene() const;

    const GameSettings& Settings() const { return m_Settings; }
    const std::filesystem::path& AssetsDir() const { return m_AssetsDir; }
    const std::filesystem::path& DataDir() const { return m_DataDir; }

private:
    AppOptions m_Options;
    std::filesystem::path m_DataDir;
    std::filesystem::path m_AssetsDir;
    GameSettings m_Settings;
    game::AuthoredData m_AuthoredData;
    std::shared_ptr<engine::PreferenceStore> m_Store;
};

}  // namespace app
