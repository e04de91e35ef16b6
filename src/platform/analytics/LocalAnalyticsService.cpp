/*
 * Plays the analytics vendor on a desktop: each dependency check gets a worker thread that waits
 * as the plan says and then calls back, and events that pass the fault and collection tests go to
 * the event log as JSON. mutex_ and wake_ tie the workers to Answer, WaitAnswered and the
 * destructor, while the collection flags are atomics because a callback may set them from a
 * worker. The driver's commands capture this, so the destructor has to unregister them.
 */
#include "platform/analytics/LocalAnalyticsService.h"

#include <unistd.h>

#include <chrono>
#include <random>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/automation/AutomationCommands.h"
#include "platform/crash/CrashReporter.h"
#include "platform/device/DeviceClock.h"
#include "platform/engine/Log.h"

namespace zs {
namespace {

std::string NewSession() {
    std::random_device device;  // not the game's generator: a session id must not move its draws
    return fmt::format("{:08x}{:08x}", device(), device());
}

}  // namespace

LocalAnalyticsService::LocalAnalyticsService(std::unique_ptr<EventLog> log, DependencyCheckPlan plan)
    : log_(std::move(log)), plan_(plan), session_(NewSession()) {}

LocalAnalyticsService::~LocalAnalyticsService() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;  // a held or late check never answers now
    }
    wake_.notify_all();
    // Joined without mutex_, which the workers need in order to wake and leave. A callback already
    // running is waited for.
    for (std::thread& t : workers_) t.join();
    for (const char* name : {"analytics.events", "analytics.answer", "analytics.faults", "analytics.wait"})
        AutomationCommands::Unregister(name);
}

void LocalAnalyticsService::CheckAndFixDependenciesAsync(DependencyCallback done) {
    std::lock_guard lock(mutex_);
    if (plan_.hold) ++holding_;  // held from the call on, so Answer may come at once
    workers_.emplace_back([this, done = std::move(done)] {
        std::unique_lock lock(mutex_);
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(plan_.delaySeconds);
        // The predicate looks at stop_ alone, so an Answer during the delay does not cut it short:
        // with "late:2,hold" the worker still waits its two seconds, then finds release_ set and
        // goes on.
        wake_.wait_until(lock, until, [&] { return stop_; });
        if (plan_.hold) {
            wake_.wait(lock, [&] { return stop_ || release_.has_value(); });
            --holding_;
        }
        if (stop_) return;
        // release_ is set only by Answer, which refuses when nothing is held, so plans without a
        // hold report their own status.
        const DependencyStatus status = release_.value_or(plan_.status);
        // The callback may flip the collection switches, which lock mutex_, so keeping it here
        // would deadlock. Because answered_ is set afterwards, WaitAnswered also knows that the
        // callback has returned.
        lock.unlock();
        done(status);
        lock.lock();
        answered_ = true;
        lock.unlock();
        wake_.notify_all();
    });
}

bool LocalAnalyticsService::Answer(std::optional<DependencyStatus> status) {
    {
        std::lock_guard lock(mutex_);
        // release_ is not cleared once set, so one Answer serves all the checks held and a second
        // returns false.
        if (holding_ == 0 || release_) return false;
        release_ = status.value_or(plan_.status);
    }
    wake_.notify_all();
    return true;
}

// answered_ stays true after the first check, so later calls return at once.
bool LocalAnalyticsService::WaitAnswered(double timeoutSeconds) {
    std::unique_lock lock(mutex_);
    return wake_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), [&] { return answered_.load(); });
}

void LocalAnalyticsService::FailSwitches(std::string error) {
    std::lock_guard lock(mutex_);
    switchError_ = std::move(error);
}

void LocalAnalyticsService::FailLogEvents(std::string error) {
    std::lock_guard lock(mutex_);
    logError_ = std::move(error);
}

