/*
 * Queues analytics events in memory and has one writer thread store them in SQLite. Append fills
 * queue_, Run swaps it out and passes it to Commit, and the growth of committed_ tells Flush when
 * its events have been dealt with. mutex_ guards the queue and the counters, dbMutex_ guards the
 * connection, and the writer does not hold both at once, so appending does not wait for the disk.
 */
#include "platform/analytics/EventLog.h"

#include "platform/engine/UtcStamp.h"

#include <sqlite3.h>

#include <ctime>
#include <system_error>

#include "platform/engine/Log.h"

namespace zs {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, session TEXT NOT NULL, device_time REAL NOT NULL, "
    "name TEXT NOT NULL, parameters TEXT NOT NULL)";
constexpr const char* kInsert =
    "INSERT INTO events(session, device_time, name, parameters) VALUES(?1, ?2, ?3, ?4)";
// With ids up to 20005 and a limit of 20000 this deletes ids up to 5 and leaves 6 to 20005.
constexpr const char* kTrim = "DELETE FROM events WHERE id <= (SELECT max(id) FROM events) - ?1";
constexpr const char* kSelectAfter =
    "SELECT id, session, device_time, name, parameters FROM events WHERE id > ?1 ORDER BY id";

bool IsBroken(int rc) {
    // Extended result codes keep the primary code in their low byte: 267 & 0xff is 11,
    // SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

int Prepare(sqlite3* db, const char* sql, sqlite3_stmt** s) { return sqlite3_prepare_v2(db, sql, -1, s, nullptr); }

std::string Column(sqlite3_stmt* s, int i) {
    const unsigned char* t = sqlite3_column_text(s, i);
    return t ? reinterpret_cast<const char*>(t) : "";
}

// Reads every row above `after` of an open database.
int Select(sqlite3* db, std::int64_t after, std::vector<LoggedEvent>& out) {
    sqlite3_stmt* s = nullptr;
    int rc = Prepare(db, kSelectAfter, &s);
    if (rc != SQLITE_OK) return rc;
    sqlite3_bind_int64(s, 1, after);
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        out.push_back(LoggedEvent{sqlite3_column_int64(s, 0), Column(s, 1), sqlite3_column_double(s, 2),
                                  Column(s, 3), Column(s, 4)});
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

EventLog::EventLog(std::filesystem::path file, EventLogOptions options)
    : file_(std::move(file)), options_(options) {
    // Open has closed its connection by the time it returns false, so the file can be renamed and
    // a second Open can create a new one. That second result is not needed, because db_ shows
    // whether it worked.
    if (!Open()) {
        std::error_code ec;
        std::filesystem::path aside = file_;
        aside += ".broken-" + UtcStamp();
        std::filesystem::rename(file_, aside, ec);
        if (!ec) {
            Log::Errorf("EventLog: {} is not an event log; moved it to {} and started a fresh one", file_.string(),
                        aside.string());
            Open();
        }
    }
    if (!db_) Log::Errorf("EventLog: cannot open {}; analytics events are not kept this run", file_.string());
    writer_ = std::thread([this] { Run(); });
}

EventLog::~EventLog() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    writer_.join();  // the writer drains the queue before it stops
    if (db_) sqlite3_close(db_);
}

// True does not mean open: a locked or unwritable file also gives true with db_ left null, which
// keeps the constructor from moving a file that may be good.
bool EventLog::Open() {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    sqlite3* db = nullptr;
    // NOMUTEX leaves locking to the caller, which is why Commit and ReadAfter take dbMutex_.
    // SQLite reads the file lazily, so one that is no database shows up at the statements below.
    int rc = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        // Only a file that holds something else is set aside; other failures keep it.
        return !IsBroken(rc);
    }
    db_ = db;
    return true;
}

void EventLog::Append(std::string_view session, double deviceTime, std::string_view name, std::string parameters) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(Pending{std::string(session), deviceTime, std::string(name), std::move(parameters)});
        ++appended_;
    }
    wake_.notify_one();
}

