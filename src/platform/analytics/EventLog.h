#pragma once
// The local event log: every analytics event the game sends, in a SQLite file in the data
// folder, so the people who run the game can read what it reported (zs_headless --events).
//
// - Append() only queues the event and returns (no file access on the caller's thread); a
//   writer thread commits what is queued in one transaction per batch. Flush() waits until
//   every event appended before it is on disk; the destructor flushes, so an event whose
//   Append() returned is never lost on a clean exit.
// - Bounded: past `maxEvents` rows the oldest are deleted after each batch.
// - Ids only grow (AUTOINCREMENT), so a reader can ask for what came after the last id it saw.
// - A file that is not our database is set aside as "<file>.broken-<UTC time>" with one
//   error line, and a fresh one is started. A file that cannot be opened at all leaves the
//   log dropping events, with one error line.
// Append and Flush may be called from any thread.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;

namespace zs {

struct LoggedEvent {
    std::int64_t id = 0;
    std::string session;
    double deviceTime = 0;  // seconds since the epoch, as the device clock read it
    std::string name;
    std::string parameters;  // a JSON object
};

struct EventLogOptions {
    std::size_t maxEvents = 20000;
};

class EventLog {
public:
    explicit EventLog(std::filesystem::path file, EventLogOptions options = {});
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void Append(std::string_view session, double deviceTime, std::string_view name, std::string parameters);
    void Flush();

    /// Committed events with an id above `after`, oldest first (flushes first).
    std::vector<LoggedEvent> ReadAfter(std::int64_t after);
    /// Reads a log file without writing to it; false with the reason when it cannot.
    static bool ReadFile(const std::filesystem::path& file, std::vector<LoggedEvent>& out, std::string& error);

    /// {"id", "session", "deviceTime", "name", "parameters"} of one event.
    static nlohmann::json ToJson(const LoggedEvent& e);

    const std::filesystem::path& file() const { return file_; }
    bool persistent() const { return db_ != nullptr; }
    /// Events appended / committed since the log was opened.
    std::uint64_t appended() const;
    std::uint64_t committed() const;

    static constexpr std::string_view kFileName = "events.sqlite3";

private:
    struct Pending {
        std::string session;
        double deviceTime;
        std::string name;
        std::string parameters;
    };

    bool Open();
    void Run();
    void Commit(std::vector<Pending>& batch);

    std::filesystem::path file_;
    EventLogOptions options_;
    sqlite3* db_ = nullptr;

    mutable std::mutex mutex_;
    std::condition_variable wake_;      // the writer: work or stop
    std::condition_variable done_;      // flushers: a batch was committed
    std::vector<Pending> queue_;
    std::uint64_t appended_ = 0;
    std::uint64_t committed_ = 0;
    bool stop_ = false;
    std::mutex dbMutex_;  // the writer's batch and a reader's query take turns on the file
    std::thread writer_;
};

}  // namespace zs
