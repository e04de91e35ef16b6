/*
 * Forwards named events, one parameter each, to a process-wide sink, or drops them while the ready
 * flag is false. Awake publishes the component as Instance; the sink is a function-local static,
 * so it outlives the component and can be installed before one exists.
 */
#include "services/FirebaseController.h"

#include <exception>

#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"

zs::Ref<FirebaseController> FirebaseController::Instance;

namespace {
FirebaseController::Sink& TheSink() {
    static FirebaseController::Sink sink;
    return sink;
}
}  // namespace

ZS_REFLECT(FirebaseController) {
    t.field("topic", &FirebaseController::topic);
    t.op("LogFirebaseEvent", &FirebaseController::LogFirebaseEvent);
}

void FirebaseController::SetSink(Sink sink) { TheSink() = std::move(sink); }

void FirebaseController::Awake() { Instance = this; }

void FirebaseController::OnDestroy() {
    // A later Awake may have replaced Instance, so only the current holder clears it.
    if (Instance.get() == this) Instance.reset();
}

void FirebaseController::LogFirebaseEvent(const std::string& _log, const std::string& paramname,
                                          const std::string& value) {
    const bool ready = IsFirebaseInitialized.load();
    zs::Log::Info(std::string("------ LogFirebaseEvent IsFirebaseInitialized=") +
                  (ready ? "True" : "False"));
    if (!ready) return;
    try {
        // Calling an empty std::function throws, so an unset sink is tested first and the event is
        // dropped quietly.
        if (TheSink()) TheSink()(_log, paramname, value);
    } catch (const std::exception& e) {
        zs::Log::Info(std::string("----- FireBaseException___") + e.what());
    }
}
