#pragma once
// The analytics vendor on a desktop: it behaves like the phone SDK (an asynchronous
// dependency check answered on a thread of its own, collection switches, events with
// parameters, non-fatal reports) and keeps every event in the local event log, where the
// people who run the game read it. Its faults can be steered (the plan of the dependency
// check, a failing switch, a failing log call) by options and the driver.
//
// Events sent before analytics collection is switched on are dropped, as the vendor does.
// The session is one id per service, i.e. per start of the game.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/DependencyCheckPlan.h"
#include "platform/analytics/EventLog.h"

namespace zs {

class LocalAnalyticsService final : public AnalyticsService {
public:
    /// `log` null: events are counted, not kept.
    LocalAnalyticsService(std::unique_ptr<EventLog> log, DependencyCheckPlan plan = {});
    ~LocalAnalyticsService() override;

    void CheckAndFixDependenciesAsync(DependencyCallback done) override;
    AnalyticsApp* DefaultInstance() override { return &app_; }
    void SetAnalyticsCollectionEnabled(bool on) override;
    void SetCrashlyticsCollectionEnabled(bool on) override;
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
    void RecordException(std::string_view type, std::string_view message) override;

    // ---- steering (tests, the driver) --------------------------------------------------
    /// Answers a held check now, with `status` or the plan's. False when none is held.
    bool Answer(std::optional<DependencyStatus> status = std::nullopt);
    /// Waits (real time) until a check has answered and its callback returned.
    bool WaitAnswered(double timeoutSeconds);
    bool answered() const { return answered_.load(); }
    /// The collection switches raise an AnalyticsError with this text; empty: they work.
    void FailSwitches(std::string error);
    /// LogEvent raises an AnalyticsError with this text; empty: it works.
    void FailLogEvents(std::string error);

    bool analyticsCollection() const { return analytics_.load(); }
    bool crashCollection() const { return crash_.load(); }
    const std::string& session() const { return session_; }
    EventLog* log() { return log_.get(); }
    /// Events accepted (logged or counted) and dropped because collection was off.
    std::uint64_t accepted() const { return accepted_; }
    std::uint64_t dropped() const { return dropped_; }

    /// Installs the driver's analytics.* commands for this service.
    void RegisterAutomation();

private:
    std::unique_ptr<EventLog> log_;
    DependencyCheckPlan plan_;
    AnalyticsApp app_;
    std::string session_;
    std::atomic<bool> analytics_{false};
    std::atomic<bool> crash_{false};
    std::atomic<bool> answered_{false};

    std::mutex mutex_;  // the check's state and the fault texts
    std::condition_variable wake_;
    std::optional<DependencyStatus> release_;
    int holding_ = 0;  // checks waiting for Answer
    bool stop_ = false;
    std::string switchError_;
    std::string logError_;
    std::vector<std::thread> workers_;  // one per check asked for

    std::uint64_t accepted_ = 0;
    std::uint64_t dropped_ = 0;
    std::int64_t lastRead_ = 0;  // the driver's read mark
};

}  // namespace zs