void EventLog::Flush() {
    std::unique_lock lock(mutex_);
    // Fixes the goal at call time, so later appends cannot prolong the wait: with 7 appended and 4
    // committed it waits for 7.
    const std::uint64_t target = appended_;
    wake_.notify_one();
    done_.wait(lock, [&] { return committed_ >= target; });
}

std::uint64_t EventLog::appended() const {
    std::lock_guard lock(mutex_);
    return appended_;
}

std::uint64_t EventLog::committed() const {
    std::lock_guard lock(mutex_);
    return committed_;
}

void EventLog::Run() {
    std::vector<Pending> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (queue_.empty() && stop_) return;
        batch.swap(queue_);
        // Commit runs unlocked so that Append can go on filling queue_, which is now the emptied
        // vector of the last round.
        lock.unlock();
        Commit(batch);
        const std::size_t n = batch.size();
        batch.clear();
        lock.lock();
        // Counts the batch even if Commit failed, since Flush would otherwise wait for ever.
        committed_ += n;
        done_.notify_all();
    }
}

// Writes the batch and the trim in one transaction, so a failure at either step rolls both back.
// After the first error rc skips the remaining steps; insert may then be null, which
// sqlite3_finalize accepts.
void EventLog::Commit(std::vector<Pending>& batch) {
    std::lock_guard files(dbMutex_);
    if (!db_) return;  // counted as handled: the open already said these are not kept
    sqlite3_stmt* insert = nullptr;
    int rc = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = Prepare(db_, kInsert, &insert);
    for (const Pending& p : batch) {
        if (rc != SQLITE_OK) break;
        // SQLITE_STATIC makes SQLite use the strings in place; they stay valid because Run clears
        // the batch after Commit has returned.
        sqlite3_bind_text(insert, 1, p.session.data(), static_cast<int>(p.session.size()), SQLITE_STATIC);
        sqlite3_bind_double(insert, 2, p.deviceTime);
        sqlite3_bind_text(insert, 3, p.name.data(), static_cast<int>(p.name.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 4, p.parameters.data(), static_cast<int>(p.parameters.size()), SQLITE_STATIC);
        rc = sqlite3_step(insert) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    if (rc == SQLITE_OK) {
        sqlite3_stmt* trim = nullptr;
        rc = Prepare(db_, kTrim, &trim);
        if (rc == SQLITE_OK) {
            sqlite3_bind_int64(trim, 1, static_cast<sqlite3_int64>(options_.maxEvents));
            rc = sqlite3_step(trim) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
            sqlite3_finalize(trim);
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // Logged before the rollback, which would replace the connection's error message.
        Log::Errorf("EventLog: {} events not written to {}: {}", batch.size(), file_.string(), sqlite3_errmsg(db_));
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

std::vector<LoggedEvent> EventLog::ReadAfter(std::int64_t after) {
    // Must come before dbMutex_ is taken: the writer needs that mutex to commit, so flushing while
    // holding it would deadlock.
    Flush();
    std::vector<LoggedEvent> out;
    std::lock_guard files(dbMutex_);
    if (db_ && Select(db_, after, out) != SQLITE_OK)
        Log::Errorf("EventLog: cannot read {}: {}", file_.string(), sqlite3_errmsg(db_));
    return out;
}

bool EventLog::ReadFile(const std::filesystem::path& file, std::vector<LoggedEvent>& out, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        error = "no event log at " + file.string();
        return false;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) rc = Select(db, 0, out);
    // A failed open can still yield a handle that carries the message and has to be closed;
    // closing null does nothing.
    if (rc != SQLITE_OK) error = file.string() + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

}  // namespace zs

namespace zs {

nlohmann::json EventLog::ToJson(const LoggedEvent& e) {
    // The false argument turns exceptions off, so malformed text comes back as a discarded value.
    nlohmann::json parameters = nlohmann::json::parse(e.parameters, nullptr, false);
    if (parameters.is_discarded()) parameters = e.parameters;  // kept as the text it is
    return {{"id", e.id}, {"session", e.session}, {"deviceTime", e.deviceTime}, {"name", e.name},
            {"parameters", parameters}};
}

}  // namespace zs
