#pragma once
// How the simulated dependency check answers, so tests and testers can reach the paths a
// phone meets: at once, late, never until told, or with a failure.
//
//   "now"                       answer Available at once (on the worker)
//   "late:2.5"                  answer after 2.5 s of real time
//   "hold"                      answer when the driver says so (analytics.answer)
//   "fail" / "fail:STATUS"      answer UnavailableOther / that status
//   "late:1,fail:UnavailableMissing"   both

#include <string>
#include <string_view>

#include "platform/analytics/AnalyticsService.h"

namespace zs {

struct DependencyCheckPlan {
    double delaySeconds = 0;
    bool hold = false;
    DependencyStatus status = DependencyStatus::Available;

    /// False with a message naming the bad part.
    static bool Parse(std::string_view text, DependencyCheckPlan& out, std::string& error);
};

}  // namespace zs
