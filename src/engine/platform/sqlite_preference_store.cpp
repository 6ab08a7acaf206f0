// SQLite preference store: opening checks, the prefs table, and one synced transaction per write.
#include "engine/platform/sqlite_preference_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <array>
#include <cerrno>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace engine
{

namespace fs = std::filesystem;

namespace
{

constexpr std::string_view SQLITE_MAGIC{"SQLite format 3\0", 16};
// SQLite's file header is 100 bytes; a non-empty file shorter than that cannot be a database.
constexpr std::uintmax_t SQLITE_HEADER_SIZE = 100;

constexpr const char* GET_SQL = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* SET_SQL =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* CREATE_SQL =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)";

[[noreturn]] void Fail(const fs::path& _path, std::string_view _problem)
{
    throw PreferenceStoreError("preference store " + _path.string() + ": " + std::string(_problem));
}

std::string ErrnoText(int _error)
{
    return std::generic_category().message(_error);
}

bool EqualsIgnoringCase(std::string_view _a, std::string_view _b)
{
    if (_a.size() != _b.size())
    {
        return false;
    }
    for (std::size_t i = 0; i < _a.size(); ++i)
    {
        const auto lower = [](char _c)
        { return (_c >= 'A' && _c <= 'Z') ? static_cast<char>(_c - 'A' + 'a') : _c; };
        if (lower(_a[i]) != lower(_b[i]))
        {
            return false;
        }
    }
    return true;
}

// Creates an empty file owner-only. An empty file is a valid empty SQLite database, so SQLite takes
// it over with the mode already right, whatever the process umask is; SQLite gives the -wal and
// -shm files the same mode as the database.
void CreateOwnerOnlyFile(const fs::path& _path, const fs::path& _directory)
{
    const int file = ::open(_path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file < 0)
    {
        if (errno == EEXIST)
        {
            return;  // another process created it first; it is checked like any existing file
        }
        Fail(_path, "cannot be created: " + ErrnoText(errno));
    }
    const bool restricted = ::fchmod(file, S_IRUSR | S_IWUSR) == 0;
    const int error = errno;
    ::fsync(file);
    ::close(file);
    if (!restricted)
    {
        Fail(_path, "cannot be made owner-only: " + ErrnoText(error));
    }
    // The new directory entry must survive a crash too, or the first saves would vanish with it.
    const int directory = ::open(_directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0)
    {
        ::fsync(directory);
        ::close(directory);
    }
}

// Refuses anything that is not plainly a SQLite file before SQLite opens it, so nothing is written
// into it.
void CheckExistingFile(const fs::path& _path)
{
    std::error_code error;
    const fs::file_status status = fs::status(_path, error);
    if (error)
    {
        Fail(_path, "cannot be examined: " + error.message());
    }
    if (!fs::is_regular_file(status))
    {
        Fail(_path, "is not a regular file");
    }
    const std::uintmax_t size = fs::file_size(_path, error);
    if (error)
    {
        Fail(_path, "cannot be examined: " + error.message());
    }
    if (size == 0)
    {
        return;
    }
    if (size < SQLITE_HEADER_SIZE)
    {
        Fail(_path, "is not a SQLite database (too short for one)");
    }
    std::array<char, SQLITE_MAGIC.size()> header{};
    std::ifstream stream(_path, std::ios::binary);
    if (!stream.read(header.data(), static_cast<std::streamsize>(header.size())))
    {
        Fail(_path, "cannot be read");
    }
    if (std::string_view(header.data(), header.size()) != SQLITE_MAGIC)
    {
        Fail(_path, "is not a SQLite database");
    }
}

// The directory must take the -wal and -shm files that live next to the database.
void CheckDirectoryWritable(const fs::path& _path, const fs::path& _directory)
{
    if (::access(_directory.c_str(), W_OK | X_OK) != 0)
    {
        Fail(_path, "cannot be saved because its directory is not writable: " + ErrnoText(errno));
    }
}

void CheckFileWritable(const fs::path& _path)
{
    if (::access(_path.c_str(), R_OK | W_OK) != 0)
    {
        Fail(_path, "is not readable and writable: " + ErrnoText(errno));
    }
}

// Only reads, so a file that fails here is left untouched.
void CheckContents(SQLite::Database& _database, const fs::path& _path)
{
    {
        SQLite::Statement check(_database, "PRAGMA quick_check");
        if (!check.executeStep() || check.getColumn(0).getString() != "ok")
        {
            Fail(_path, "is damaged (SQLite quick_check failed)");
        }
    }
    std::optional<std::string> type;
    {
        SQLite::Statement schema(_database, "SELECT type FROM sqlite_schema WHERE lower(name) = 'prefs'");
        if (schema.executeStep())
        {
            type = schema.getColumn(0).getString();
        }
    }
    if (!type.has_value())
    {
        return;  // a new or foreign database: the table is added once every check has passed
    }
    constexpr std::string_view EXPECTED =
        "a prefs table of another shape than (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)";
    if (*type != "table")
    {
        Fail(_path, "holds " + std::string(EXPECTED));
    }
    struct Column
    {
        std::string_view name;
        bool primaryKey;
    };
    constexpr std::array<Column, 2> COLUMNS{{{"key", true}, {"value", false}}};
    SQLite::Statement info(_database, "PRAGMA table_info(prefs)");
    std::size_t count = 0;
    while (info.executeStep())
    {
        // table_info rows: cid, name, type, notnull, dflt_value, pk
        const bool fits = count < COLUMNS.size() &&
                          EqualsIgnoringCase(info.getColumn(1).getString(), COLUMNS[count].name) &&
                          EqualsIgnoringCase(info.getColumn(2).getString(), "TEXT") &&
                          info.getColumn(3).getInt() == 1 &&
                          info.getColumn(5).getInt() == (COLUMNS[count].primaryKey ? 1 : 0);
        if (!fits)
        {
            Fail(_path, "holds " + std::string(EXPECTED));
        }
        ++count;
    }
    if (count != COLUMNS.size())
    {
        Fail(_path, "holds " + std::string(EXPECTED));
    }
}

void Configure(SQLite::Database& _database, const fs::path& _path)
{
    std::string mode;
    {
        SQLite::Statement journal(_database, "PRAGMA journal_mode=WAL");
        if (journal.executeStep())
        {
            mode = journal.getColumn(0).getString();
        }
    }
    if (!EqualsIgnoringCase(mode, "wal"))
    {
        Fail(_path, "cannot use write-ahead logging on this file system");
    }
    _database.exec("PRAGMA synchronous=FULL");
    _database.exec(CREATE_SQL);
}

// Resets a statement however the call ends, so it holds no read snapshot or write lock afterwards.
class ResetOnExit
{
public:
    explicit ResetOnExit(SQLite::Statement& _statement) : m_Statement(_statement) { m_Statement.tryReset(); }
    ~ResetOnExit() { m_Statement.tryReset(); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    SQLite::Statement& m_Statement;
};

}  // namespace

struct SqlitePreferenceStore::Impl
{
    Impl(fs::path _path, SQLite::Database&& _database)
        : path(std::move(_path)),
          database(std::move(_database)),
          get(database, GET_SQL),
          set(database, SET_SQL)
    {
    }

    // Finds the key with the get statement; on true the statement holds the row until reset.
    bool Find(std::string_view _key)
    {
        keyBuffer.assign(_key);
        get.bindNoCopy(1, keyBuffer);
        return get.executeStep();
    }

    [[noreturn]] void FailCall(std::string_view _what, std::string_view _key,
                               const std::exception& _error) const
    {
        Fail(path, "cannot " + std::string(_what) + " '" + std::string(_key) + "': " + _error.what());
    }

    fs::path path;
    SQLite::Database database;  // declared before the statements, which must be finalised first
    SQLite::Statement get;
    SQLite::Statement set;
    // Reused so binding a key or value does not allocate once they have grown to size.
    std::string keyBuffer;
    std::string valueBuffer;
};

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const fs::path& _dataDir)
{
    const fs::path path = _dataDir / FILE_NAME;
    std::error_code error;
    if (!fs::is_directory(_dataDir, error))
    {
        Fail(path,
             "cannot be opened: the data directory " + _dataDir.string() + " is not an existing directory");
    }
    if (fs::symlink_status(path, error).type() == fs::file_type::not_found)
    {
        CheckDirectoryWritable(path, _dataDir);
        CreateOwnerOnlyFile(path, _dataDir);
    }
    CheckExistingFile(path);
    CheckDirectoryWritable(path, _dataDir);
    CheckFileWritable(path);
    try
    {
        SQLite::Database database(path.string(), SQLite::OPEN_READWRITE, BUSY_TIMEOUT_MILLISECONDS);
        if (sqlite3_db_readonly(database.getHandle(), "main") == 1)
        {
            Fail(path, "can only be opened read-only");
        }
        CheckContents(database, path);
        Configure(database, path);
        return std::unique_ptr<SqlitePreferenceStore>(
            new SqlitePreferenceStore(std::make_unique<Impl>(path, std::move(database))));
    }
    catch (const SQLite::Exception& _error)
    {
        if (_error.getErrorCode() == SQLITE_NOTADB)
        {
            Fail(path, "is not a SQLite database");
        }
        if (_error.getErrorCode() == SQLITE_CORRUPT)
        {
            Fail(path, "is damaged: " + std::string(_error.what()));
        }
        Fail(path, std::string("cannot be opened: ") + _error.what());
    }
}

