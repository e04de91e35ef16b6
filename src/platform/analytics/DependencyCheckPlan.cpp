/*
 * Parses the comma-separated text that steers the simulated dependency check, one part per pass,
 * into a local plan that reaches the caller once every part has been accepted. Empty text gives
 * the default plan: Available with no delay.
 */
#include "platform/analytics/DependencyCheckPlan.h"

#include <charconv>

namespace zs {

bool DependencyCheckPlan::Parse(std::string_view text, DependencyCheckPlan& out, std::string& error) {
    DependencyCheckPlan plan;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        std::string_view part = text.substr(0, comma);
        // For "late:1,fail:UnavailableMissing" the first pass sets delaySeconds to 1 and leaves
        // "fail:UnavailableMissing" for the second, which sets status. A later part overrides an
        // earlier one that sets the same field.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const std::size_t colon = part.find(':');
        const std::string_view word = part.substr(0, colon);
        const std::string_view value = colon == std::string_view::npos ? std::string_view() : part.substr(colon + 1);
        if (word == "now" && value.empty()) {
            plan.delaySeconds = 0;
        } else if (word == "hold" && value.empty()) {
            plan.hold = true;
        } else if (word == "late") {
            double s = -1;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), s);
            // The end check rejects trailing text such as "2s", and the negated range test also
            // rejects NaN, which fails both comparisons.
            if (ec != std::errc() || end != value.data() + value.size() || !(s >= 0 && s <= 3600)) {
                error = "dependency check '" + std::string(part) + "': late needs seconds from 0 to 3600";
                return false;
            }
            plan.delaySeconds = s;
        } else if (word == "fail") {
            plan.status = DependencyStatus::UnavailableOther;
            if (!value.empty() && (!ParseDependencyStatus(value, plan.status) || plan.status == DependencyStatus::Available)) {
                error = "dependency check '" + std::string(part) + "': not a failure status (e.g. UnavailableMissing)";
                return false;
            }
        } else {
            error = "dependency check '" + std::string(part) + "': use now, late:SECONDS, hold or fail[:STATUS]";
            return false;
        }
    }
    out = plan;
    return true;
}

}  // namespace zs
