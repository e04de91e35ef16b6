#include "platform/prefs/SqlitePrefsStore.h"

#include "platform/engine/UtcStamp.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/Log.h"

namespace zs {
namespace {

// Values of the type column. They are on disk: never renumber.
enum StoredType : int { kInt = 1, kFloat = 2, kString = 3 };

// The value column has no declared type, so SQLite keeps each value's own storage class.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
// The count comes back as text through Exec, so TryOpen compares it with "0".
constexpr const char* kHasTable = "SELECT count(*) FROM sqlite_master WHERE name = 'prefs'";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
// Type and value change in one statement, so a key rewritten from int to string never pairs the
// old type with the new value.
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";

constexpr int kBusyTimeoutMs = 2000;  // another copy of the game holding the file briefly

// The low byte of an extended code is its primary code: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff
// gives 11, SQLITE_CORRUPT. Busy, full or read-only errors are not broken, so they leave the file
// where it is.
bool IsBrokenCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Why an existing file cannot be used; empty when it can, or when there is none yet.
// `broken`: it opens but is not a file at all (a folder), so it may be set aside; a file
// we may not open or cannot read (permission, I/O error) is left alone.
std::string UnreadableReason(const std::filesystem::path& file, bool& broken) {
    broken = false;
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);  // a FIFO must not block us
    if (fd < 0) {
        return errno == ENOENT ? std::string()
                               : std::error_code(errno, std::generic_category()).message();
    }
    char header[100];
    std::string reason;
    if (::read(fd, header, sizeof header) < 0) {
        broken = errno == EISDIR;
        reason = std::error_code(errno, std::generic_category()).message();
    }
    ::close(fd);
    return reason;
}

// The file as an SQLite URI (path characters that mean something in a URI escaped).
std::string FileUri(const std::filesystem::path& file, std::string_view query) {
    std::string out = "file:";
    for (unsigned char c : file.string()) {
        if (c == '?' || c == '#' || c == '%' || c < 0x20 || c >= 0x7f) {
            static const char* kHex = "0123456789ABCDEF";
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "?" + std::string(query);
}

// Runs one statement to completion; `first` receives the first column of the first row.
int Exec(sqlite3* db, const char* sql, std::string* first = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool firstRow = true;
    // Stepping goes on to the end even when just the first row is wanted, because a later step can
    // still report an error.
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (first && firstRow) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            *first = text ? reinterpret_cast<const char*>(text) : "";
        }
        firstRow = false;
    }
    sqlite3_finalize(statement);
    // SQLITE_DONE becomes SQLITE_OK, so callers have a single success value to test.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// += extends the file name itself, where /= would add a path component: "a.db" with "-wal" gives
// "a.db-wal".
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path out = file;
    out += std::string(suffix);
    return out;
}

// SQLITE_STATIC means SQLite keeps the pointer without copying, so the text must outlive the step
// in Commit. The length is passed explicitly because a string_view need not end in a null.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    if (!text.data()) text = "";  // a null pointer would bind SQL NULL
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path file, SqlitePrefsOptions options)
    : file_(std::move(file)), options_(options) {
    if (options_.lock && !AcquireLock()) {
        Log::Errorf("prefs: {}; keeping preferences in memory for this run", inUseMessage_);
        NotSaved(inUseMessage_);
        return;
    }
    bool brokenRead = false;
    std::string unreadable = UnreadableReason(file_, brokenRead);
    OpenResult result = OpenResult::Broken;
    if (unreadable.empty()) {
        result = TryOpen();
    } else {
        error_ = unreadable;
        result = brokenRead ? OpenResult::Broken : OpenResult::Failed;
    }
    if (result == OpenResult::Broken) {
        Close();
        cache_.Clear();
        result = SetAside() ? TryOpen() : OpenResult::Reported;
        if (result == OpenResult::Broken) result = OpenResult::Failed;  // even a new file is bad
    }
    if (result == OpenResult::Failed && unreadable.empty() && std::filesystem::exists(file_)) {
        // Readable but not writable (a read-only folder, file or file system): the saved
        // progress is played on; only this run's changes are lost.
        const std::string why = error_;
        Close();
        cache_.Clear();
        if (TryOpenReadOnly() == OpenResult::Ok) {
            readOnly_ = true;
            NotSaved("the preference file cannot be written (" + why + ")");
            Log::Errorf("prefs: {} cannot be written ({}); playing on the saved progress, which will "
                        "not be saved this run",
                        file_.string(), why);
            return;
        }
        error_ = why;
    }
    if (result == OpenResult::Failed) {
        Log::Errorf("prefs: cannot use {} ({}); keeping preferences in memory for this run",
                    file_.string(), error_);
    }
    if (result != OpenResult::Ok) {
        Close();
        cache_.Clear();  // a read cut short: defaults, not half of the file
        NotSaved("the preference file cannot be used (" + error_ + ")");
    }
    // The writer of deferred values starts with the store, not at the first such value (a
    // level's first frame would pay for the thread).
    if (upsert_) writer_ = std::thread([this] { RunWriter(); });
}

