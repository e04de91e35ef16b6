#pragma once
// The level funnel the publisher looks at, counted from the event log: per level, the
// starts by suffix, the completions and the failures.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/analytics/EventLog.h"

struct LevelFunnelReport {
    struct Level {
        std::map<std::string, int> starts;  // "_Start", "_Start_From_LF", ... -> count
        int completions = 0;                // "_LC", "_LC_2ndTime", "_LC_MultipleTimes"
        int failures = 0;                   // "_LF", "_LF_2ndTime", "_LF_MultipleTimes"
    };
    std::map<int, Level> levels;

    static LevelFunnelReport Of(const std::vector<zs::LoggedEvent>& events);
    /// One JSON object per level, lowest first.
    std::vector<nlohmann::json> Lines() const;
};
