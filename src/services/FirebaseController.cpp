/*
 * Opens the analytics gate in steps that cross threads, then forwards events through it. Start
 * sends the dependency request from the engine's side; the answer runs OnDependencies and
 * InitializeFirebase on the service's worker, which ends by setting IsFirebaseInitialized.
 * LogFirebaseEvent checks that flag on each call. The Startup record, shared between the
 * controller and the pending request, lets OnDestroy detach the controller while an answer is
 * still outstanding.
 */
#include "services/FirebaseController.h"

#include <exception>
#include <mutex>
#include <typeinfo>

#include "platform/analytics/AnalyticsService.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/crash/CrashReporter.h"

zs::Ref<FirebaseController> FirebaseController::Instance;

// The answer may come after the controller is gone (a scene closed early): the worker
// reaches it only through here, and OnDestroy cuts the link under the same lock.
struct FirebaseController::Startup {
    // Held for the whole of OnDependencies, so OnDestroy waits for a start-up already in progress
    // instead of pulling the controller away beneath it.
    std::mutex mutex;
    FirebaseController* owner = nullptr;
    // The service that Start asked. The worker keeps using this one and does not look it up again.
    zs::AnalyticsService* service = nullptr;
};

namespace {

class SinkService final : public zs::AnalyticsService {
public:
    explicit SinkService(FirebaseController::Sink sink) : sink_(std::move(sink)) {}
    void CheckAndFixDependenciesAsync(DependencyCallback) override {}
    zs::AnalyticsApp* DefaultInstance() override { return &app_; }
    void SetAnalyticsCollectionEnabled(bool) override {}
    void SetCrashlyticsCollectionEnabled(bool) override {}
    // Passes on the first parameter only, or two empty strings when there is none. The views are
    // copied into strings because the sink takes std::string.
    void LogEvent(std::string_view name, std::span<const zs::AnalyticsParameter> p) override {
        const std::string param = p.empty() ? "" : std::string(p[0].name);
        const std::string value = p.empty() ? "" : std::string(p[0].value);
        sink_(std::string(name), param, value);
    }
    void RecordException(std::string_view, std::string_view) override {}

private:
    FirebaseController::Sink sink_;
    zs::AnalyticsApp app_;
};

// No handler above may catch it: leaving a noexcept function ends in std::terminate, which
// is where an uncaught error goes, whatever frame (a button, the driver) called us.
#pragma GCC diagnostic push  // "throw will always call terminate": that is the point
#if defined(__clang__)
#pragma GCC diagnostic ignored "-Wexceptions"
#else
#pragma GCC diagnostic ignored "-Wterminate"
#endif
[[noreturn]] void Escape(const char* message) noexcept { throw InvalidOperationException(message); }
#pragma GCC diagnostic pop

}  // namespace

ZS_REFLECT(FirebaseController) {
    t.field("topic", &FirebaseController::topic);
    t.op("LogFirebaseEvent", &FirebaseController::LogFirebaseEvent);
    t.op("ThrowUncaughtException", &FirebaseController::ThrowUncaughtException);
    t.op("LogCaughtException", &FirebaseController::LogCaughtException);
}

void FirebaseController::SetSink(Sink sink) {
    zs::AnalyticsService::Install(sink ? std::make_shared<SinkService>(std::move(sink)) : nullptr);
}

void FirebaseController::Awake() { Instance = this; }

void FirebaseController::Start() {
    zs::Log::Debug("FirebaseController Start");
    zs::AnalyticsService* service = zs::AnalyticsService::Get();
    // Returning here leaves startup_ null, which is why OnDestroy tests it before locking.
    if (!service) {
        zs::Log::Error("FirebaseController: no analytics service is installed; events are dropped");
        return;
    }
    startup_ = std::make_shared<Startup>();
    // Owner and service must be filled in before the request goes out, since the answer may arrive
    // on the worker at once and reads both.
    startup_->owner = this;
    startup_->service = service;
    // The callback holds its own shared_ptr, so the mutex and the owner field outlive the
    // controller. Capturing the controller itself would leave a dangling pointer after a scene
    // closes early.
    service->CheckAndFixDependenciesAsync([startup = startup_](zs::DependencyStatus status) {
        std::lock_guard lock(startup->mutex);
        if (startup->owner) startup->owner->OnDependencies(status);
    });
}

