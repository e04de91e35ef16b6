/*
 * Gives wall-clock time from the system clock or, while pinned, from a fixed start plus elapsed
 * engine time. All state is one shared g.
 */
#include "platform/device/DeviceClock.h"

#include <chrono>
#include <cmath>

#include "platform/engine/Time.h"

namespace zs {
namespace {
struct State {
    double offset = 0;
    bool pinned = false;
    double pinEpoch = 0;
    double pinReal = 0;
};
State g;
}  // namespace

double DeviceClock::SystemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double DeviceClock::Now() {
    // Pinned at epoch 1000 when real time was 5, with offset 60: at real time 7.5 this gives 1000
    // + 2.5 + 60 = 1062.5.
    double base = g.pinned ? g.pinEpoch + (Time::realtimeSinceStartup() - g.pinReal) : SystemNow();
    return base + g.offset;
}

std::int64_t DeviceClock::NowSeconds() { return static_cast<std::int64_t>(std::floor(Now())); }

void DeviceClock::SetOffset(double seconds) { g.offset = seconds; }
double DeviceClock::offset() { return g.offset; }

void DeviceClock::Pin(double epochSeconds) {
    g.pinned = true;
    g.pinEpoch = epochSeconds;
    g.pinReal = Time::realtimeSinceStartup();
}

void DeviceClock::Unpin() { g.pinned = false; }
bool DeviceClock::pinned() { return g.pinned; }

}  // namespace zs
