// A fresh, empty directory for one store or settings test, removed with its contents afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

namespace enginetest
{

// Constructing one of these makes a uniquely named directory under the system's temporary folder,
// and destroying it deletes the whole tree, so the files a test puts there live as long as the
// object does. WriteFile and ReadFile move whole files as raw bytes, with no line-ending
// conversion, at any path given, such as one below Path().
class StoreTempDirectory
{
public:
    StoreTempDirectory()
    {
        // mkdtemp overwrites the six X's in place, so it needs a writable string; the finished
        // name is read back from the same string.
        std::string pattern = (std::filesystem::temp_directory_path() / "macaron-store-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
        {
            throw std::runtime_error("cannot create a temporary directory");
        }
        m_Path = pattern;
    }
    ~StoreTempDirectory()
    {
        // Tests make some folders read-only; give them back so they can be removed.
        std::error_code error;
        // The root comes first: without its permissions the iterator below could not list it.
        std::filesystem::permissions(m_Path, std::filesystem::perms::owner_all, error);
        // Permissions are added in the body before increment descends into a folder, so a locked
        // folder is opened up in time. The error_code forms keep the destructor from throwing.
        for (auto it = std::filesystem::recursive_directory_iterator(m_Path, error);
             it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
        }
        std::filesystem::remove_all(m_Path, error);
    }
    StoreTempDirectory(const StoreTempDirectory&) = delete;
    StoreTempDirectory& operator=(const StoreTempDirectory&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

inline void WriteFile(const std::filesystem::path& _path, const std::string& _contents)
{
    std::ofstream stream(_path, std::ios::binary | std::ios::trunc);
    stream << _contents;
    // Flushing here brings a failed open or a full disk to light; the stream's destructor would
    // swallow it.
    if (!stream.flush())
    {
        throw std::runtime_error("cannot write " + _path.string());
    }
}

inline std::string ReadFile(const std::filesystem::path& _path)
{
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::ifstream stream(_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

}  // namespace enginetest
