#pragma once
// What zs_headless prints from the services' files in a data folder, one JSON object a
// line: "events" (the local analytics event log, oldest first), "funnel" (per level: starts
// by suffix, completions, failures) and "reminders" (the pending reminder series).
// The folder is the one given, else the player's (the preference store's rules).

#include <iosfwd>
#include <string>

namespace zs {

class ServiceReports {
public:
    /// 0 printed; 2 (with a line on `err`) when the file is missing or unreadable.
    static int Print(const std::string& kind, const std::string& dataDir, std::ostream& out, std::ostream& err);
    static const char* Summary(const std::string& kind);
};

}  // namespace zs
