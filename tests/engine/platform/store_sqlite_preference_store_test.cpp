// The SQLite preference store on disk: saves that survive launches and kills, owner-only files,
// files it refuses to touch, and failures that throw instead of passing for defaults.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log_sinks.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/sqlite_preference_store.h"
#include "store_temp_directory.h"

namespace
{

namespace fs = std::filesystem;
using engine::PreferenceStoreError;
using engine::SqlitePreferenceStore;
using enginetest::ReadFile;
using enginetest::StoreTempDirectory;
using enginetest::WriteFile;

// SQLite forms these names by appending to the full database file name, so the tests do the same:
// "prefs.sqlite3" gives "prefs.sqlite3-wal". The first two belong to write-ahead logging, the last
// to the rollback journal. A refused open must leave none of them behind.
constexpr const char* SIDE_FILE_SUFFIXES[] = {"-wal", "-shm", "-journal"};

// The message of the PreferenceStoreError _call throws; a failure when it throws nothing or another type.
std::string StoreErrorFrom(const std::function<void()>& _call)
{
    // The order of the handlers decides the outcome: the expected type yields its message, while
    // another standard exception becomes a test failure.
    try
    {
        _call();
    }
    catch (const PreferenceStoreError& _error)
    {
        return _error.what();
    }
    catch (const std::exception& _error)
    {
        ADD_FAILURE() << "expected a PreferenceStoreError, got: " << _error.what();
        return {};
    }
    // This failure is not fatal, so the caller carries on with an empty message. Mentions then
    // fails on that too, because an empty text contains no path.
    ADD_FAILURE() << "expected a PreferenceStoreError, nothing was thrown";
    return {};
}

::testing::AssertionResult Mentions(const std::string& _message, const fs::path& _path)
{
    // A plain substring search, so a message that names a side file such as "prefs.sqlite3-wal"
    // also counts as naming "prefs.sqlite3".
    if (_message.find(_path.string()) != std::string::npos)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "\"" << _message << "\" does not name " << _path;
}

// Runs SQL on a file through SQLite directly, as another tool or a damaged install would.
std::string RunSql(const fs::path& _file, const char* _sql)
{
    // Returns an empty text on success, which is why callers compare the result with "". SQLite
    // normally hands back a handle even when opening fails; it carries the error text and still
    // has to be closed, so both paths reach sqlite3_close.
    sqlite3* database = nullptr;
    std::string error;
    if (sqlite3_open_v2(_file.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
    {
        error = sqlite3_errmsg(database);
    }
    else
    {
        // SQLite allocates this text, so it is copied into error before being freed. It stays null
        // on success, and freeing null does nothing.
        char* message = nullptr;
        if (sqlite3_exec(database, _sql, nullptr, nullptr, &message) != SQLITE_OK)
        {
            error = message != nullptr ? message : "failed";
        }
        sqlite3_free(message);
    }
    sqlite3_close(database);
    return error;
}

// The mask drops the file type and keeps the permission bits along with setuid, setgid and sticky:
// a regular file's 0100600 becomes 0600. A path that cannot be examined gives 0, which fails a
// comparison with 0600 or 0700.
unsigned ModeOf(const fs::path& _path)
{
    // The struct keyword is required because the function stat hides the type of the same name.
    struct stat info
    {
    };
    if (::stat(_path.c_str(), &info) != 0)
    {
        return 0;
    }
    return info.st_mode & 07777;
}

TEST(SqlitePreferenceStore, LaterLaunchesSeeEveryWriteEvenFromALaunchThatWasKilled)
{
    StoreTempDirectory directory;
    {
        // The inner block closes this store before the fork. An SQLite connection must not be
        // carried into a child process, so the child opens its own.
        auto store = SqlitePreferenceStore::Open(directory.Path());
        store->SetString("Key_Uuid", "first-launch-uuid");
        store->SetString("Key_TableData", R"({"tables":1})");
    }

    // The second launch is killed right after a write returns: no destructor, no checkpoint.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0)
    {
        // The child must not return into the test runner, so each way out is the kill or _exit.
        // Exit code 2 means the first launch's value was not read back, and 1 means something
        // threw or the kill did not end the process.
        try
        {
            auto store = SqlitePreferenceStore::Open(directory.Path());
            // Read first, as the game does: a read left open would hold back the writes after it.
            if (store->GetString("Key_TableData", "") != R"({"tables":1})")
            {
                ::_exit(2);
            }
            store->SetString("Key_TableData", R"({"tables":2})");
            store->SetString("Key_AcquiredData", "[7]");
            ::kill(::getpid(), SIGKILL);
        }
        catch (...)
        {
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Death by SIGKILL proves that both writes had returned, since the kill comes after them. A
    // normal exit with 1 or 2 means the child stopped earlier, and the checks below would prove
    // nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the killed launch failed to write";

    auto store = SqlitePreferenceStore::Open(directory.Path());
    EXPECT_EQ(store->GetString("Key_Uuid", ""), "first-launch-uuid");
    EXPECT_EQ(store->GetString("Key_TableData", ""), R"({"tables":2})");
    EXPECT_EQ(store->GetString("Key_AcquiredData", ""), "[7]");
}

// Both connections stay open throughout, so a value cached at opening or a read transaction left
// open would show up here as a stale answer. Writing in both directions also shows that neither
// store keeps a lock after its call returns.
TEST(SqlitePreferenceStore, TwoStoresOnOneFileSeeEachOthersWrites)
{
    StoreTempDirectory directory;
    auto first = SqlitePreferenceStore::Open(directory.Path());
    auto second = SqlitePreferenceStore::Open(directory.Path());

    first->SetString("Key_Uuid", "from-first");
    EXPECT_EQ(second->GetString("Key_Uuid", ""), "from-first");
    second->SetString("Key_Uuid", "from-second");
    EXPECT_EQ(first->GetString("Key_Uuid", ""), "from-second");
}

// A batch is what keeps a change saved by two managers whole: another connection (a later launch)
// sees none of its writes until the outermost batch ends, and a dropped batch leaves nothing.
TEST(SqlitePreferenceStore, ABatchReachesTheFileWholeWhenTheOutermostBatchEnds)
{
    StoreTempDirectory directory;
    auto store = SqlitePreferenceStore::Open(directory.Path());
    auto later = SqlitePreferenceStore::Open(directory.Path());
    // Saved outside a batch as a baseline: it must survive the dropped batch further down, which
    // may undo just its own writes.
    store->SetString("Before", "1");

    // The nesting depth goes 1, 2, 1, 0 here. The inner EndBatch(true) brings it back to 1 and
    // publishes nothing, and the second one reaches 0 and makes both keys visible to the other
    // connection together.
    store->BeginBatch();
    store->SetString("Progress", "booked");
    store->BeginBatch();
    store->SetString("Table", "next");
    store->EndBatch(true);
    EXPECT_EQ(store->GetString("Table", ""), "next") << "the batch's own writes read back at once";
    EXPECT_FALSE(later->HasKey("Progress")) << "an inner batch's end must not write";
    EXPECT_FALSE(later->HasKey("Table"));
    store->EndBatch(true);
    EXPECT_EQ(later->GetString("Progress", ""), "booked");
    EXPECT_EQ(later->GetString("Table", ""), "next");

    // One write replaces an existing value and the other adds a key, so the drop has to restore
    // "booked" as well as remove "Dropped".
    store->BeginBatch();
    store->SetString("Progress", "half");
    store->SetString("Dropped", "x");
    store->EndBatch(false);
    EXPECT_EQ(later->GetString("Progress", ""), "booked");
    // Asked of the store that made the write, because a connection sees its own uncommitted
    // changes; the other store would answer false even if the batch were still open.
    EXPECT_FALSE(store->HasKey("Dropped"));
    EXPECT_EQ(store->GetString("Before", ""), "1");

    store->SetString("After", "2");
    EXPECT_EQ(later->GetString("After", ""), "2") << "writes after a batch stand alone again";
}

TEST(SqlitePreferenceStore, FilesAreOwnerOnlyWhateverTheUmask)
{
    // The umask belongs to the whole process, so the destructor puts the earlier one back however
    // the test ends. With a mask of 0 nothing is stripped from the modes requested at creation, so
    // the owner-only bits checked below cannot be the umask's doing.
    struct ScopedUmask
    {
        mode_t saved = ::umask(0);
        ~ScopedUmask() { ::umask(saved); }
    } permissive;

    StoreTempDirectory root;
    const fs::path dataDir = root.Path() / "macaron-shop";
    engine::DataDirectory::Ensure(dataDir);
    auto store = SqlitePreferenceStore::Open(dataDir);
    // The write comes before the modes are read, and the store stays open, because SQLite normally
    // removes the log and the shared index when the last connection closes cleanly.
    store->SetString("Key_Uuid", "u");

    EXPECT_EQ(store->Path(), dataDir / "prefs.sqlite3");
    EXPECT_EQ(ModeOf(dataDir), 0700u);
    EXPECT_EQ(ModeOf(store->Path()), 0600u);
    // The write-ahead log holds the newest saves, so it must be just as private.
    for (const char* suffix : {"-wal", "-shm"})
    {
        SCOPED_TRACE(suffix);
        EXPECT_EQ(ModeOf(store->Path().string() + suffix), 0600u);
    }
}

TEST(SqlitePreferenceStore, RefusesAFileThatIsNotADatabaseAndLeavesItUntouched)
{
    struct Case
    {
        const char* label;
        std::string contents;
    };
    // The samples fail at different depths. The text file has 31 bytes and "SQLite" has 6, both
    // less than the 100-byte database header; the JSON file is padded past that length. The last
    // one starts with the genuine 16-byte signature, so checking the signature alone would accept
    // it. Its explicit length of 16 keeps the closing NUL, which is part of the signature.
    const std::vector<Case> cases = {
        {"a text file", "Key_Uuid=1234\nKey_TableData={}\n"},
        {"a JSON file", std::string(R"({"Key_Uuid":"1234","padding":")") + std::string(200, ' ') + "\"}"},
        {"a few bytes", "SQLite"},
        {"a SQLite header over junk", std::string("SQLite format 3\0", 16) + std::string(4096, '\x5a')},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        StoreTempDirectory directory;
        const fs::path file = directory.Path() / "prefs.sqlite3";
        WriteFile(file, c.contents);

        const std::string message = StoreErrorFrom([&] { SqlitePreferenceStore::Open(directory.Path()); });

        EXPECT_TRUE(Mentions(message, file));
        // Compared as a flag: printing a binary file on failure helps nobody.
        EXPECT_TRUE(ReadFile(file) == c.contents) << "the file was changed";
        for (const char* suffix : SIDE_FILE_SUFFIXES)
        {
            EXPECT_FALSE(fs::exists(file.string() + suffix)) << suffix;
        }
    }
}

TEST(SqlitePreferenceStore, RefusesAPrefsTableOfAnotherShapeAndLeavesTheFileUntouched)
{
    struct Case
    {
        const char* label;
        const char* schema;
    };
    // The accepted shape is a text primary key named key followed by a text column named value,
    // both NOT NULL. Each table here departs from it in one respect, and the view offers the right
    // column names without being a table. A check of the names alone would let several of these
    // through.
    const std::vector<Case> cases = {
        {"an extra column",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL, stamp INT)"},
        {"one column", "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL)"},
        {"no primary key", "CREATE TABLE prefs (key TEXT NOT NULL, value TEXT NOT NULL)"},
        {"a primary key over both",
         "CREATE TABLE prefs (key TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (key, value))"},
        {"a nullable value", "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT)"},
        {"blob values", "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL)"},
        {"an integer key", "CREATE TABLE prefs (key INTEGER PRIMARY KEY NOT NULL, value TEXT NOT NULL)"},
        {"columns swapped", "CREATE TABLE prefs (value TEXT NOT NULL, key TEXT PRIMARY KEY NOT NULL)"},
        {"a view",
         "CREATE TABLE other (k TEXT); CREATE VIEW prefs AS SELECT k AS key, k AS value FROM other"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        StoreTempDirectory directory;
        const fs::path file = directory.Path() / "prefs.sqlite3";
        // An empty result confirms that the schema was really created; a typing error in the SQL
        // would otherwise leave a different file to be refused. RunSql has closed its connection
        // by now, so the bytes read next are settled.
        ASSERT_EQ(RunSql(file, c.schema), "");
        const std::string before = ReadFile(file);

        const std::string message = StoreErrorFrom([&] { SqlitePreferenceStore::Open(directory.Path()); });

        EXPECT_TRUE(Mentions(message, file));
        EXPECT_NE(message.find("prefs table"), std::string::npos) << message;
        EXPECT_TRUE(ReadFile(file) == before) << "the file was changed";
        for (const char* suffix : SIDE_FILE_SUFFIXES)
        {
            EXPECT_FALSE(fs::exists(file.string() + suffix)) << suffix;
        }
    }
}

TEST(SqlitePreferenceStore, TakesOverADatabaseWhosePrefsTableHasTheRightShape)
{
    StoreTempDirectory directory;
    const fs::path file = directory.Path() / "prefs.sqlite3";
    // SQL names and types are case-insensitive, so this is the same table.
    ASSERT_EQ(RunSql(file,
                     "create table PREFS (Key text primary key not null, Value text not null);"
                     "create table notes (n TEXT);"
                     "insert into PREFS values ('Key_Uuid', 'saved-elsewhere')"),
              "");

    // The unrelated notes table is no reason to refuse the file; what counts is the shape of
    // prefs. The overwrite below then has to find the row that the other program inserted.
    auto store = SqlitePreferenceStore::Open(directory.Path());
    EXPECT_EQ(store->GetString("Key_Uuid", ""), "saved-elsewhere");
    store->SetString("Key_Uuid", "updated");
    EXPECT_EQ(store->GetString("Key_Uuid", ""), "updated");
}

TEST(SqlitePreferenceStore, RefusesAMissingDirectoryOrADirectoryInPlaceOfTheFile)
{
    StoreTempDirectory root;
    const fs::path missing = root.Path() / "never-created";
    EXPECT_TRUE(
        Mentions(StoreErrorFrom([&] { SqlitePreferenceStore::Open(missing); }), missing / "prefs.sqlite3"));
    // Open leaves the creation of the data directory to its caller, so a refused path must not
    // appear as a side effect.
    EXPECT_FALSE(fs::exists(missing));

    const fs::path folder = root.Path() / "prefs.sqlite3";
    fs::create_directory(folder);
    EXPECT_TRUE(Mentions(StoreErrorFrom([&] { SqlitePreferenceStore::Open(root.Path()); }), folder));
}

// Runs _check in a child process that is not root, so permissions hold for it whoever runs the test;
// _check returns what went wrong, or nothing. _directory is handed to the child's user first.
std::string InChildWithoutRoot(const fs::path& _directory, const std::function<std::string()>& _check)
{
    // Root writes through any permission; the unprivileged "nobody" ids stand in for a player.
    constexpr uid_t NOBODY_ID = 65534;
    // Read before the fork, so parent and child act on the same answer. Handing over the folder
    // needs root, and an ordinary user already owns it, so the change of owner is skipped for
    // them.
    const bool root = ::geteuid() == 0;
    if (root && ::chown(_directory.c_str(), NOBODY_ID, NOBODY_ID) != 0)
    {
        return "cannot hand the test folder to an unprivileged user";
    }
    // The child has its own copy of memory, so a test failure recorded there would be lost to the
    // parent. The result travels as text instead: the child writes to channel[1] and the parent
    // reads from channel[0].
    int channel[2];
    if (::pipe(channel) != 0)
    {
        return "cannot make a pipe";
    }
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::close(channel[0]);
        std::string problem;
        // The group has to change first: once the user id is no longer root's, the process has no
        // right to change its group.
        if (root && (::setgid(NOBODY_ID) != 0 || ::setuid(NOBODY_ID) != 0))
        {
            problem = "cannot give up root";
        }
        else
        {
            try
            {
                problem = _check();
            }
            catch (const std::exception& _error)
            {
                problem = std::string("threw: ") + _error.what();
            }
        }
        // An empty problem writes 0 bytes, which equals its size and exits with 0. A short or
        // failed write exits with 1, so the parent does not take a cut-off report for the whole
        // one.
        const ssize_t written = ::write(channel[1], problem.data(), problem.size());
        ::_exit(written == static_cast<ssize_t>(problem.size()) ? 0 : 1);
    }
    ::close(channel[1]);
    std::string problem;
    char buffer[512];
    // The parent has closed its own write end, so read returns 0 once the child is gone. Reading
    // to that end before waiting matters: a report larger than the pipe's buffer would block the
    // child while the parent waited for it to exit.
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
    {
        problem.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A crashed check sends no text, which alone would look like success. Adding this note makes
    // the result non-empty, so the caller's comparison with "" fails.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        problem += " (the check's process did not end cleanly)";
    }
    return problem;
}

// The permission cases run as an ordinary user even when the suite runs as root, as it does in CI.
TEST(SqlitePreferenceStore, RefusesAReadOnlyDirectoryOrFile)
{
    struct Case
    {
        const char* label;
        bool existingStore;
        fs::perms directoryMode;
        fs::perms fileMode;
    };
    // As octal modes, the directories are 0500, 0500 and 0700, and the two existing files 0600 and
    // 0400. The second case has a writable file, yet SQLite must still create side files beside
    // it. The first case makes no file, so its file mode is not used.
    const std::vector<Case> cases = {
        {"a fresh read-only directory", false, fs::perms::owner_read | fs::perms::owner_exec,
         fs::perms::none},
        {"a store in a read-only directory", true, fs::perms::owner_read | fs::perms::owner_exec,
         fs::perms::owner_read | fs::perms::owner_write},
        {"a read-only store file", true, fs::perms::owner_all, fs::perms::owner_read},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        StoreTempDirectory directory;
        const fs::path file = directory.Path() / "prefs.sqlite3";
        const std::string problem = InChildWithoutRoot(
            directory.Path(),
            [&]() -> std::string
            {
                std::string before;
                if (c.existingStore)
                {
                    // The temporary store is destroyed at the end of this statement, so its
                    // connection is closed before the bytes are recorded and the permissions
                    // tightened. The store is made inside the child so that the unprivileged user
                    // owns the file.
                    SqlitePreferenceStore::Open(directory.Path())->SetString("Key_Uuid", "kept");
                    before = ReadFile(file);
                    fs::permissions(file, c.fileMode);
                }
                // The directory is locked last, since creating the store needs write access to it.
                // Owner execute stays set because without it even an existing file inside could
                // not be reached.
                fs::permissions(directory.Path(), c.directoryMode);

                const std::string message =
                    StoreErrorFrom([&] { SqlitePreferenceStore::Open(directory.Path()); });

                // Write access comes back before the checks, so the early returns below do not
                // leave a locked directory behind.
                fs::permissions(directory.Path(), fs::perms::owner_all);
                if (!Mentions(message, file))
                {
                    return "the refusal does not name the file: \"" + message + "\"";
                }
                if (c.existingStore && ReadFile(file) != before)
                {
                    return "the file was changed";
                }
                if (!c.existingStore && fs::exists(file))
                {
                    return "a store file was created";
                }
                return {};
            });
        EXPECT_EQ(problem, "");
    }
}

// Root writes through any permission, so these refusals come from the file system's shape instead.
TEST(SqlitePreferenceStore, RefusesAPlaceNoOneCanWriteToEvenAsRoot)
{
    struct Case
    {
        const char* label;
        // The data directory, relative to the test folder.
        const char* dataDir;
        // A regular file or a directory made there first.
        const char* blockingFile;
        const char* blockingDirectory;
        bool existingStore;
    };
    // A regular file in the path makes the lookup of prefs.sqlite3 fail, whoever asks. In the last
    // two cases the database itself can be opened, but a directory holds the name of a side file
    // that write-ahead logging needs.
    const std::vector<Case> cases = {
        {"the data directory is a regular file", "data", "data", nullptr, false},
        {"the data directory's parent is a regular file", "parent/data", "parent", nullptr, false},
        {"a directory stands where the write-ahead log goes", "data", nullptr, "data/prefs.sqlite3-wal",
         true},
        {"a directory stands where the shared index goes", "data", nullptr, "data/prefs.sqlite3-shm", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        StoreTempDirectory root;
        const fs::path dataDir = root.Path() / c.dataDir;
        const fs::path file = dataDir / "prefs.sqlite3";
        std::string before;
        // The store is made and closed before the obstacle goes in. A clean close removes the log
        // and the shared index, which frees their names for the blocking directory.
        if (c.existingStore)
        {
            fs::create_directories(dataDir);
            SqlitePreferenceStore::Open(dataDir)->SetString("Key_Uuid", "kept");
            before = ReadFile(file);
        }
        if (c.blockingFile != nullptr)
        {
            WriteFile(root.Path() / c.blockingFile, "not a folder");
        }
        if (c.blockingDirectory != nullptr)
        {
            fs::create_directories(root.Path() / c.blockingDirectory);
        }

        const std::string message = StoreErrorFrom([&] { SqlitePreferenceStore::Open(dataDir); });

        EXPECT_TRUE(Mentions(message, file));
        if (c.existingStore)
        {
            EXPECT_TRUE(ReadFile(file) == before) << "the file was changed";
        }
        if (c.blockingFile != nullptr)
        {
            EXPECT_EQ(ReadFile(root.Path() / c.blockingFile), "not a folder");
        }
    }
}

// Builds what a player leaves by restoring an older copy of the store beside the write-ahead log
// of a newer one: the log's pages, replayed onto the older file, disagree with its key index.
struct StaleLogFixture : ::testing::Test
{
    StoreTempDirectory root;
    // Members are initialised in the order they are declared, so root must stay above dataDir, and
    // dataDir above file.
    fs::path dataDir = root.Path() / "data";
    fs::path file = dataDir / "prefs.sqlite3";
    // Exact copies of the two planted files, kept so that the tests can compare bytes after the
    // store has been opened.
    std::string restored;
    std::string staleLog;

    // Returns void because gtest's fatal assertions can be used just in functions that return
    // nothing.
    static void Exec(sqlite3* _database, const char* _sql)
    {
        char* message = nullptr;
        ASSERT_EQ(sqlite3_exec(_database, _sql, nullptr, nullptr, &message), SQLITE_OK)
            << (message != nullptr ? message : "") << " in " << _sql;
        sqlite3_free(message);
    }

    void SetUp() override
    {
        const fs::path live = root.Path() / "live.sqlite3";
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open(live.c_str(), &database), SQLITE_OK);
        Exec(database, "PRAGMA journal_mode=WAL");
        Exec(database, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
        Exec(database, "INSERT INTO prefs VALUES ('Key_Uuid', 'restored')");
        Exec(database, "PRAGMA wal_checkpoint(TRUNCATE)");
        // The checkpoint has moved the log's content into the main file, so this copy is complete
        // by itself: one row, Key_Uuid, in both the table and its index.
        restored = ReadFile(live);
        Exec(database, "INSERT INTO prefs VALUES ('Key_AdFlag', 'True')");
        Exec(database, "PRAGMA wal_checkpoint(TRUNCATE)");
        // Only the table's page changes now, so the log holds it and not the index page.
        Exec(database, "UPDATE prefs SET value = 'newer' WHERE key = 'Key_Uuid'");
        // Read while the connection is open, because closing it would fold the log into the file
        // and delete it. The logged table page holds two rows, Key_Uuid as 'newer' and Key_AdFlag.
        // Replayed onto the restored file, it gives a table of two rows beside an index that still
        // lists just Key_Uuid.
        staleLog = ReadFile(live.string() + "-wal");
        sqlite3_close(database);
        ASSERT_FALSE(staleLog.empty());

        fs::create_directories(dataDir);
        WriteFile(file, restored);
        WriteFile(file.string() + "-wal", staleLog);
    }

    // Every line integrity_check reports, read straight from the file.
    std::vector<std::string> Integrity() const
    {
        // A sound database gives the single line "ok", while one that cannot be opened gives an
        // empty list, so the two cannot be confused. The flags leave out creation, so a missing
        // file is not made by checking it.
        sqlite3* database = nullptr;
        std::vector<std::string> lines;
        if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
        {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(database, "PRAGMA integrity_check", -1, &statement, nullptr);
            while (sqlite3_step(statement) == SQLITE_ROW)
            {
                lines.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(database);
        return lines;
    }

    int RowsOf(const char* _key) const
    {
        sqlite3* database = nullptr;
        // Stays -1 when the file cannot be opened or the query yields no row, which keeps a failed
        // count apart from a true count of 0.
        int rows = -1;
        if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
        {
            sqlite3_stmt* statement = nullptr;
            // NOT INDEXED: the table itself, whatever the index says.
            sqlite3_prepare_v2(database, "SELECT count(*) FROM prefs NOT INDEXED WHERE key = ?1", -1,
                               &statement, nullptr);
            sqlite3_bind_text(statement, 1, _key, -1, SQLITE_STATIC);
            if (sqlite3_step(statement) == SQLITE_ROW)
            {
                rows = sqlite3_column_int(statement, 0);
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(database);
        return rows;
    }
};

TEST_F(StaleLogFixture, AMismatchedIndexIsKeptAsFoundThenRebuiltSoNoKeyGetsTwoRows)
{
    // An earlier repair's copies are never overwritten.
    WriteFile(file.string() + ".damaged.1", "an earlier copy");
    // The repair is reported during Open, so the capture has to be in place before the call. The
    // pointer is declared outside the assertion because the store is used further down.
    std::unique_ptr<SqlitePreferenceStore> store;
    engine::ScopedLogCapture capture;
    ASSERT_NO_THROW(store = SqlitePreferenceStore::Open(dataDir));

    // Number 1 is taken by the earlier copy, so this repair must move on to 2.
    const fs::path copy = file.string() + ".damaged.2";
    EXPECT_EQ(ReadFile(file.string() + ".damaged.1"), "an earlier copy");
    EXPECT_TRUE(ReadFile(copy) == restored) << "the restored file was not kept as found";
    EXPECT_TRUE(ReadFile(copy.string() + "-wal") == staleLog) << "the log was not kept as found";
    EXPECT_TRUE(fs::exists(copy.string() + "-shm"));
    EXPECT_EQ(ModeOf(copy), 0600u);
    const auto errors = capture->Lines(engine::LogLevel::ERROR);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(Mentions(errors[0], file));
    EXPECT_TRUE(Mentions(errors[0], copy));
    EXPECT_NE(errors[0].find("index"), std::string::npos) << errors[0];

    // The table and its index agree again: a save updates the one row of its key.
    store->SetString("Key_Uuid", "saved after");
    EXPECT_EQ(store->GetString("Key_Uuid", ""), "saved after");
    // This row came from the log and was missing from the index, so finding it by key shows that
    // the rebuilt index covers it.
    EXPECT_EQ(store->GetString("Key_AdFlag", ""), "True");
    // Closing the store first lets the two checks below examine the finished file through
    // connections of their own.
    store.reset();
    EXPECT_EQ(RowsOf("Key_Uuid"), 1);
    EXPECT_EQ(Integrity(), std::vector<std::string>{"ok"});

    // A sound store opens without another copy.
    engine::ScopedLogCapture again;
    SqlitePreferenceStore::Open(dataDir);
    EXPECT_TRUE(again->Lines(engine::LogLevel::ERROR).empty());
    EXPECT_FALSE(fs::exists(file.string() + ".damaged.3"));
}

TEST_F(StaleLogFixture, DamageBeyondAnIndexStopsTheOpenAndLeavesTheFilesAsTheyWere)
{
    // Garbage over the index's page: a page SQLite cannot read, not a mismatch it can rebuild.
    std::string damaged = restored;
    // With 4096-byte pages, page 1 holds the schema, page 2 the table and page 3 the key index.
    // The loop therefore overwrites bytes 8192 to 12287, and the assertion asks for at least 12288
    // bytes so that it stays inside the string.
    const std::size_t pageSize = 4096;
    ASSERT_GE(damaged.size(), 3 * pageSize);
    for (std::size_t i = 2 * pageSize; i < 3 * pageSize; ++i)
    {
        // The first byte written, at offset 8192, is 0xA5: 8192 * 7 has a low byte of 0, which
        // leaves the constant unchanged. That is not one of the type values an SQLite b-tree page
        // may begin with.
        damaged[i] = static_cast<char>(0xA5 ^ (i * 7));
    }
    WriteFile(file, damaged);

    const std::string message = StoreErrorFrom([&] { SqlitePreferenceStore::Open(dataDir); });

    EXPECT_TRUE(Mentions(message, file));
    // An integrity check can report several lines, and the error must still fit on one.
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    EXPECT_TRUE(ReadFile(file) == damaged) << "the file was changed";
    EXPECT_TRUE(ReadFile(file.string() + "-wal") == staleLog) << "the log was changed";
    EXPECT_FALSE(fs::exists(file.string() + ".damaged.1"));
}

// Makes every file write past _bytes fail with EFBIG, like a full disk; root is bound by it too.
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit(rlim_t _bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_Saved);
        rlimit limited = m_Saved;
        // Lowering just the soft limit lets the destructor raise it again without privileges,
        // which a lowered hard limit would not allow.
        limited.rlim_cur = _bytes;
        m_Applied = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
        // Without this the kernel kills the process instead of failing the write.
        m_SavedHandler = ::signal(SIGXFSZ, SIG_IGN);
    }
    // The limit is lifted before the signal's handling is restored. In the opposite order there
    // would be a moment when an oversized write could kill the process.
    ~ScopedFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_Saved);
        ::signal(SIGXFSZ, m_SavedHandler);
    }
    // A copy would restore the saved limit and handler a second time, possibly while another
    // instance still relied on its own.
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

    // A constructor has no return value, so the test asks here whether the limit took hold;
    // without it the large write would simply succeed.
    bool Applied() const { return m_Applied; }

private:
    rlimit m_Saved{};
    bool m_Applied = false;
    sighandler_t m_SavedHandler = SIG_DFL;
};

TEST(SqlitePreferenceStore, AWriteThatCannotReachTheDiskThrowsAndKeepsTheEarlierValue)
{
    StoreTempDirectory directory;
    auto store = SqlitePreferenceStore::Open(directory.Path());
    store->SetString("Key_TableData", R"({"tables":3})");

    const std::string tooBig(4 * 1024 * 1024, 't');
    std::string message;
    {
        // The value is 4 MiB and the limit 1 MiB, so the write cannot fit whichever file receives
        // it. The limit covers the whole process, so the block ends it before the checks and the
        // later save.
        ScopedFileSizeLimit diskFull(1024 * 1024);
        ASSERT_TRUE(diskFull.Applied());
        message = StoreErrorFrom([&] { store->SetString("Key_TableData", tooBig); });
    }
    EXPECT_TRUE(Mentions(message, store->Path()));
    // Searching for the first 64 characters also catches a message that quotes a shortened value.
    EXPECT_EQ(message.find(tooBig.substr(0, 64)), std::string::npos) << "the value leaked into the message";

    // Nothing half-written: the old value stands, and the store still saves once there is room.
    EXPECT_EQ(store->GetString("Key_TableData", ""), R"({"tables":3})");
    store->SetString("Key_AcquiredData", "[1]");
    // Reopening shows that the values come from the disk and not from state held by the connection
    // that saw the failure.
    store.reset();
    auto reopened = SqlitePreferenceStore::Open(directory.Path());
    EXPECT_EQ(reopened->GetString("Key_TableData", ""), R"({"tables":3})");
    EXPECT_EQ(reopened->GetString("Key_AcquiredData", ""), "[1]");
}

TEST(SqlitePreferenceStore, ReadsAndWritesThatFailThrowInsteadOfFallingBackToTheDefault)
{
    StoreTempDirectory directory;
    auto store = SqlitePreferenceStore::Open(directory.Path());
    store->SetString("Key_Uuid", "saved");
    // Another program breaks the file under the running game.
    ASSERT_EQ(RunSql(store->Path(), "DROP TABLE prefs"), "");

    // The drop succeeds because the idle store holds no lock. Treating the resulting error as an
    // absent key would give "default" here and false from HasKey, and the game could then save
    // over data it had merely failed to read. The write must fail as well, not quietly create a
    // new table.
    EXPECT_TRUE(Mentions(StoreErrorFrom([&] { store->GetString("Key_Uuid", "default"); }), store->Path()));
    EXPECT_TRUE(Mentions(StoreErrorFrom([&] { store->HasKey("Key_Uuid"); }), store->Path()));
    EXPECT_TRUE(Mentions(StoreErrorFrom([&] { store->SetString("Key_Uuid", "new"); }), store->Path()));
}

}  // namespace
