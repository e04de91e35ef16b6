#pragma once
// The analytics gate: every event of the game passes here and is forwarded once the
// analytics service is up; before that events are dropped, not queued.
//
// Start asks the service to check its dependencies. The answer comes on the service's
// worker thread, and the rest of the start-up runs there: it switches both collections on
// and then sets IsFirebaseInitialized. That flag is the one thing shared with the main
// thread, read by the gate without a lock; it goes from false to true once.
// A service error while logging is logged and swallowed.

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace zs {
struct AnalyticsApp;
enum class DependencyStatus;
}  // namespace zs

/// The error the crash-reporting test operations raise.
struct InvalidOperationException : std::logic_error {
    using std::logic_error::logic_error;
};

class FirebaseController : public zs::Component {
    ZS_COMPONENT(FirebaseController)
public:
    static zs::Ref<FirebaseController> Instance;

    enum class InitResult { Success = 0, FailedMissingDependency = 1 };

    zs::AnalyticsApp* app = nullptr;
    std::atomic<bool> IsFirebaseInitialized{false};
    std::string topic = "TestTopic";
    InitResult isFirebaseInit = InitResult::Success;

    /// Installs a recorder in place of the analytics service: every event the gate
    /// forwards goes to `sink`. Its dependency check never answers, so a test opens the
    /// gate itself. An empty sink uninstalls it.
    using Sink = std::function<void(const std::string& name, const std::string& param,
                                    const std::string& value)>;
    static void SetSink(Sink sink);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LogFirebaseEvent(const std::string& _log, const std::string& paramname, const std::string& value);

    /// Crash-reporting tests; no player's path leads here (the driver and developer keys do).
    [[noreturn]] void ThrowUncaughtException();
    void LogCaughtException();

private:
    struct Startup;
    void OnDependencies(zs::DependencyStatus status);
    void InitializeFirebase();
    std::shared_ptr<Startup> startup_;
};
