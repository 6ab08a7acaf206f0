// The stock log sinks.
#include "engine/core/log_sinks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace engine
{

namespace
{
// Any level other than ERROR prints as "debug".
const char* LevelName(LogLevel _level) { return _level == LogLevel::ERROR ? "error" : "debug"; }
}  // namespace

ConsoleLogSink::ConsoleLogSink(LogLevel _minimumLevel) : m_MinimumLevel(_minimumLevel) {}

void ConsoleLogSink::Write(LogLevel _level, std::string_view _text)
{
    // The filter compares the numeric values of LogLevel, so it depends on the order in which that
    // enum lists its levels. A line exactly at the minimum still passes.
    if (static_cast<int>(_level) < static_cast<int>(m_MinimumLevel))
    {
        return;
    }
    // A string_view need not end in a null byte, so the length goes in as the precision, which
    // printf takes as an int.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(_level), static_cast<int>(_text.size()), _text.data());
}

FileLogSink::FileLogSink(const std::filesystem::path& _path)
{
    // Owner-only from the moment it exists, whatever the umask: the log sits beside the saves.
    const int file = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file < 0)
    {
        throw std::runtime_error("cannot open the log file " + _path.string() + ": " + std::strerror(errno));
    }
    // A log left by an older build may be readable by others.
    if (::fchmod(file, S_IRUSR | S_IWUSR) != 0)
    {
        // Saved before close, which may overwrite errno and so change the reason given in the
        // message.
        const int error = errno;
        ::close(file);
        throw std::runtime_error("cannot make the log file " + _path.string() + " owner-only: " +
                                 std::strerror(error));
    }
    // From here the stream owns the descriptor, and the fclose in the destructor closes both. If
    // fdopen fails the descriptor still belongs to this constructor, which has to close it itself,
    // because the destructor does not run for an object whose constructor threw.
    m_File = ::fdopen(file, "a");
    if (m_File == nullptr)
    {
        const int error = errno;
        ::close(file);
        throw std::runtime_error("cannot open the log file " + _path.string() + ": " + std::strerror(error));
    }
}

FileLogSink::~FileLogSink()
{
    if (m_File != nullptr)
    {
        std::fclose(m_File);
    }
}

void FileLogSink::Write(LogLevel _level, std::string_view _text)
{
    std::fprintf(m_File, "[%s] %.*s\n", LevelName(_level), static_cast<int>(_text.size()), _text.data());
    // Hands the buffered line to the kernel, where it outlives the process.
    std::fflush(m_File);
}

void CapturingLogSink::Write(LogLevel _level, std::string_view _text)
{
    // Copies the text, because the view may point into a string that is gone once the caller
    // returns.
    m_Entries.push_back(LogEntry{_level, std::string(_text)});
}

std::vector<std::string> CapturingLogSink::Lines(LogLevel _level) const
{
    std::vector<std::string> lines;
    for (const auto& entry : m_Entries)
    {
        if (entry.level == _level)
        {
            lines.push_back(entry.text);
        }
    }
    return lines;
}

// Matches whole lines only: with "saved 3" captured, "saved" is not found here but is found by
// ContainsPrefix.
bool CapturingLogSink::Contains(std::string_view _text) const
{
    for (const auto& entry : m_Entries)
    {
        if (entry.text == _text)
        {
            return true;
        }
    }
    return false;
}

bool CapturingLogSink::ContainsPrefix(std::string_view _prefix) const
{
    for (const auto& entry : m_Entries)
    {
        // substr shortens its count to the text's length, so an entry shorter than the prefix
        // compares unequal instead of throwing. An empty prefix matches the first entry, and with
        // no entries the answer is still false.
        if (std::string_view(entry.text).substr(0, _prefix.size()) == _prefix)
        {
            return true;
        }
    }
    return false;
}

// The scope keeps its own share of the sink, so Sink() stays valid until the scope ends, and the
// destructor passes the same pointer to RemoveSink.
ScopedLogCapture::ScopedLogCapture() : m_Sink(std::make_shared<CapturingLogSink>()) { Log::AddSink(m_Sink); }

ScopedLogCapture::~ScopedLogCapture() { Log::RemoveSink(m_Sink); }

}  // namespace engine
