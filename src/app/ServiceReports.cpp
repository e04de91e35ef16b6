/*
 * Turns a service's file in the data folder into JSON lines on `out`, with the result as an exit
 * code. Reminders come from their own file; the funnel and the plain event list share one read of
 * the event log. An empty but readable file prints no reminder or event lines and still returns 0.
 */
#include "app/ServiceReports.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "platform/analytics/EventLog.h"
#include "platform/notify/DesktopNotifications.h"
#include "platform/prefs/Prefs.h"
#include "services/LevelFunnelReport.h"

namespace zs {

const char* ServiceReports::Summary(const std::string& kind) {
    if (kind == "events") return "print the local analytics event log of the data folder and exit";
    if (kind == "funnel") return "print the level funnel (starts by suffix, completions, failures) of the event log and exit";
    return "print the pending reminder series of the data folder and exit";
}

int ServiceReports::Print(const std::string& kind, const std::string& dataDir, std::ostream& out, std::ostream& err) {
    const std::filesystem::path folder = Prefs::DataDirectory(dataDir);
    std::string error;
    // Handled first, so this report works even when there is no event log.
    if (kind == "reminders") {
        std::vector<LocalNotification> pending;
        if (!DesktopNotifications::ReadFile(folder / std::string(DesktopNotifications::kFileName), pending, error)) {
            err << "zs_headless: " << error << '\n';
            return 2;
        }
        for (const LocalNotification& n : pending) out << DesktopNotifications::ToJson(n).dump() << '\n';
        return 0;
    }
    std::vector<LoggedEvent> events;
    if (!EventLog::ReadFile(folder / std::string(EventLog::kFileName), events, error)) {
        err << "zs_headless: " << error << '\n';
        return 2;
    }
    if (kind == "funnel") {
        for (const nlohmann::json& line : LevelFunnelReport::Of(events).Lines()) out << line.dump() << '\n';
        return 0;
    }
    // Any other kind lists the events. A plain dump throws on text that is not valid UTF-8; the
    // replace handler puts a substitute character there, so one bad string does not end the
    // listing.
    for (const LoggedEvent& e : events)
        out << EventLog::ToJson(e).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return 0;
}

}  // namespace zs
