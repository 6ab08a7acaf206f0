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
#include <vector>

#include "engine/core/log.h"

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

// What integrity_check found.
struct Integrity
{
    bool ok = true;
    // Only an index disagrees with its table: the table is sound and the index can be rebuilt.
    bool onlyIndexes = true;
    std::string firstProblem;
};

// Index mismatches are what a write-ahead log replayed onto another copy of the file leaves when
// the table's pages came from the log and the index's did not. Anything else is a damaged page.
bool IsIndexProblem(std::string_view _line)
{
    constexpr std::array<std::string_view, 3> INDEX_PROBLEMS = {"row ", "wrong # of entries in index ",
                                                                "non-unique entry in UNIQUE index "};
    if (_line.rfind(INDEX_PROBLEMS[0], 0) == 0)
    {
        return _line.find(" missing from index ") != std::string_view::npos;
    }
    return _line.rfind(INDEX_PROBLEMS[1], 0) == 0 || _line.rfind(INDEX_PROBLEMS[2], 0) == 0;
}

// Reads only. quick_check is not enough: it does not compare indexes with their tables.
Integrity CheckIntegrity(SQLite::Database& _database)
{
    Integrity integrity;
    SQLite::Statement check(_database, "PRAGMA integrity_check(100)");
    while (check.executeStep())
    {
        const std::string line = check.getColumn(0).getString();
        if (line == "ok")
        {
            continue;
        }
        if (integrity.ok)
        {
            integrity.firstProblem = line.substr(0, line.find('\n')).substr(0, 120);
        }
        integrity.ok = false;
        integrity.onlyIndexes = integrity.onlyIndexes && IsIndexProblem(line);
    }
    if (integrity.ok)
    {
        integrity.onlyIndexes = false;
    }
    return integrity;
}

