#pragma once
// The platform services of a desktop or headless run, installed for the life of the app:
// crash reports (and the line naming an earlier run's report), the analytics vendor with
// its local event log, the reminder schedule, the share sheet and the social SDK, each
// with its driver commands. Files live in the data folder.

#include <filesystem>
#include <memory>
#include <string>

namespace zs {

class LocalAnalyticsService;
class DesktopNotifications;
class ClipboardShareSheet;
class SimulatedSocialSdk;

struct PlatformServicesOptions {
    std::filesystem::path dataDir;
    bool headless = true;
    /// The simulated dependency check: "now", "late:S", "hold", "fail[:STATUS]".
    std::string analyticsCheck = "now";
    /// Fatal-signal and terminate handlers (the executables; tests keep the sanitizers').
    bool crashReports = false;
};

/// Empty when `plan` is a dependency-check plan; else what is wrong (for option checks).
std::string AnalyticsCheckError(const std::string& plan);

class PlatformServices {
public:
    explicit PlatformServices(const PlatformServicesOptions& options);
    ~PlatformServices();  // uninstalls; the event log is flushed before it returns
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    LocalAnalyticsService& analytics() { return *analytics_; }
    DesktopNotifications& notifications() { return *notifications_; }
    ClipboardShareSheet& share() { return *share_; }
    SimulatedSocialSdk& social() { return *social_; }

private:
    std::shared_ptr<LocalAnalyticsService> analytics_;
    std::shared_ptr<DesktopNotifications> notifications_;
    std::shared_ptr<ClipboardShareSheet> share_;
    std::shared_ptr<SimulatedSocialSdk> social_;
};

}  // namespace zs
