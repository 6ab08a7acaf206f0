// LocalAnalytics: sessions, the append-only event file and the threaded dependency check.
#include "sdk/analytics/local_analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "sdk/analytics/analytics_log.h"

namespace sdk
{

namespace
{
// Appends analytics events as lines to one file in the data directory, and checks that directory
// on a separate thread. The LogEvent overloads all lead to Append, which renews the session, fills
// a record, opens the file on first use and writes the line. Session and file state have no lock,
// so events must come from one thread; the collection switch, the timeout and the check's outcome
// are atomics. After a failed open, later events are dropped.
DependencyStatus CheckDirectory(const std::filesystem::path& _directory)
{
    std::error_code error;
    // The error_code overload does not throw, so a failed query counts as missing, as does a plain
    // file at this path.
    if (!std::filesystem::is_directory(_directory, error))
    {
        return DependencyStatus::UNAVAILABLE_MISSING;
    }
    if (::access(_directory.c_str(), W_OK) != 0)
    {
        return DependencyStatus::UNAVAILABLE_PERMISSION;
    }
    return DependencyStatus::AVAILABLE;
}
}  // namespace

LocalAnalytics::LocalAnalytics(std::filesystem::path _dataDirectory, Clocks _clocks)
    : m_DataDirectory(std::move(_dataDirectory)),
      m_LogPath(m_DataDirectory / ANALYTICS_LOG_FILE_NAME),
      m_Clocks(std::move(_clocks))
{
    if (!m_Clocks.gameSeconds)
    {
        // With this fixed clock the gap between events is 0, so a timeout of zero or more never
        // starts a second session.
        m_Clocks.gameSeconds = [] { return 0.0; };
    }
    if (!m_Clocks.wallClock)
    {
        m_Clocks.wallClock = [] { return std::chrono::system_clock::now(); };
    }
}

LocalAnalytics::LocalAnalytics(std::filesystem::path _dataDirectory, engine::World& _world)
    : LocalAnalytics(std::move(_dataDirectory), Clocks{[&_world] { return _world.Time().timeAsDouble; },
                                                       [] { return std::chrono::system_clock::now(); }})
{
}

LocalAnalytics::~LocalAnalytics()
{
    // The thread uses this object's members, and destroying a joinable std::thread ends the
    // process, so the join comes first.
    WaitForDependencyCheck();
    if (m_File >= 0)
    {
        ::close(m_File);
    }
}

// ---- dependency check ------------------------------------------------------------------------

void LocalAnalytics::CheckAndFixDependencies(DependencyContinuation _continuation)
{
    // Assigning over a joinable std::thread would end the process. A second call therefore waits
    // for the first continuation to return, and a continuation must not call this itself, as its
    // thread would be joining itself.
    WaitForDependencyCheck();
    m_CheckDone.store(false, std::memory_order_release);
    // The thread gets its own copies; it shares only the atomics with this thread.
    m_CheckThread = std::thread(
        [this, directory = m_DataDirectory, forced = m_ForcedStatus, continuation = std::move(_continuation)]
        {
            // A forced status replaces the look at the directory but is delivered the same way.
            const DependencyStatus status = forced.has_value() ? *forced : CheckDirectory(directory);
            if (continuation)
            {
                // An exception leaving a thread's function ends the process, so it stops here and
                // the check still completes.
                try
                {
                    continuation(status);
                }
                catch (const std::exception& _error)
                {
                    engine::Log::Error(std::string("LocalAnalytics: the dependency continuation failed: ") +
                                       _error.what());
                }
                catch (...)
                {
                    engine::Log::Error("LocalAnalytics: the dependency continuation failed");
                }
            }
            // Result first, then the done flag: whoever reads true with acquire order also sees
            // this status. Both are set after the continuation has returned.
            m_CheckResult.store(status, std::memory_order_release);
            m_CheckDone.store(true, std::memory_order_release);
        });
}

void LocalAnalytics::WaitForDependencyCheck()
{
    if (m_CheckThread.joinable())
    {
        m_CheckThread.join();
    }
}

void LocalAnalytics::SetAnalyticsCollectionEnabled(bool _enabled)
{
    m_CollectionEnabled.store(_enabled, std::memory_order_relaxed);
}

void LocalAnalytics::SetSessionTimeoutDuration(std::chrono::seconds _timeout)
{
    m_SessionTimeoutSeconds.store(_timeout.count(), std::memory_order_relaxed);
}

// ---- events ----------------------------------------------------------------------------------

void LocalAnalytics::LogEvent(std::string_view _name)
{
    Append(_name, {});
}

void LocalAnalytics::LogEvent(std::string_view _name, std::string_view _parameterName, AnalyticsValue _value)
{
    Append(_name, {AnalyticsParameter{std::string(_parameterName), std::move(_value)}});
}

void LocalAnalytics::LogEvent(std::string_view _name, const std::vector<AnalyticsParameter>& _parameters)
{
    Append(_name, _parameters);
}

void LocalAnalytics::Append(std::string_view _name, const std::vector<AnalyticsParameter>& _parameters)
{
    // Dropped events do not reach UpdateSession, so time with collection off counts as silence
    // towards the timeout.
    if (!IsCollectionEnabled() || m_OpenFailed)
    {
        return;
    }
    // Must run before m_SessionId is copied, or the event that opens a session would carry the old
    // id.
    UpdateSession();
    AnalyticsRecord record;
    record.event = std::string(_name);
    record.params = _parameters;
    record.userId = m_UserId;
    record.sessionId = m_SessionId;
    record.timestamp = FormatIso8601(m_Clocks.wallClock());
    if (OpenLog())
    {
        std::string line = FormatAnalyticsLine(record);
        // Needed once, before the first line written after opening: the cut piece then ends as a
        // line of its own.
        if (m_EndCutLine)
        {
            line.insert(line.begin(), '\n');
            m_EndCutLine = false;
        }
        WriteLine(line);
    }
}

void LocalAnalytics::UpdateSession()
{
    const double now = m_Clocks.gameSeconds();
    const double timeout = static_cast<double>(SessionTimeout().count());
    // Strictly more: with a timeout of 1800, a gap of 1800 seconds keeps the session and 1801
    // starts a new one. The empty id covers the first event.
    if (m_SessionId.empty() || now - m_LastEventTime > timeout)
    {
        m_SessionId = m_Random.Uuid();
    }
    // Updated on every event, so the timeout measures the gap between neighbours, not the
    // session's length.
    m_LastEventTime = now;
}

bool LocalAnalytics::OpenLog()
{
    if (m_File >= 0)
    {
        return true;
    }
    if (m_OpenFailed)
    {
        return false;
    }
    // Read access is for the pread below. O_CREAT makes the file but not its directory, so a
    // missing directory fails here; 0600 limits a new file to its owner.
    m_File = ::open(m_LogPath.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (m_File < 0)
    {
        m_OpenFailed = true;
        engine::Log::Error("LocalAnalytics: cannot open " + m_LogPath.string() + ": " + std::strerror(errno) +
                           "; analytics events are dropped");
        return false;
    }
    // A crash may have left the last line cut short; end it, so the next line is not glued onto it.
    struct stat status
    {
    };
    // Starts as '\n' and is compared only after a successful read, so an empty file gets no extra
    // line break. The size test also keeps the offset from becoming -1.
    char last = '\n';
    if (::fstat(m_File, &status) == 0 && status.st_size > 0 &&
        ::pread(m_File, &last, 1, status.st_size - 1) == 1)
    {
        m_EndCutLine = last != '\n';
    }
    return true;
}

void LocalAnalytics::WriteLine(const std::string& _line)
{
    // O_APPEND and one write per line: a line lands whole at the end, or (in a crash) cut short last.
    const char* data = _line.data();
    std::size_t left = _line.size();
    while (left > 0)
    {
        const ssize_t written = ::write(m_File, data, left);
        if (written < 0 && errno == EINTR)
        {
            continue;
        }
        // Gives up on the rest of this line but leaves the file open, so the next event tries
        // again; only the first failure is logged.
        if (written <= 0)
        {
            if (!m_WriteErrorReported)
            {
                m_WriteErrorReported = true;
                engine::Log::Error("LocalAnalytics: cannot write " + m_LogPath.string() + ": " +
                                   std::strerror(errno));
            }
            return;
        }
        // A write may take only part: after 100 of 120 bytes, the loop goes on with the last 20.
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

}  // namespace sdk
