/*
 * Sets up the app's platform services in the constructor and takes them down in the destructor.
 * Each service is created, registers its driver commands and only then becomes the global instance
 * behind its interface; the object keeps its own pointer, which the accessors in the header use
 * for the concrete type. Teardown clears those globals in reverse order of installation.
 */
#include "app/PlatformServices.h"

#include <signal.h>

#include "platform/analytics/LocalAnalyticsService.h"
#include "platform/automation/AutomationCommands.h"
#include "platform/crash/CrashReporter.h"
#include "platform/device/AppIdentity.h"
#include "platform/engine/Log.h"
#include "platform/notify/DesktopNotifications.h"
#include "platform/share/ClipboardShareSheet.h"
#include "platform/social/SimulatedSocialSdk.h"

namespace zs {
namespace {

// Volatile applies to the pointer itself, so its value has to be read at run time and the compiler
// cannot reason from the known address when it builds the store in "segv".
int* volatile g_unmapped = reinterpret_cast<int*>(16);

// A developer's way to test the crash reports with a real fault; no player reaches it.
void RegisterCrashFault() {
    AutomationCommands::Register({"crash.fault", "end the process by a real fault: segv, abort, fpe, bus or ill",
                                  {"kind"}, [](const AutomationArgs& a) -> nlohmann::json {
        const std::string kind = a.String("kind");
        Log::Errorf("crash.fault: ending the process by {}, as asked", kind);
        if (kind == "segv") *g_unmapped = 1;
        else if (kind == "abort") ::raise(SIGABRT);
        else if (kind == "fpe") ::raise(SIGFPE);
        else if (kind == "bus") ::raise(SIGBUS);
        else if (kind == "ill") ::raise(SIGILL);
        // Reached at once for an unknown kind, since none of the branches above matched.
        a.Fail("kind", "one of segv, abort, fpe, bus, ill");
    }});
}

}  // namespace

// Parses into a throwaway plan with the same parser the constructor uses, so an option check and
// the real start-up agree on what is valid.
std::string AnalyticsCheckError(const std::string& plan) {
    DependencyCheckPlan parsed;
    std::string error;
    return DependencyCheckPlan::Parse(plan, parsed, error) ? std::string() : error;
}

PlatformServices::PlatformServices(const PlatformServicesOptions& o) {
    const AppIdentity& app = AppIdentity::Get();
    if (o.crashReports) {
        CrashReporter::Announce(o.dataDir);
        CrashReporter::Install(o.dataDir, app.version, app.packageId);
        RegisterCrashFault();
    } else {
        // The same folder, version and package id as the other branch, but without handlers and
        // without the crash.fault command.
        CrashReporter::Configure(o.dataDir, app.version, app.packageId);  // non-fatal reports only
    }

    DependencyCheckPlan plan;
    std::string error;
    // A bad plan is logged and does not stop start-up; a caller that wants to refuse it checks
    // with AnalyticsCheckError first.
    if (!DependencyCheckPlan::Parse(o.analyticsCheck, plan, error)) Log::Errorf("PlatformServices: {}; answering now", error);
    analytics_ = std::make_shared<LocalAnalyticsService>(
        std::make_unique<EventLog>(o.dataDir / std::string(EventLog::kFileName)), plan);
    analytics_->RegisterAutomation();
    AnalyticsService::Install(analytics_);

    notifications_ = std::make_shared<DesktopNotifications>(o.dataDir / std::string(DesktopNotifications::kFileName),
                                                            !o.headless);
    notifications_->RegisterAutomation();
    LocalNotifications::Install(notifications_);

    share_ = std::make_shared<ClipboardShareSheet>(!o.headless);
    share_->RegisterAutomation();
    ShareSheet::Install(share_);

    social_ = std::make_shared<SimulatedSocialSdk>();
    social_->RegisterAutomation();
    SocialSdk::Install(social_);
}

PlatformServices::~PlatformServices() {
    AutomationCommands::Unregister("crash.fault");
    SocialSdk::Install(nullptr);
    ShareSheet::Install(nullptr);
    LocalNotifications::Install(nullptr);
    // Cleared only while the installed service is still this object's, so one installed later by
    // someone else stays in place.
    if (AnalyticsService::Get() == analytics_.get()) AnalyticsService::Install(nullptr);
}

}  // namespace zs