bool SqlitePrefsStore::AcquireLock() {
    const std::filesystem::path lockFile = WithSuffix(file_, ".lock");
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return true;  // a folder we cannot write to: nobody can write the file either
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        char pid[32] = {};
        ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
        ::close(fd);
        std::string holder = n > 0 ? std::string(pid, static_cast<std::size_t>(n)) : std::string();
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
        inUseElsewhere_ = true;
        inUseMessage_ = fmt::format("{} is in use by another running copy of the game{}", file_.string(),
                                    holder.empty() ? std::string() : " (process " + holder + ")");
        return false;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    lockFd_ = fd;
    return true;
}

void SqlitePrefsStore::NotSaved(std::string why) { memoryOnly_ = std::move(why); }

SqlitePrefsStore::~SqlitePrefsStore() {
    StopWriter();
    CommitDeferred();
    Close();
    if (lockFd_ >= 0) ::close(lockFd_);  // releases the lock
}

// Call this before Close: the detailed message belongs to the open connection. The generic text
// for rc serves when there is no handle at all.
SqlitePrefsStore::OpenResult SqlitePrefsStore::Fail(int rc, std::string_view what) {
    error_ = std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    return IsBrokenCode(rc) ? OpenResult::Broken : OpenResult::Failed;
}

// An early return can leave db_ open, even when sqlite3_open_v2 itself failed; the constructor
// then calls Close.
SqlitePrefsStore::OpenResult SqlitePrefsStore::TryOpen() {
    int flags =
        options_.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // Nothing is written before the file is known to be ours, so a file set aside keeps its
    // bytes. The check reads the header first (where a non-database shows) and then every
    // page: the file is small, and it catches damage that reading our table could miss.
    std::string check;
    // Damage shows in two ways: as an error code from the statement, or as a successful run whose
    // first row is something other than "ok".
    if ((rc = Exec(db_, "PRAGMA quick_check", &check)) != SQLITE_OK) return Fail(rc, "check");
    if (check != "ok") {
        error_ = "check: " + check;
        return OpenResult::Broken;
    }
    std::string tables;
    if ((rc = Exec(db_, kHasTable, &tables)) != SQLITE_OK) return Fail(rc, "schema");
    if (tables == "0") {
        if ((rc = Exec(db_, kSchema)) != SQLITE_OK) return Fail(rc, "schema");
    }
    if (OpenResult loaded = Load(); loaded != OpenResult::Ok) return loaded;

    std::string mode;
    if ((rc = Exec(db_, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK)
        return Fail(rc, "journal mode");
    if (mode != "wal") {
        Log::Warningf("prefs: {} stays in journal mode '{}' (WAL not available)", file_.string(),
                      mode);
    }
    const char* sync =
        options_.sync == PrefsSync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
    // This setting belongs to the connection and is not stored in the file, so it is applied at
    // each open.
    if ((rc = Exec(db_, sync)) != SQLITE_OK) return Fail(rc, "synchronous");
    if (options_.maxPageCount > 0) {
        std::string sql = "PRAGMA max_page_count=" + std::to_string(options_.maxPageCount);
        if ((rc = Exec(db_, sql.c_str())) != SQLITE_OK) return Fail(rc, "page cap");
    }
    // Prepared last, so Set and Erase can take a non-null statement as proof that the open went
    // through.
    if ((rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr)) !=
            SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_, kErase, -1, SQLITE_PREPARE_PERSISTENT, &erase_, nullptr)) !=
            SQLITE_OK) {
        return Fail(rc, "prepare");
    }
    return OpenResult::Ok;
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::TryOpenReadOnly() {
    // Plainly first (it reads a log left by a killed run, where the folder holds its index);
    // then as immutable, which needs no index file beside it.
    for (bool immutable : {false, true}) {
        const std::string name = immutable ? FileUri(file_, "immutable=1") : file_.string();
        int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0), nullptr);
        std::string check;
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            rc = Exec(db_, "PRAGMA quick_check", &check);
        }
        if (rc == SQLITE_OK && check == "ok" && Load() == OpenResult::Ok) return OpenResult::Ok;
        Close();
        cache_.Clear();
    }
    return OpenResult::Failed;
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::Load() {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr);
    if (rc != SQLITE_OK) {
        // Fail is called first for the message it puts in error_, even if its verdict is replaced
        // below.
        OpenResult result = Fail(rc, "read");
        // A "prefs" table of another shape: the file is not ours.
        return (rc & 0xff) == SQLITE_ERROR ? OpenResult::Broken : result;
    }
    int unknown = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        // The length is asked for after the text, so it counts the bytes of that UTF-8 text, and a
        // key with an embedded null keeps its full length.
        std::string_view keyView(key ? key : "",
                                 static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        switch (sqlite3_column_int(select, 1)) {
            case kInt:
                cache_.Set(keyView, sqlite3_column_int(select, 2));
                break;
            case kFloat:
                // SQLite stores a NaN as NULL.
                cache_.Set(keyView, sqlite3_column_type(select, 2) == SQLITE_NULL
                                        ? std::numeric_limits<float>::quiet_NaN()
                                        : static_cast<float>(sqlite3_column_double(select, 2)));
                break;
            case kString: {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
                cache_.Set(keyView,
                           std::string(text ? text : "",
                                       static_cast<std::size_t>(sqlite3_column_bytes(select, 2))));
                break;
            }
            default:
                // The row stays in the file but not in the cache, so Find treats its key as
                // absent.
                ++unknown;
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return Fail(rc, "read");
    if (unknown > 0) {
        Log::Warningf("prefs: {} holds {} values of unknown type; ignoring them", file_.string(),
                      unknown);
    }
    return OpenResult::Ok;
}

// Finalize and close accept null, so this works after a partly finished open and may be repeated.
// The statements go first because the connection cannot be fully released while they exist.
void SqlitePrefsStore::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqlitePrefsStore::SetAside() {
    std::filesystem::path target = WithSuffix(file_, ".broken-" + UtcStamp());
    std::error_code ec;
    // symlink_status does not follow links, so even a dangling link counts as a taken name; rename
    // would otherwise replace it. Further tries end in "-2", "-3" and so on.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(target, ec)); ++n) {
        target = WithSuffix(file_, ".broken-" + UtcStamp() + "-" + std::to_string(n));
    }
    std::filesystem::rename(file_, target, ec);
    if (ec) {
        Log::Errorf(
            "prefs: {} cannot be read as a preference file ({}) and could not be moved to {} ({}); "
            "keeping preferences in memory for this run",
            file_.string(), error_, target.string(), ec.message());
        return false;
    }
    // The old log and index belong to the old file; left here they would be replayed into
    // the new one.
    for (std::string_view suffix : {"-wal", "-shm", "-journal"}) {
        // The parts take the new name plus their old suffix, so SQLite can still match them to the
        // moved database. An error here does not undo the move.
        std::filesystem::path part = WithSuffix(file_, suffix);
        if (std::filesystem::exists(std::filesystem::symlink_status(part, ec))) {
            std::filesystem::rename(part, WithSuffix(target, suffix), ec);
        }
    }
    setAside_ = target;
    Log::Errorf(
        "prefs: {} cannot be read as a preference file ({}); moved it to {} and starting from "
        "defaults",
        file_.string(), error_, target.string());
    return true;
}

