// Data directory resolution.
#include "engine/platform/data_directory.h"

#include <stdexcept>
#include <system_error>

namespace engine
{

namespace fs = std::filesystem;

// Decides from its arguments alone, first match wins, and leaves the disk untouched; creating the
// directory is Ensure's part.
fs::path DataDirectory::Resolve(const std::string& _override, const char* _xdgDataHome, const char* _home)
{
    // An override is taken as given, even when it is relative.
    if (!_override.empty())
    {
        return fs::path(_override);
    }
    // A relative XDG_DATA_HOME is invalid by the XDG rules and must be ignored.
    if (_xdgDataHome != nullptr && _xdgDataHome[0] == '/')
    {
        return fs::path(_xdgDataHome) / "macaron-shop";
    }
    // An empty HOME counts as unset, since it would otherwise give a path relative to the working
    // directory.
    if (_home != nullptr && _home[0] != '\0')
    {
        return fs::path(_home) / ".local" / "share" / "macaron-shop";
    }
    throw std::runtime_error("cannot find a place for saves: HOME is not set; pass --data-dir DIR");
}

void DataDirectory::Ensure(const fs::path& _directory)
{
    std::error_code error;
    // If the check itself fails, exists returns false and create_directories below gets to report
    // the problem.
    if (fs::exists(_directory, error))
    {
        if (!fs::is_directory(_directory, error))
        {
            throw std::runtime_error("the data directory " + _directory.string() + " exists but is not a directory");
        }
        return;
    }
    fs::create_directories(_directory, error);
    if (error)
    {
        throw std::runtime_error("cannot create the data directory " + _directory.string() + ": " + error.message());
    }
    // Reached only for a directory that was missing. Parents created along the way keep their
    // default mode.
    fs::permissions(_directory, fs::perms::owner_all, fs::perm_options::replace, error);
    if (error)
    {
        throw std::runtime_error("cannot restrict the data directory " + _directory.string() + ": " +
                                 error.message());
    }
}

}  // namespace engine
