// The engine's debug and error log: one process-wide channel with pluggable sinks.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class LogLevel
{
    DEBUG = 0,
    ERROR = 1,
};

// Where log lines go. Sinks may be called from another thread (the analytics
// dependency check reports its failure off the main thread), so Log serialises calls.
class LogSink
{
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel _level, std::string_view _text) = 0;
};

class Log
{
public:
    static void Debug(std::string_view _text);
    static void Error(std::string_view _text);
    static void Write(LogLevel _level, std::string_view _text);

    static void AddSink(std::shared_ptr<LogSink> _sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& _sink);
    static void RemoveAllSinks();

    // Debug output can be switched off as a whole; errors always go out.
    static void SetDebugEnabled(bool _enabled);
    static bool IsDebugEnabled();

private:
    struct State
    {
        std::mutex mutex;
        std::vector<std::shared_ptr<LogSink>> sinks;
        bool debugEnabled = true;
    };
    static State& GetState();
};

}  // namespace engine