const PrefValue* SqlitePrefsStore::Find(std::string_view key) const {
    return cache_.Find(key);
}

void SqlitePrefsStore::Set(std::string_view key, PrefValue value) {
    {
        std::lock_guard db(dbMutex_);
        Undefer(key);
        if (upsert_) {
            BindUpsert(key, value);
            Commit(upsert_, key);
        } else {
            ++writeFailures_;
            lastWriteError_ = memoryOnly_;
        }
    }
    cache_.Set(key, std::move(value));
}

bool SqlitePrefsStore::Erase(std::string_view key) {
    {
        std::lock_guard db(dbMutex_);
        Undefer(key);
        if (erase_) {
            BindText(erase_, 1, key);
            Commit(erase_, key);
        } else {
            ++writeFailures_;
            lastWriteError_ = memoryOnly_;
        }
    }
    return cache_.Erase(key);
}

void SqlitePrefsStore::SetDeferred(std::string_view key, PrefValue value) {
    if (!upsert_) {
        Set(key, std::move(value));  // nothing to defer to: counted as the write it is
        return;
    }
    if (!writer_.joinable()) writer_ = std::thread([this] { RunWriter(); });
    bool wake = false;
    {
        std::lock_guard lock(deferredMutex_);
        auto it = std::find_if(deferred_.begin(), deferred_.end(), [key](const Deferred& d) { return d.key == key; });
        if (it == deferred_.end()) {
            deferred_.push_back(Deferred{std::string(key), value, true});
        } else {
            it->value = value;
            it->dirty = true;
        }
        wakeRequested_ = true;
        wake = parked_;
        parked_ = false;
    }
    if (wake) writerWake_.notify_one();  // only after a long quiet spell
    cache_.Set(key, std::move(value));
}

