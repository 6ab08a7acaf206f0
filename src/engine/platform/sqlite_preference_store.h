// The preference store on disk: one SQLite file, prefs.sqlite3, in the data directory.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/preference_store.h"

namespace engine
{

// Every SetString is its own transaction, synced to disk before it returns (WAL, synchronous=FULL),
// so a game killed at any moment keeps every change it reported as saved. Several stores, in this
// process or others, may have the same file open. One store is used from one thread at a time. A
// batch is one transaction: its writes are synced together when the outermost batch ends.
class SqlitePreferenceStore final : public PreferenceStore
{
public:
    static constexpr std::string_view FILE_NAME = "prefs.sqlite3";
    // How long a call waits for another connection holding the file before it fails.
    static constexpr int BUSY_TIMEOUT_MILLISECONDS = 2000;

    // Opens _dataDir/prefs.sqlite3, creating it (mode 0600) when missing. The directory must exist.
    // Throws PreferenceStoreError naming the path when the file is not a SQLite database, is damaged,
    // holds a prefs table of another shape, or the file or directory cannot be written; such a file is
    // left exactly as it was, its write-ahead log included. When only the key index disagrees with the
    // stored values (an older copy restored beside a newer write-ahead log), the files as found are
    // copied to prefs.sqlite3.damaged.N (-wal, -shm) first, the index is rebuilt, and an error line
    // says where the copy is.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& _dataDir);

    ~SqlitePreferenceStore() override;

    std::string GetString(std::string_view _key, std::string_view _defaultValue) const override;
    void SetString(std::string_view _key, std::string_view _value) override;
    bool HasKey(std::string_view _key) const override;
    void BeginBatch() override;
    void EndBatch(bool _commit) override;

    const std::filesystem::path& Path() const;

private:
    struct Impl;
    explicit SqlitePreferenceStore(std::unique_ptr<Impl> _impl);

    std::unique_ptr<Impl> m_Impl;
};

}  // namespace engine
