/*
 * Recovers the funnel from logged event names alone. Of splits a name such as "Lvl_3_LF" into
 * level and suffix and counts it under that level; names that do not fit are passed over. Lines
 * then turns the counts into JSON, in the map's ascending level order.
 */
#include "services/LevelFunnelReport.h"

#include <array>
#include <charconv>
#include <string_view>

namespace {

// These three tables must match the suffixes FirebaseAnalytics_HJ sends; an event with a suffix
// not listed here goes uncounted without a message.
constexpr std::array<std::string_view, 4> kStarts = {"_Start", "_Start_From_LF", "_Start_From_LFMultipleTimes",
                                                     "_Start_From_Pause"};
constexpr std::array<std::string_view, 3> kCompletions = {"_LC", "_LC_2ndTime", "_LC_MultipleTimes"};
constexpr std::array<std::string_view, 3> kFailures = {"_LF", "_LF_2ndTime", "_LF_MultipleTimes"};

template <std::size_t N>
bool OneOf(std::string_view s, const std::array<std::string_view, N>& set) {
    for (std::string_view x : set)
        if (s == x) return true;
    return false;
}

}  // namespace

LevelFunnelReport LevelFunnelReport::Of(const std::vector<zs::LoggedEvent>& events) {
    LevelFunnelReport out;
    for (const zs::LoggedEvent& e : events) {
        std::string_view name = e.name;
        if (name.rfind("Lvl_", 0) != 0) continue;
        name.remove_prefix(4);
        int level = 0;
        // Parsing stops at the first character after the number: "12_LF_2ndTime" gives level 12
        // and leaves "_LF_2ndTime" as the suffix. A missing number or one too large for int skips
        // the event.
        auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), level);
        if (ec != std::errc() || end == name.data()) continue;
        const std::string_view suffix(end, name.data() + name.size() - end);
        // The level's entry is created only once a suffix matches, so an unknown event adds no
        // empty level.
        if (OneOf(suffix, kStarts)) ++out.levels[level].starts[std::string(suffix)];
        else if (OneOf(suffix, kCompletions)) ++out.levels[level].completions;
        else if (OneOf(suffix, kFailures)) ++out.levels[level].failures;
    }
    return out;
}

std::vector<nlohmann::json> LevelFunnelReport::Lines() const {
    std::vector<nlohmann::json> out;
    for (const auto& [n, l] : levels) {
        int starts = 0;
        for (const auto& [_, c] : l.starts) starts += c;
        out.push_back({{"level", n}, {"starts", starts}, {"startsBySuffix", l.starts}, {"completions", l.completions},
                       {"failures", l.failures}});
    }
    return out;
}
