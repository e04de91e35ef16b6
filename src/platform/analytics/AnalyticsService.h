#pragma once
// The analytics and crash-reporting service, shaped like the vendor's mobile SDK so an
// Android build can put the real one behind it:
//
//   service.CheckAndFixDependenciesAsync([](DependencyStatus s) { /* on a worker thread */ });
//   service.SetAnalyticsCollectionEnabled(true);            // may throw AnalyticsError
//   service.LogEvent("Lvl_3_Start", {{"level", "3"}});      // may throw AnalyticsError
//   service.RecordException("InvalidOperationException", "message");  // non-fatal report
//
// The dependency answer arrives on a thread of the service's own, never the caller's.
// Everything else is called on the main thread, except the two collection switches, which
// the start-up calls from the answer's thread; implementations make those thread-safe.

#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zs {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
/// "Available", "UnavailableMissing", ...
const char* DependencyStatusName(DependencyStatus status);
/// The status of that name; false when there is none.
bool ParseDependencyStatus(std::string_view name, DependencyStatus& out);

/// An error the service raises (a refused call, a failed switch).
struct AnalyticsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct AnalyticsParameter {
    std::string_view name;
    std::string_view value;
};

/// The service's default app: what a successful dependency check hands out.
struct AnalyticsApp {
    std::string name = "[DEFAULT]";
};

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    using DependencyCallback = std::function<void(DependencyStatus)>;
    /// Checks (and on a phone, fixes) what the service needs; `done` runs once, on a worker
    /// thread, possibly long after the call returns.
    virtual void CheckAndFixDependenciesAsync(DependencyCallback done) = 0;
    /// The default app; valid while the service is installed.
    virtual AnalyticsApp* DefaultInstance() = 0;
    virtual void SetAnalyticsCollectionEnabled(bool on) = 0;
    virtual void SetCrashlyticsCollectionEnabled(bool on) = 0;
    /// Sends one event. Parameters with an empty name are left out, as the vendor does.
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
    /// Reports a caught error as a non-fatal crash report.
    virtual void RecordException(std::string_view type, std::string_view message) = 0;

    /// The service the game uses; null when none is installed (the gate then stays shut).
    static AnalyticsService* Get();
    static std::shared_ptr<AnalyticsService> Shared();
    static void Install(std::shared_ptr<AnalyticsService> service);
};

}  // namespace zs