SqlitePreferenceStore::SqlitePreferenceStore(std::unique_ptr<Impl> _impl) : m_Impl(std::move(_impl)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

std::string SqlitePreferenceStore::GetString(std::string_view _key, std::string_view _defaultValue) const
{
    ResetOnExit reset(m_Impl->get);
    try
    {
        if (m_Impl->Find(_key))
        {
            return m_Impl->get.getColumn(0).getString();
        }
    }
    catch (const SQLite::Exception& _error)
    {
        m_Impl->FailCall("read", _key, _error);
    }
    return std::string(_defaultValue);
}

bool SqlitePreferenceStore::HasKey(std::string_view _key) const
{
    ResetOnExit reset(m_Impl->get);
    try
    {
        return m_Impl->Find(_key);
    }
    catch (const SQLite::Exception& _error)
    {
        m_Impl->FailCall("read", _key, _error);
    }
}

void SqlitePreferenceStore::SetString(std::string_view _key, std::string_view _value)
{
    Impl& impl = *m_Impl;
    ResetOnExit reset(impl.set);
    try
    {
        impl.keyBuffer.assign(_key);
        impl.valueBuffer.assign(_value);
        impl.set.bindNoCopy(1, impl.keyBuffer);
        impl.set.bindNoCopy(2, impl.valueBuffer);
        // Outside an explicit transaction the statement is its own transaction: it commits (and, with
        // synchronous=FULL, syncs the WAL) before exec returns, or rolls back whole on failure.
        impl.set.exec();
    }
    catch (const SQLite::Exception& _error)
    {
        if (sqlite3_get_autocommit(impl.database.getHandle()) == 0)
        {
            sqlite3_exec(impl.database.getHandle(), "ROLLBACK", nullptr, nullptr, nullptr);
        }
        impl.FailCall("save", _key, _error);
    }
}

const fs::path& SqlitePreferenceStore::Path() const
{
    return m_Impl->path;
}

}  // namespace engine
