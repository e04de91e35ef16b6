/*
 * Gives the driver access to what surrounds the game: logs, started sounds, stored preferences,
 * the device clock, network reachability and screenshots. Logs and sounds are taken from the
 * driver's buffers, with a count of dropped entries beside them. The preference, clock and network
 * commands both read and write: they apply the arguments that are present, then build the reply
 * from the current state, so a request without a change is a plain read.
 */
#include "app/DriverPlatformCommands.h"

#include <cfloat>
#include <climits>

#include "app/Driver.h"
#include "platform/audio/AudioListener.h"
#include "platform/prefs/Prefs.h"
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
    // Reached only by a value outside the three enumerators.
    return "info";
}

// Without "level" the threshold is info. The logs command compares with >=, so the filter depends
// on the enumerators rising in severity. Fail does not return, hence no return after it.
LogLevel ParseLevel(const AutomationArgs& a) {
    std::string s = a.String("level", "info");
    if (s == "info") return LogLevel::Info;
    if (s == "warning") return LogLevel::Warning;
    if (s == "error") return LogLevel::Error;
    a.Fail("level", "\"info\", \"warning\" or \"error\"");
}

nlohmann::json PrefReply(const std::string& key) {
    const PrefValue* v = Prefs::Store()->Find(key);
    if (!v) return {{"key", key}, {"exists", false}};
    // Indexed by the variant's active alternative, so the names must stay in the order of
    // PrefValue's types.
    static const char* kTypes[] = {"int", "float", "string"};
    nlohmann::json value = std::visit([](const auto& x) { return nlohmann::json(x); }, *v);
    return {{"key", key}, {"exists", true}, {"type", kTypes[v->index()]}, {"value", value}};
}

nlohmann::json ClockReply() {
    return {{"now", DeviceClock::Now()}, {"offset", DeviceClock::offset()}, {"pinned", DeviceClock::pinned()}};
}

}  // namespace

void DriverPlatformCommands::Register(Driver& d) {
    d.Add({"logs", "log lines written since the last read, at or above a level", {"level"},
           [&d](const AutomationArgs& a) {
        LogLevel min = ParseLevel(a);
        std::uint64_t dropped = 0;
        nlohmann::json lines = nlohmann::json::array();
        // Lines below the threshold are taken from the driver as well, so reading warnings first
        // and info afterwards does not bring the skipped info lines back.
        for (const LogLine& l : d.TakeLogs(&dropped))
            if (l.level >= min) lines.push_back({{"level", LevelName(l.level)}, {"text", l.text}});
        return nlohmann::json{{"lines", lines}, {"dropped", dropped}};
    }});

    d.Add({"sounds", "sounds started since the last read, and the listener's master volume", {}, [&d](const AutomationArgs&) {
        std::uint64_t dropped = 0;
        nlohmann::json list = nlohmann::json::array();
        for (const PlayRecord& r : d.TakeSounds(&dropped))
            list.push_back({{"clip", r.clip}, {"source", r.source}, {"volume", r.volume}, {"pitch", r.pitch},
                            {"loop", r.loop}, {"time", r.time}});
        return nlohmann::json{{"sounds", list}, {"dropped", dropped}, {"masterVolume", AudioListener::volume()}};
    }});

    d.Add({"prefs", "read a preference key; write it with int, float or string; or delete it",
           {"key", "int", "float", "string", "delete"}, [](const AutomationArgs& a) {
        std::string key = a.String("key");
        // Each Has counts as 0 or 1. "delete": false counts too, although it deletes nothing.
        int writes = a.Has("int") + a.Has("float") + a.Has("string") + a.Has("delete");
        if (writes > 1) a.Fail("give one of 'int', 'float', 'string' or 'delete'");
        // Read before the writes, so earlier failures are not blamed on this command.
        const std::uint64_t failedBefore = Prefs::WriteFailures();
        // The bounds are those of int, so the narrowing cast cannot change the value.
        if (a.Has("int")) Prefs::SetInt(key, static_cast<int>(a.Int("int", INT_MIN, INT_MAX)));
        if (a.Has("float")) Prefs::SetFloat(key, static_cast<float>(a.Number("float", -FLT_MAX, FLT_MAX)));
        if (a.Has("string")) {
            // Value hands over the raw JSON, so its type is checked before get, which would throw
            // its own error on a number.
            if (!a.Value("string").is_string()) a.Fail("string", "a string");
            Prefs::SetString(key, a.Value("string").get<std::string>());
        }
        if (a.Has("delete") && a.Bool("delete")) Prefs::DeleteKey(key);
        // A write the file did not take is not reported as done.
        if (std::string failed = Prefs::FailedWritesSince(failedBefore); !failed.empty()) a.Fail(failed);
        // Looked up afresh: after a delete it says "exists": false, and a float shows its narrowed
        // value, 0.1 coming back as about 0.100000001.
        return PrefReply(key);
    }});

    d.Add({"clock", "the device clock; set its offset or add to it (seconds)", {"offset", "add"},
           [](const AutomationArgs& a) {
        if (a.Has("offset") && a.Has("add")) a.Fail("give 'offset' or 'add', not both");
        // 100 years of 365 days, 3,153,600,000 seconds. The limit applies to the argument, in
        // either direction.
        constexpr double kCentury = 100.0 * 365 * 86400;
        if (a.Has("offset")) DeviceClock::SetOffset(a.Number("offset", -kCentury, kCentury));
        // Relative to the current offset: "offset": 100 followed by "add": -40 leaves 60.
        if (a.Has("add")) DeviceClock::SetOffset(DeviceClock::offset() + a.Number("add", -kCentury, kCentury));
        return ClockReply();
    }});

    d.Add({"network", "read or switch network reachability", {"reachable"}, [](const AutomationArgs& a) {
        // Without "reachable" the setting stays as it is and is only reported.
        if (a.Has("reachable"))
            Network::SetReachability(a.Bool("reachable") ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                         : NetworkReachability::NotReachable);
        return nlohmann::json{{"reachable", Network::IsReachable()},
                              {"reachability", static_cast<int>(Network::reachability())}};
    }});

    d.Add({"screenshot", "save the frame as a PNG (needs a renderer)", {"path"}, [&d](const AutomationArgs& a) {
        std::string path = a.String("path");
        // Tested before the call below, because a headless run has no screenshot function to call.
        if (!d.screenshot()) a.Fail("no renderer (headless)");
        return d.screenshot()(path);
    }});
}

}  // namespace zs