void SqlitePrefsStore::Flush() { CommitDeferred(); }

std::size_t SqlitePrefsStore::PendingDeferred() const {
    std::lock_guard lock(deferredMutex_);
    return inFlight_ + static_cast<std::size_t>(
        std::count_if(deferred_.begin(), deferred_.end(), [](const Deferred& d) { return d.dirty; }));
}

std::string SqlitePrefsStore::LastWriteError() const {
    std::lock_guard db(dbMutex_);
    return lastWriteError_;
}

// A Set or Erase of the key is newer than its deferred value, which must not land after it.
void SqlitePrefsStore::Undefer(std::string_view key) {
    std::lock_guard lock(deferredMutex_);
    for (Deferred& d : deferred_) {
        if (d.key == key) d.dirty = false;
    }
}

// The writer looks for deferred writes once a window, so a write need not wake it (a wake
// costs the calling thread more than the write itself). After deferredIdleLooks empty looks it
// sleeps until the next write wakes it: an app left alone wakes no thread.
void SqlitePrefsStore::RunWriter() {
    std::unique_lock lock(deferredMutex_);
    int idle = 0;
    for (;;) {
        if (parked_) writerWake_.wait(lock, [this] { return !parked_ || stopWriter_; });
        else writerWake_.wait_for(lock, kDeferredWindow, [this] { return stopWriter_; });
        if (stopWriter_) return;  // the destructor commits what is left
        if (!wakeRequested_) {
            parked_ = ++idle >= options_.deferredIdleLooks;
            continue;
        }
        idle = 0;
        lock.unlock();
        CommitDeferred();
        lock.lock();
    }
}

void SqlitePrefsStore::StopWriter() {
    if (!writer_.joinable()) return;
    {
        std::lock_guard lock(deferredMutex_);
        stopWriter_ = true;
    }
    writerWake_.notify_one();
    writer_.join();
}

// One transaction for the window's writes: one sync of the log instead of one per write.
void SqlitePrefsStore::CommitDeferred() {
    std::lock_guard db(dbMutex_);
    batch_.clear();
    {
        std::lock_guard lock(deferredMutex_);
        wakeRequested_ = false;
        for (Deferred& d : deferred_) {
            if (!d.dirty) continue;
            batch_.emplace_back(d.key, d.value);
            d.dirty = false;
        }
        inFlight_ = batch_.size();
    }
    struct Landed {
        SqlitePrefsStore& s;
        ~Landed() {
            std::lock_guard lock(s.deferredMutex_);
            s.inFlight_ = 0;
        }
    } landed{*this};
    if (batch_.empty() || !upsert_) return;
    const bool transaction = Exec(db_, "BEGIN IMMEDIATE") == SQLITE_OK;
    for (const auto& [key, value] : batch_) {
        BindUpsert(key, value);
        Commit(upsert_, key);
    }
    if (!transaction) return;  // each write was its own commit
    if (int rc = Exec(db_, "COMMIT"); rc != SQLITE_OK) {
        writeFailures_ += batch_.size() - 1;
        WriteFailed(rc, batch_.front().first);
        Exec(db_, "ROLLBACK");
    }
}

void SqlitePrefsStore::BindUpsert(std::string_view key, const PrefValue& value) {
    BindText(upsert_, 1, key);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert_, 2, kInt);
        sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(upsert_, 2, kFloat);
        sqlite3_bind_double(upsert_, 3, *f);
    } else {
        sqlite3_bind_int(upsert_, 2, kString);
        BindText(upsert_, 3, std::get<std::string>(value));
    }
}

void SqlitePrefsStore::Commit(sqlite3_stmt* statement, std::string_view key) {
    if (int rc = sqlite3_step(statement); rc != SQLITE_DONE) WriteFailed(rc, key);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);  // the bound text is not ours to keep pointing at
}

void SqlitePrefsStore::WriteFailed(int rc, std::string_view key) {
    ++writeFailures_;
    lastWriteError_ = sqlite3_errmsg(db_);
    int primary = rc & 0xff;
    if (!logged_.test(static_cast<std::size_t>(primary))) {
        logged_.set(static_cast<std::size_t>(primary));
        Log::Errorf(
            "prefs: could not save \"{}\" to {}: {}; keeping it in memory for this run "
            "(later failures of this kind are not logged)",
            key, file_.string(), sqlite3_errmsg(db_));
    }
}

}  // namespace zs
