// Log channel: fan-out to the registered sinks.
#include "engine/core/log.h"

#include <algorithm>

namespace engine
{

// Sends each line to the sinks in the order they were added, holding one mutex that also guards
// the sink list and the debug flag. A sink must not call Log from its Write, because that mutex is
// not recursive.
Log::State& Log::GetState()
{
    // Built on first use, so static initialisers in other files can already log.
    static State state;
    return state;
}

void Log::Debug(std::string_view _text) { Write(LogLevel::DEBUG, _text); }

void Log::Error(std::string_view _text) { Write(LogLevel::ERROR, _text); }

void Log::Write(LogLevel _level, std::string_view _text)
{
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    if (_level == LogLevel::DEBUG && !state.debugEnabled)
    {
        return;
    }
    for (const auto& sink : state.sinks)
    {
        sink->Write(_level, _text);
    }
}

void Log::AddSink(std::shared_ptr<LogSink> _sink)
{
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.sinks.push_back(std::move(_sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& _sink)
{
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    // Compares pointers and drops each match, so a sink added twice is gone after one call.
    state.sinks.erase(std::remove(state.sinks.begin(), state.sinks.end(), _sink), state.sinks.end());
}

void Log::RemoveAllSinks()
{
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.sinks.clear();
}

void Log::SetDebugEnabled(bool _enabled)
{
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.debugEnabled = _enabled;
}

bool Log::IsDebugEnabled()
{
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.debugEnabled;
}

}  // namespace engine
