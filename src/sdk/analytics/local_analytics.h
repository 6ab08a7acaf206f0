// LocalAnalytics: the analytics SDK of the desktop build. Events are appended to analytics.ndjson in the
// data directory (format in analytics_log.h), one line per event, each written with a single write
// straight to the file (no buffering in the process), so a crash loses at most the line being written.
// The file is created owner-only (0600). A line left cut short by a crash is ended before the next one.
// When the file cannot be opened, that is reported once as an error and events are dropped from then on.
//
// Sessions: a session id (a UUID) starts with the first event and is renewed when an event comes more
// than the session timeout (30 minutes unless set) of game time after the previous one. Game time and
// the wall clock (read only for the timestamps) come from injected functions, so tests fix both.
//
// Threads: CheckAndFixDependencies really runs on a std::thread (joined before the next check and in
// the destructor). It checks that the data directory exists and is writable, then runs the continuation
// on that thread. The state shared with the frame-loop thread is atomics only: the check's result and
// done flag (set after the continuation returns, with release order, so a main thread that sees "done"
// also sees what the continuation did), the collection switch and the session timeout. Everything else
// is touched by the frame-loop thread alone.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/random.h"
#include "sdk/analytics/analytics_sdk.h"

namespace engine
{
class World;
}

namespace sdk
{

class LocalAnalytics : public AnalyticsSdk
{
public:
    static constexpr std::chrono::seconds DEFAULT_SESSION_TIMEOUT{30 * 60};

    struct Clocks
    {
        // Seconds of game time, for session expiry.
        std::function<double()> gameSeconds;
        // For the timestamps only.
        std::function<std::chrono::system_clock::time_point()> wallClock;
    };

    LocalAnalytics(std::filesystem::path _dataDirectory, Clocks _clocks);
    // The world's game time and the system clock; the world must outlive this object.
    LocalAnalytics(std::filesystem::path _dataDirectory, engine::World& _world);
    ~LocalAnalytics() override;

    void CheckAndFixDependencies(DependencyContinuation _continuation) override;
    void SetAnalyticsCollectionEnabled(bool _enabled) override;
    void SetSessionTimeoutDuration(std::chrono::seconds _timeout) override;
    void SetUserId(std::string _userId) override { m_UserId = std::move(_userId); }
    void LogEvent(std::string_view _name) override;
    void LogEvent(std::string_view _name, std::string_view _parameterName, AnalyticsValue _value) override;
    void LogEvent(std::string_view _name, const std::vector<AnalyticsParameter>& _parameters) override;

    // The frame-loop view of the check: done once its continuation has returned.
    bool IsDependencyCheckDone() const { return m_CheckDone.load(std::memory_order_acquire); }
    // Meaningful once done.
    DependencyStatus DependencyCheckResult() const { return m_CheckResult.load(std::memory_order_acquire); }
    // Blocks until a running check has finished (start-up, shut-down and tests).
    void WaitForDependencyCheck();
    // Later checks report this instead of looking at the directory; for trying the failure paths.
    void ForceDependencyStatus(std::optional<DependencyStatus> _status) { m_ForcedStatus = _status; }

    bool IsCollectionEnabled() const { return m_CollectionEnabled.load(std::memory_order_relaxed); }
    std::chrono::seconds SessionTimeout() const
    {
        return std::chrono::seconds(m_SessionTimeoutSeconds.load(std::memory_order_relaxed));
    }
    const std::string& UserId() const { return m_UserId; }
    // Empty before the first event.
    const std::string& SessionId() const { return m_SessionId; }
    const std::filesystem::path& LogPath() const { return m_LogPath; }

private:
    void Append(std::string_view _name, const std::vector<AnalyticsParameter>& _parameters);
    void UpdateSession();
    bool OpenLog();
    void WriteLine(const std::string& _line);

    std::filesystem::path m_DataDirectory;
    std::filesystem::path m_LogPath;
    Clocks m_Clocks;
    engine::Random m_Random;
    std::string m_UserId;
    std::string m_SessionId;
    double m_LastEventTime = 0.0;
    int m_File = -1;
    bool m_OpenFailed = false;
    bool m_WriteErrorReported = false;
    bool m_EndCutLine = false;
    std::optional<DependencyStatus> m_ForcedStatus;

    std::atomic<bool> m_CollectionEnabled{true};
    std::atomic<std::int64_t> m_SessionTimeoutSeconds{DEFAULT_SESSION_TIMEOUT.count()};
    std::atomic<bool> m_CheckDone{false};
    std::atomic<DependencyStatus> m_CheckResult{DependencyStatus::UNAVAILABLE_OTHER};
    std::thread m_CheckThread;
};

}  // namespace sdk
