#pragma once
// The device's wall clock as the game reads it (timed rewards, reminders): "now" in seconds
// since the Unix epoch, plus an offset a tester sets to jump days ahead or back.
//
// The headless runner pins the clock: it starts at a fixed instant and then follows the
// engine's real-time clock (which the runner advances by the fixed frame time), so a run
// and its replay see the same "now". Main thread only.

#include <cstdint>

namespace zs {

class DeviceClock {
public:
    /// Seconds since 1970-01-01 UTC, offset included.
    static double Now();
    static std::int64_t NowSeconds();

    static void SetOffset(double seconds);
    static double offset();

    /// From now on, Now() = epochSeconds + (engine real time − its value now) + offset.
    static void Pin(double epochSeconds);
    /// Back to the system clock.
    static void Unpin();
    static bool pinned();
    /// The system clock, offset not included.
    static double SystemNow();
};

}  // namespace zs