void LocalAnalyticsService::SetAnalyticsCollectionEnabled(bool on) {
    {
        std::lock_guard lock(mutex_);
        // Throwing before the store leaves the switch as it was.
        if (!switchError_.empty()) throw AnalyticsError(switchError_);
    }
    analytics_ = on;
}

void LocalAnalyticsService::SetCrashlyticsCollectionEnabled(bool on) {
    {
        std::lock_guard lock(mutex_);
        if (!switchError_.empty()) throw AnalyticsError(switchError_);
    }
    crash_ = on;
}

void LocalAnalyticsService::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    {
        std::lock_guard lock(mutex_);
        // Tested ahead of the collection flag: a simulated fault throws even while collection is
        // off, and the event counts as neither accepted nor dropped.
        if (!logError_.empty()) throw AnalyticsError(logError_);
    }
    if (!analytics_.load(std::memory_order_acquire)) {
        ++dropped_;
        return;
    }
    ++accepted_;
    if (!log_) return;
    nlohmann::json p = nlohmann::json::object();
    // A repeated name keeps its last value.
    for (const AnalyticsParameter& a : parameters)
        if (!a.name.empty()) p[std::string(a.name)] = std::string(a.value);
    // The replace handler writes U+FFFD for invalid UTF-8, where the default handler would make
    // dump throw.
    log_->Append(session_, DeviceClock::Now(), name,
                 p.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void LocalAnalyticsService::RecordException(std::string_view type, std::string_view message) {
    if (!crash_.load()) {
        Log::Info("LocalAnalyticsService: crash collection is off; the caught error is not reported");
        return;
    }
    CrashReporter::WriteNonFatal(type, message);
}

void LocalAnalyticsService::RegisterAutomation() {
    AutomationCommands::Register({"analytics.events", "analytics events sent since the last read (local log)", {},
                                  [this](const AutomationArgs&) {
        nlohmann::json list = nlohmann::json::array();
        if (log_) {
            // ReadAfter flushes, so events logged just before are included; moving lastRead_ to
            // each id keeps the next read from repeating them.
            for (const LoggedEvent& e : log_->ReadAfter(lastRead_)) {
                list.push_back(EventLog::ToJson(e));
                lastRead_ = e.id;
            }
        }
        return nlohmann::json{{"events", list}, {"session", session_}, {"answered", answered()},
                              {"collecting", analyticsCollection()}, {"dropped", dropped_}};
    }});
    AutomationCommands::Register({"analytics.answer", "answer a held dependency check (answered false when none is held)", {"status"},
                                  [this](const AutomationArgs& a) {
        std::optional<DependencyStatus> status;
        if (a.Has("status")) {
            DependencyStatus s;
            if (!ParseDependencyStatus(a.String("status"), s)) a.Fail("status", "a dependency status such as \"Available\"");
            status = s;
        }
        // false: no check was held (only --analytics-check hold holds one)
        return nlohmann::json{{"answered", Answer(status)}};
    }});
    AutomationCommands::Register({"analytics.wait", "wait until the dependency check has answered (real seconds)",
                                  {"timeout"}, [this](const AutomationArgs& a) {
        const bool done = WaitAnswered(a.Number("timeout", 0, 60, 5));
        return nlohmann::json{{"answered", done}, {"collecting", analyticsCollection()}};
    }});
    AutomationCommands::Register({"analytics.faults", "make the collection switches or event logging fail",
                                  {"switches", "log"}, [this](const AutomationArgs& a) {
        if (a.Has("switches")) FailSwitches(a.Bool("switches") ? "collection switch refused (simulated)" : "");
        if (a.Has("log")) FailLogEvents(a.Bool("log") ? "event refused (simulated)" : "");
        // Locked only now because FailSwitches and FailLogEvents take the same non-recursive
        // mutex. With neither argument the command just reports the current faults.
        std::lock_guard lock(mutex_);
        return nlohmann::json{{"switches", !switchError_.empty()}, {"log", !logError_.empty()}};
    }});
}

}  // namespace zs