void FirebaseController::OnDestroy() {
    if (startup_) {
        std::lock_guard lock(startup_->mutex);
        // From here on a late answer takes the lock, finds no owner and does nothing.
        startup_->owner = nullptr;
    }
    // Cleared only when it still points here, so destroying an older controller does not
    // unregister a newer one that has taken its place.
    if (Instance.get() == this) Instance.reset();
}

// On the service's worker thread, under the start-up lock.
void FirebaseController::OnDependencies(zs::DependencyStatus status) {
    const std::string name = zs::DependencyStatusName(status);
    zs::Log::Debug("Firebase dependency status=" + name);
    // With any other status the flag stays false, so the gate drops events for as long as this
    // controller lives.
    if (status != zs::DependencyStatus::Available) {
        zs::Log::Debug("firebase dependency not available");
        zs::Log::Error("Could not resolve all Firebase dependencies: " + name);
        return;
    }
    zs::Log::Debug("firebase dependency available");
    app = startup_->service->DefaultInstance();
    InitializeFirebase();
}

void FirebaseController::InitializeFirebase() {
    zs::Log::Debug("------ InitializeFirebase");
    isFirebaseInit = InitResult::Success;
    try {
        startup_->service->SetAnalyticsCollectionEnabled(true);
        startup_->service->SetCrashlyticsCollectionEnabled(true);
        // Comes last: if either call above throws, the flag stays false and the gate stays shut.
        // The release store pairs with the acquire load in LogFirebaseEvent, so a thread that
        // reads true also sees the writes to app and isFirebaseInit made before it.
        IsFirebaseInitialized.store(true, std::memory_order_release);
    } catch (const std::exception& e) {
        zs::Log::Debug(std::string("Firebase Init Exception=") + e.what());
    }
}

void FirebaseController::LogFirebaseEvent(const std::string& _log, const std::string& paramname,
                                          const std::string& value) {
    // Loaded once, so the logged state and the decision below agree even if the worker sets the
    // flag in between.
    const bool ready = IsFirebaseInitialized.load(std::memory_order_acquire);
    zs::Log::Debug(ready ? "------ LogFirebaseEvent IsFirebaseInitialized=True"
                        : "------ LogFirebaseEvent IsFirebaseInitialized=False");
    if (!ready) return;
    // Looked up anew for each event, because SetSink can replace or uninstall the service after
    // the gate has opened.
    zs::AnalyticsService* service = zs::AnalyticsService::Get();
    if (!service) return;
    // One parameter is sent even when its name and value are empty, as they are for the level
    // funnel's events.
    const zs::AnalyticsParameter parameter{paramname, value};
    try {
        service->LogEvent(_log, {&parameter, 1});
    } catch (const std::exception& e) {
        zs::Log::Debug(std::string("----- FireBaseException___") + e.what());
    }
}

void FirebaseController::ThrowUncaughtException() {
    zs::Log::Debug("Causing a platform crash.");
    Escape("Uncaught exception created from UI.");
}

void FirebaseController::LogCaughtException() {
    zs::Log::Debug("Catching an logging an exception.");
    try {
        throw InvalidOperationException("This exception should be caught");
    } catch (const std::exception& e) {
        // Because the exception is caught by reference and its type is polymorphic, typeid gives
        // the thrown type, InvalidOperationException, and not std::exception.
        if (zs::AnalyticsService* service = zs::AnalyticsService::Get())
            service->RecordException(zs::CrashReporter::TypeName(typeid(e)), e.what());
    }
}
