#pragma once
// Preference backend over one SQLite file.
//
// - Reads come from an in-memory copy loaded at open; a read of an existing key does not
//   allocate or touch the file.
// - Every Set/Erase is one autocommit statement in WAL mode with synchronous=FULL: it is on
//   disk when the call returns, and a process killed at any moment leaves a sound file
//   holding every write that returned.
// - Values keep their type (int, float, string): one row per key with a type column. Keys
//   and values are bound parameters of prepared statements, never part of the SQL text.
// - A file that cannot be read as our database (not SQLite, corrupt, unreadable) is renamed
//   to "<file>.broken-<UTC time>" beside it (never deleted), one error line names both
//   paths, and the store starts from defaults in a fresh file.
// - A write that fails (read-only file or folder, full disk, I/O error) is logged once per
//   kind of failure; the value is kept in memory for this run and the game goes on.
// - A file that cannot be opened at all leaves the store working from memory only.
// Main thread only, like the rest of the engine.

#include <bitset>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/prefs/MemoryPrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zs {

enum class PrefsSync {
    Full,    ///< fsync of the log at every commit: a write survives a power cut (the default)
    Normal,  ///< survives a crash of the process, not a power cut; for comparison in bench/
};

struct SqlitePrefsOptions {
    PrefsSync sync = PrefsSync::Full;
    /// Test hook: open the file with SQLITE_OPEN_READONLY so every write truly fails, even
    /// for root, who ignores permission bits.
    bool readOnly = false;
    /// Test hook: cap the file at this many pages (0 = no cap) so that a write needing a
    /// new page fails as it would on a full disk.
    int maxPageCount = 0;
};

class SqlitePrefsStore final : public PrefsStore {
  public:
    explicit SqlitePrefsStore(std::filesystem::path file, SqlitePrefsOptions options = {});
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    const PrefValue* Find(std::string_view key) const override;
    void Set(std::string_view key, PrefValue value) override;
    bool Erase(std::string_view key) override;

    const std::filesystem::path& File() const { return file_; }
    /// False when the file could not be opened and the store runs from memory only.
    bool IsPersistent() const { return db_ != nullptr; }
    /// Where a broken file was moved at open; empty when none was.
    const std::filesystem::path& SetAsidePath() const { return setAside_; }
    std::size_t Size() const { return cache_.Size(); }

  private:
    // Broken: the file is not a readable database of ours. Failed: it could not be used
    // for another reason. Reported: failed, and the reason is already logged.
    enum class OpenResult { Ok, Broken, Failed, Reported };

    OpenResult TryOpen();
    OpenResult Load();
    OpenResult Fail(int rc, std::string_view what);
    void Close();
    bool SetAside();
    void Commit(sqlite3_stmt* statement, std::string_view key);

    std::filesystem::path file_;
    SqlitePrefsOptions options_;
    std::filesystem::path setAside_;
    std::string error_;  // why the last open step failed
    MemoryPrefsStore cache_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    std::bitset<256> logged_;  // primary SQLite result codes already reported
};

}  // namespace zs
