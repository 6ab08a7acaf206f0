// Where the game keeps its saves and logs: --data-dir, else $XDG_DATA_HOME/macaron-shop,
// else ~/.local/share/macaron-shop.
#pragma once

#include <filesystem>
#include <string>

namespace engine
{

class DataDirectory
{
public:
    // The directory to use; throws std::runtime_error when none can be worked out (no HOME).
    static std::filesystem::path Resolve(const std::string& _override, const char* _xdgDataHome, const char* _home);
    // Creates the directory (owner-only, 0700) when it is missing; an existing one keeps its mode.
    // Throws std::runtime_error naming the path when it cannot be created or is not a directory.
    static void Ensure(const std::filesystem::path& _directory);
};

}  // namespace engine