// Copies _from to a new file _to (owner-only, synced); false when _to exists or a step fails.
bool CopyNewFile(const fs::path& _from, const fs::path& _to)
{
    const int in = ::open(_from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
    {
        return false;
    }
    const int out = ::open(_to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (out < 0)
    {
        ::close(in);
        return false;
    }
    bool copied = ::fchmod(out, S_IRUSR | S_IWUSR) == 0;
    std::array<char, 64 * 1024> buffer{};
    while (copied)
    {
        const ssize_t read = ::read(in, buffer.data(), buffer.size());
        if (read <= 0)
        {
            copied = read == 0;
            break;
        }
        for (ssize_t done = 0; copied && done < read;)
        {
            const ssize_t written = ::write(out, buffer.data() + done, static_cast<std::size_t>(read - done));
            copied = written > 0;
            done += written > 0 ? written : 0;
        }
    }
    copied = copied && ::fsync(out) == 0;
    ::close(in);
    ::close(out);
    return copied;
}

// Copies the database and its -wal and -shm files, as they are now, to the first free
// <file>.damaged.N (with the same suffixes, so the copy opens as the same situation). Never
// overwrites anything; returns the copy's path.
fs::path KeepDamagedCopy(const fs::path& _path)
{
    constexpr int COPY_NUM_MAX = 99;
    constexpr std::array<std::string_view, 3> SUFFIXES = {"", "-wal", "-shm"};
    for (int number = 1; number <= COPY_NUM_MAX; ++number)
    {
        const std::string copy = _path.string() + ".damaged." + std::to_string(number);
        std::error_code error;
        bool taken = false;
        for (std::string_view suffix : SUFFIXES)
        {
            taken = taken ||
                    fs::symlink_status(copy + std::string(suffix), error).type() != fs::file_type::not_found;
        }
        if (taken)
        {
            continue;
        }
        std::vector<fs::path> made;
        bool copied = true;
        for (std::string_view suffix : SUFFIXES)
        {
            const fs::path from = _path.string() + std::string(suffix);
            if (!copied || fs::symlink_status(from, error).type() == fs::file_type::not_found)
            {
                continue;
            }
            const fs::path to = copy + std::string(suffix);
            copied = CopyNewFile(from, to);
            made.push_back(to);
        }
        if (!copied)
        {
            // Only files made here are removed: a half copy helps no one.
            for (const fs::path& file : made)
            {
                fs::remove(file, error);
            }
            Fail(_path, "has a damaged key index, and a copy of it as found could not be made at " + copy +
                            "; the files are left as they were");
        }
        return copy;
    }
    Fail(_path, "has a damaged key index, and " + std::to_string(COPY_NUM_MAX) +
                    " earlier copies already exist; the files are left as they were");
}

// Rebuilds the indexes once the files as found are kept aside, and checks the result.
void RepairIndexes(SQLite::Database& _database, const fs::path& _path, const Integrity& _found)
{
    const fs::path copy = KeepDamagedCopy(_path);
    try
    {
        _database.exec("REINDEX");
    }
    catch (const SQLite::Exception& _error)
    {
        Fail(_path, "has a damaged key index that could not be rebuilt (" + std::string(_error.what()) +
                        "); the files as found are kept as " + copy.string());
    }
    const Integrity after = CheckIntegrity(_database);
    if (!after.ok)
    {
        Fail(_path, "is still damaged after its key index was rebuilt (" + after.firstProblem +
                        "); the files as found are kept as " + copy.string());
    }
    Log::Error("preference store " + _path.string() + ": the key index did not match the stored values (" +
               _found.firstProblem +
               "), as when an older copy of the file is restored beside a newer "
               "write-ahead log; the files as found are kept as " +
               copy.string() + " (with its -wal and -shm) and the index was rebuilt from the stored values");
}

// Only reads, so a file that fails here is left untouched. Returns what integrity_check found: when
// it is not ok, only indexes disagree and they are to be rebuilt.
Integrity CheckContents(SQLite::Database& _database, const fs::path& _path)
{
    const Integrity integrity = CheckIntegrity(_database);
    if (!integrity.ok && !integrity.onlyIndexes)
    {
        Fail(_path, "is damaged (SQLite integrity_check: " + integrity.firstProblem +
                        "); the files are left as they were");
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
        return integrity;  // a new or foreign database: the table is added once every check has passed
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
    return integrity;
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
    // An empty write transaction: a shared-memory file SQLite can only open read-only (a directory
    // in its place, say) passes every check above and would fail the first save instead.
    _database.exec("BEGIN IMMEDIATE");
    _database.exec("COMMIT");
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
    // Open batches; the transaction is open while this is above zero and no failed write ended it.
    int batchDepth = 0;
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
        // Closing checkpoints the write-ahead log into the file: a file refused below must be left
        // exactly as it was, log included.
        sqlite3_db_config(database.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (sqlite3_db_readonly(database.getHandle(), "main") == 1)
        {
            Fail(path, "can only be opened read-only");
        }
        if (const Integrity found = CheckContents(database, path); !found.ok)
        {
            RepairIndexes(database, path, found);
        }
        Configure(database, path);
        sqlite3_db_config(database.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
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

void SqlitePreferenceStore::BeginBatch()
{
    Impl& impl = *m_Impl;
    if (impl.batchDepth++ > 0)
    {
        return;
    }
    try
    {
        impl.database.exec("BEGIN IMMEDIATE");
    }
    catch (const SQLite::Exception& _error)
    {
        impl.batchDepth = 0;
        Fail(impl.path, std::string("cannot begin a batch of writes: ") + _error.what());
    }
}

void SqlitePreferenceStore::EndBatch(bool _commit)
{
    Impl& impl = *m_Impl;
    if (impl.batchDepth == 0 || --impl.batchDepth > 0)
    {
        return;
    }
    // A failed write inside the batch has already rolled the whole transaction back.
    if (sqlite3_get_autocommit(impl.database.getHandle()) != 0)
    {
        return;
    }
    if (!_commit)
    {
        sqlite3_exec(impl.database.getHandle(), "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    try
    {
        impl.database.exec("COMMIT");
    }
    catch (const SQLite::Exception& _error)
    {
        sqlite3_exec(impl.database.getHandle(), "ROLLBACK", nullptr, nullptr, nullptr);
        Fail(impl.path, std::string("cannot save a batch of writes: ") + _error.what());
    }
}

const fs::path& SqlitePreferenceStore::Path() const
{
    return m_Impl->path;
}

}  // namespace engine
