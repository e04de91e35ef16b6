/*
 * Gives requests access to what surrounds the game: its log, the device clock, network
 * reachability and screenshots. The clock and network commands change static state and reply with
 * the values read back, and with no argument they only read. The log and screenshot commands go
 * through the driver, which holds the log lines and the screenshot function.
 */
#include "app/DriverPlatformCommands.h"

#include "app/Driver.h"
#include "platform/device/DeviceClock.h"
#include "platform/net/Network.h"

namespace zs {
namespace {

const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

LogLevel ParseLevel(const AutomationArgs& a) {
    std::string s = a.String("level", "info");
    if (s == "info") return LogLevel::Info;
    if (s == "warning") return LogLevel::Warning;
    if (s == "error") return LogLevel::Error;
    a.Fail("level", "\"info\", \"warning\" or \"error\"");
}

nlohmann::json ClockReply() {
    return {{"now", DeviceClock::Now()}, {"offset", DeviceClock::offset()}, {"pinned", DeviceClock::pinned()}};
}

}  // namespace

void DriverPlatformCommands::Register(Driver& d) {
    d.Add({"logs", "log lines written since the last read, at or above a level", {"level"},
           [&d](const AutomationArgs& a) {
        // The level is parsed before the lines are taken, so a request with a bad level does not
        // use any up.
        LogLevel min = ParseLevel(a);
        std::uint64_t dropped = 0;
        nlohmann::json lines = nlohmann::json::array();
        for (const LogLine& l : d.TakeLogs(&dropped))
            if (l.level >= min) lines.push_back({{"level", LevelName(l.level)}, {"text", l.text}});
        return nlohmann::json{{"lines", lines}, {"dropped", dropped}};
    }});

    d.Add({"clock", "the device clock; set its offset or add to it (seconds)", {"offset", "add"},
           [](const AutomationArgs& a) {
        if (a.Has("offset") && a.Has("add")) a.Fail("give 'offset' or 'add', not both");
        constexpr double kCentury = 100.0 * 365 * 86400;
        if (a.Has("offset")) DeviceClock::SetOffset(a.Number("offset", -kCentury, kCentury));
        // The amount is added to the present offset: 3600 with "add" 60 becomes 3660. The limit
        // applies to each amount, not to the sum.
        if (a.Has("add")) DeviceClock::SetOffset(DeviceClock::offset() + a.Number("add", -kCentury, kCentury));
        return ClockReply();
    }});

    d.Add({"network", "read or switch network reachability", {"reachable"}, [](const AutomationArgs& a) {
        if (a.Has("reachable"))
            Network::SetReachability(a.Bool("reachable") ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                         : NetworkReachability::NotReachable);
        return nlohmann::json{{"reachable", Network::IsReachable()},
                              {"reachability", static_cast<int>(Network::reachability())}};
    }});

    d.Add({"screenshot", "save the frame as a PNG (needs a renderer)", {"path"}, [&d](const AutomationArgs& a) {
        std::string path = a.String("path");
        // The function is empty when there is no renderer, so it is tested before it is called.
        if (!d.screenshot()) a.Fail("no renderer (headless)");
        return d.screenshot()(path);
    }});
}

}  // namespace zs
