#pragma once
// The two timed-reward stamps: when the daily gift and the offline earnings pages were
// last opened (or the first launch). The ad manager asks for the time since each at every
// menu visit; the pages renew their own stamp when they open.
//
// "Now" is the device clock (zs::DeviceClock), read as local wall-clock time; so is a
// stamp, converted with the zone rules in force when it is read. A span can be negative
// when the device clock was set back behind a stamp.
//
// A stored text that does not parse reads as now (so nothing opens on its account), is
// logged once per key, and is replaced by a valid stamp the next time its page opens.

#include <cstdint>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

/// A span between two wall-clock moments, in 100 ns ticks.
struct TimeSpan {
    std::int64_t ticks = 0;
    double TotalSeconds() const { return static_cast<double>(ticks) / 1e7; }
    double TotalHours() const { return TotalSeconds() / 3600.0; }
};

class DateController : public zs::Component {
    ZS_COMPONENT(DateController)
public:
    static inline zs::Ref<DateController> Instance;
    static constexpr std::string_view kDailyKey = "DailyGiftLastTime";
    static constexpr std::string_view kOfflineKey = "OfflineEarningsLastTime";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    TimeSpan GetTimeSpanDifference_DailyGift();
    TimeSpan GetTimeSpanDifference_OfflineEarnings();
    void SetDailyGiftLastTime();
    void SetOfflineEarningLastTime();

    /// The device clock now, UTC ticks.
    static std::int64_t NowTicks();
    /// Writes now to `key` (one of the two keys); what the pages call on opening, with or
    /// without the controller's object.
    static void StampNow(std::string_view key);

private:
    TimeSpan SinceStamp(std::string_view key, bool& warned);

    bool dailyWarned_ = false;
    bool offlineWarned_ = false;
};
