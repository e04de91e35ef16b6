/*
 * Keeps the two timed-reward stamps in the preferences and measures how long ago each was written.
 * Awake publishes both spans, in hours, through FrameworkPopUps, and Start writes the first
 * stamps. Both getters go through SinceStamp, which answers a missing or unreadable text with a
 * zero span.
 */
#include "monetisation/DateController.h"

#include "monetisation/FrameworkPopUps.h"

#include "monetisation/DateStamp.h"
#include "platform/device/DeviceClock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/prefs/Prefs.h"

ZS_REFLECT(DateController) {
    t.op("SetDailyGiftLastTime", &DateController::SetDailyGiftLastTime);
    t.op("SetOfflineEarningLastTime", &DateController::SetOfflineEarningLastTime);
}

void DateController::Awake() {
    Instance = this;
    // The instance is looked up at each call, not captured, and a controller that is gone answers
    // 0 hours.
    FrameworkPopUps::Get().DailyGiftSpanHours = [] { auto* d = DateController::Instance.get(); return d ? d->GetTimeSpanDifference_DailyGift().TotalHours() : 0.0; };
    FrameworkPopUps::Get().OfflineEarningsSpanHours = [] { auto* d = DateController::Instance.get(); return d ? d->GetTimeSpanDifference_OfflineEarnings().TotalHours() : 0.0; };
}

void DateController::OnDestroy() {
    if (Instance.get() != this) return;
    Instance.reset();
    FrameworkPopUps::Get().DailyGiftSpanHours = nullptr;
    FrameworkPopUps::Get().OfflineEarningsSpanHours = nullptr;
}

// First launch: both waits start now, so the first offers come an hour and a day later.
void DateController::Start() {
    // The offline key stands for both: once it exists, neither stamp is written here, so a restart
    // does not begin the waits again.
    if (zs::Prefs::HasKey(kOfflineKey)) return;
    SetOfflineEarningLastTime();
    SetDailyGiftLastTime();
}

std::int64_t DateController::NowTicks() { return zs::DateStamp::TicksFromUnix(zs::DeviceClock::Now()); }

void DateController::StampNow(std::string_view key) { zs::Prefs::SetString(key, zs::DateStamp::Format(NowTicks())); }

void DateController::SetDailyGiftLastTime() { StampNow(kDailyKey); }
void DateController::SetOfflineEarningLastTime() { StampNow(kOfflineKey); }

// The caller passes its own warned flag, so a bad text under one key does not silence the message
// for the other.
TimeSpan DateController::SinceStamp(std::string_view key, bool& warned) {
    const std::int64_t now = NowTicks();
    const std::string* text = zs::Prefs::FindString(key);
    if (!text) return {};  // absent: read as now
    const auto stamp = zs::DateStamp::Parse(*text);
    if (!stamp) {
        if (!warned) zs::Log::Errorf("DateController: \"{}\" holds \"{}\", not a stamp; read as now", key, *text);
        warned = true;
        return {};
    }
    // Each instant is converted with its own zone offset before the subtraction, so the span is in
    // wall-clock time: if the clocks went forward an hour in between, 23 elapsed hours read as 24.
    return {zs::DateStamp::ToLocal(now) - zs::DateStamp::ToLocal(*stamp)};
}

TimeSpan DateController::GetTimeSpanDifference_DailyGift() { return SinceStamp(kDailyKey, dailyWarned_); }
TimeSpan DateController::GetTimeSpanDifference_OfflineEarnings() { return SinceStamp(kOfflineKey, offlineWarned_); }
