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
// - A file that opens and is not our database (not SQLite, corrupt) is renamed to
//   "<file>.broken-<UTC time>" beside it (never deleted), one error line names both paths,
//   and the store starts from defaults in a fresh file. A file that cannot be opened or read
//   (permission denied, an I/O error) is left where it is: the store runs from memory and
//   one error line says why.
// - A file that can be read but not written (a read-only folder, file or file system) is
//   opened read-only: the game plays on the saved values, new writes stay in memory for the
//   run, and one error line says progress will not be saved.
// - A write that fails (full disk, I/O error, a lock) is logged once per kind of failure;
//   the value is kept in memory for this run and the game goes on. WriteFailures() counts
//   every write that did not reach the file, so a caller can say so.
// - One process at a time: "<file>.lock" is held (flock) for the store's life. A second
//   store on the same file, in this process or another, touches nothing and runs from memory;
//   InUseElsewhere() tells the app, which refuses to start on that data folder.
// - SetDeferred (counters): the value is in memory at once; the store's writer thread
//   commits it within kDeferredWindow, in one transaction with every deferred write of that
//   window. Flush() and the destructor commit what is pending. A process killed outright
//   loses at most the deferred writes of the last window (and of a commit cut short); a
//   Set or Erase of the same key always wins over a deferred value, whichever commits
//   first. The writer starts with the first deferred write.
// Main thread only, like the rest of the engine; the writer thread shares only the
// connection (dbMutex_) and the pending list (deferredMutex_) with it.

#include <atomic>
#include <bitset>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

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
    /// Hold "<file>.lock" for the store's life (see above).
    bool lock = true;
    /// Empty looks of the deferred writer before it sleeps until woken (240: a minute).
    int deferredIdleLooks = 240;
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
    void SetDeferred(std::string_view key, PrefValue value) override;
    void Flush() override;

    /// How often the writer looks for deferred writes to commit: a write waits at most this
    /// long (plus the commit) to reach the file.
    static constexpr std::chrono::milliseconds kDeferredWindow{250};

    const std::filesystem::path& File() const { return file_; }
    /// False when writes do not reach the file: it could not be opened, or only read-only.
    bool IsPersistent() const { return db_ != nullptr && !readOnly_; }
    /// The saved values were read, but nothing is written to the file this run.
    bool IsReadOnly() const { return readOnly_; }
    /// Another store (another copy of the game) holds the file's lock; this one did not
    /// touch the file. InUseMessage() says so, naming the holder's process id when known.
    bool InUseElsewhere() const { return inUseElsewhere_; }
    const std::string& InUseMessage() const { return inUseMessage_; }
    std::uint64_t WriteFailures() const override { return writeFailures_.load(); }
    std::string LastWriteError() const override;
    /// Deferred writes not on disk yet (waiting for the writer's window, or being committed).
    std::size_t PendingDeferred() const;
    /// Where a broken file was moved at open; empty when none was.
    const std::filesystem::path& SetAsidePath() const { return setAside_; }
    std::size_t Size() const { return cache_.Size(); }

  private:
    // Broken: the file is not a readable database of ours. Failed: it could not be used
    // for another reason. Reported: failed, and the reason is already logged.
    enum class OpenResult { Ok, Broken, Failed, Reported };

    OpenResult TryOpen();
    OpenResult TryOpenReadOnly();
    bool AcquireLock();
    void NotSaved(std::string why);
    OpenResult Load();
    OpenResult Fail(int rc, std::string_view what);
    void Close();
    bool SetAside();
    // Caller holds dbMutex_.
    void Commit(sqlite3_stmt* statement, std::string_view key);
    void BindUpsert(std::string_view key, const PrefValue& value);
    void WriteFailed(int rc, std::string_view key);
    void Undefer(std::string_view key);
    void CommitDeferred();
    void RunWriter();
    void StopWriter();

    struct Deferred {
        std::string key;
        PrefValue value;
        bool dirty = false;
    };

    std::filesystem::path file_;
    SqlitePrefsOptions options_;
    std::filesystem::path setAside_;
    std::string error_;  // why the last open step failed
    MemoryPrefsStore cache_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    std::bitset<256> logged_;  // primary SQLite result codes already reported
    bool readOnly_ = false;
    int lockFd_ = -1;
    bool inUseElsewhere_ = false;
    std::string inUseMessage_;
    std::string memoryOnly_;  // why writes stay in memory (empty while they reach the file)
    std::atomic<std::uint64_t> writeFailures_{0};
    std::string lastWriteError_;  // dbMutex_

    // The connection, its statements and logged_ are used by the main thread's writes and
    // the writer's commits, one at a time. Lock order: dbMutex_, then deferredMutex_.
    mutable std::mutex dbMutex_;
    mutable std::mutex deferredMutex_;
    std::vector<Deferred> deferred_;   // deferredMutex_; entries stay, so a rewrite allocates nothing
    bool wakeRequested_ = false;       // deferredMutex_: dirty entries wait for the writer
    bool parked_ = false;              // deferredMutex_: the writer sleeps until woken
    bool stopWriter_ = false;          // deferredMutex_
    std::size_t inFlight_ = 0;         // deferredMutex_: taken by a commit not finished yet
    std::condition_variable writerWake_;
    std::thread writer_;
    std::vector<std::pair<std::string, PrefValue>> batch_;  // dbMutex_; the writer's copy
};

}  // namespace zs
