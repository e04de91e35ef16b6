/*
 * Holds the one journal that all Recorder hooks write to, and registers by name the Recorder
 * members that tests reach through reflection; Scripted is registered with none.
 */
#include "EngineTestKit.h"

#include "platform/engine/Reflect.h"

namespace zs::test {

// Built on the first call, then shared by every caller in the process.
Journal& journal() {
    static Journal j;
    return j;
}

ZS_REFLECT(Recorder) {
    t.field("updates", &Recorder::updates);
    t.field("logUpdates", &Recorder::logUpdates);
    t.op("Ping", &Recorder::Ping);
    t.op("Add", &Recorder::Add);
    t.field("buddy", &Recorder::buddy);
    t.field("team", &Recorder::team);
    t.field("scores", &Recorder::scores);
    t.field("speed", &Recorder::speed);
    t.field("mode", &Recorder::mode);
    t.field("level", &Recorder::level).range(1, 20);
}

}  // namespace zs::test

namespace zs::test {
ZS_REFLECT(Scripted) {}
}  // namespace zs::test
