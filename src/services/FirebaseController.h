#pragma once
// The analytics gate: every event of the game passes here and is forwarded once the
// analytics service is up; before that events are dropped, not queued.

#include <atomic>
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class FirebaseController : public zs::Component {
    ZS_COMPONENT(FirebaseController)
public:
    static zs::Ref<FirebaseController> Instance;

    /// Set once, possibly from the service's worker thread.
    std::atomic<bool> IsFirebaseInitialized{false};
    std::string topic = "TestTopic";

    /// Where forwarded events go: the analytics service (tests install a recorder).
    using Sink = std::function<void(const std::string& name, const std::string& param,
                                    const std::string& value)>;
    static void SetSink(Sink sink);

    void Awake() override;
    void OnDestroy() override;

    void LogFirebaseEvent(const std::string& _log, const std::string& paramname,
                          const std::string& value);
};
