// The stock log sinks: console, file, and a capturing sink for tests.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace engine
{

// Writes to standard error, so standard output stays free for the program's own output.
class ConsoleLogSink : public LogSink
{
public:
    explicit ConsoleLogSink(LogLevel _minimumLevel = LogLevel::DEBUG);
    void Write(LogLevel _level, std::string_view _text) override;

private:
    LogLevel m_MinimumLevel;
};

// Appends to a file, flushing every line so a crash leaves the log complete. The file is owner-only
// (0600): created so, and an existing one made so.
class FileLogSink : public LogSink
{
public:
    // Throws std::runtime_error naming the path when the file cannot be opened.
    explicit FileLogSink(const std::filesystem::path& _path);
    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;

    void Write(LogLevel _level, std::string_view _text) override;

private:
    std::FILE* m_File = nullptr;
};

struct LogEntry
{
    LogLevel level;
    std::string text;
};

// Keeps every line in memory so tests can assert exact log lines.
class CapturingLogSink : public LogSink
{
public:
    void Write(LogLevel _level, std::string_view _text) override;

    const std::vector<LogEntry>& Entries() const { return m_Entries; }
    std::vector<std::string> Lines(LogLevel _level) const;
    bool Contains(std::string_view _text) const;
    bool ContainsPrefix(std::string_view _prefix) const;
    void Clear() { m_Entries.clear(); }

private:
    std::vector<LogEntry> m_Entries;
};

// Installs a capturing sink for the lifetime of the scope.
class ScopedLogCapture
{
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    CapturingLogSink& Sink() { return *m_Sink; }
    const CapturingLogSink* operator->() const { return m_Sink.get(); }

private:
    std::shared_ptr<CapturingLogSink> m_Sink;
};

}  // namespace engine
