/*
 * Runs the game without a window as the options say and writes its results to `out` as JSON lines.
 * Run checks the options, starts the app and the driver, then either replays a recording or does,
 * in this order, a fixed number of frames, the bot and the requests read from `in`. Those three go
 * through Session::Execute, which records each request with the frames and state hash around it; a
 * replay feeds the lines back and compares the same values. The result is 0 for success, 1 for a
 * replay that diverged and 2 for an error.
 */
#include "app/HeadlessRunner.h"

#include <cmath>
#include <fstream>
#include <iostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "app/GameApp.h"
#include "app/SessionRecorder.h"
#include "app/SessionRecording.h"
#include "app/StateHash.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"

namespace zs {
namespace {

// Returns the exit code so that callers can write `return Fail(...)`.
int Fail(std::ostream& err, const std::string& message) {
    err << "zs_headless: " << message << '\n';
    return 2;
}

// With a log file the echo is off and the driver's sink writes the lines instead. The level name
// is still checked; false means it is unknown.
bool ApplyLogLevel(const std::string& level, bool toFile) {
    Log::SetEcho(!toFile && level != "off");
    if (level == "info") Log::SetEchoLevel(LogLevel::Info);
    else if (level == "warning") Log::SetEchoLevel(LogLevel::Warning);
    else if (level == "error") Log::SetEchoLevel(LogLevel::Error);
    else return level == "off";
    return true;
}

const char* LevelTag(LogLevel l) { return l == LogLevel::Error ? "[E] " : l == LogLevel::Warning ? "[W] " : "[I] "; }

// One request through the driver, recorded with the frames and state around it.
struct Session {
    Driver& driver;
    SessionRecorder& recorder;
    std::string Execute(const std::string& line) {
        // Taken before the request runs, since the request may step: one of 60 frames sent at
        // frame 120 is recorded as 120 and 180.
        std::uint64_t at = driver.engine().clock().frameCount;
        std::string reply = driver.Handle(line);
        // The state is hashed only when there is a recording to put it in.
        if (recorder.isOpen())
            recorder.Request(at, line, driver.engine().clock().frameCount, StateHash::Hex(StateHash::Of(driver.engine())));
        return reply;
    }
};

}  // namespace

int HeadlessRunner::Run(std::istream& in, std::ostream& out) {
    // A copy, because a replay overwrites settings below.
    HeadlessOptions o = options_;
    SessionRecording recording;
    std::string error;
    if (!o.replay.empty()) {
        if (!recording.Load(o.replay, error)) return Fail(std::cerr, error);
        if (recording.cutAtLine())
            std::cerr << fmt::format("zs_headless: {}:{}: the last line is cut off; replaying the {} request(s) before it\n",
                                     o.replay, recording.cutAtLine(), recording.requests().size());
        // The recorded settings replace those given for this run: another seed, frame time or
        // start would lead to other states than the recorded ones.
        const nlohmann::json& h = recording.header();
        o.seed = h.value("seed", std::uint64_t{1});
        o.frameTime = h.value("frameTime", o.frameTime);
        o.scene = h.value("scene", std::string());
        o.level = h.value("level", 0);
        o.character = h.value("character", 0);
        o.deviceTime = h.value("deviceTime", 0.0);
    }
    // Written as a negated range so that NaN is refused too.
    if (!(o.frameTime > 0 && o.frameTime <= 1)) return Fail(std::cerr, fmt::format("--frame-time {} must be in (0, 1] s", o.frameTime));
    // Negative frames or seconds mean the option was not given.
    if (o.replay.empty() && !o.driver && !o.bot && o.frames < 0 && o.seconds < 0)
        return Fail(std::cerr, "nothing to do: give --frames, --seconds, --driver, --bot or --replay");
    if (o.bot && !o.scene.empty()) return Fail(std::cerr, "--bot plays levels: give --level, or nothing for all 20");
    if (o.frames > kMaxFrames) return Fail(std::cerr, fmt::format("--frames {}: at most {}", o.frames, kMaxFrames));
    // Compared as doubles, before the conversion to an integer below, so a huge or infinite
    // duration is refused instead of overflowing.
    if (o.seconds >= 0 && !(o.seconds / o.frameTime <= static_cast<double>(kMaxFrames)))
        return Fail(std::cerr, fmt::format("--seconds {}: at most {} frames of {} s", o.seconds, kMaxFrames, o.frameTime));

    std::ofstream logFile;
    if (!o.logFile.empty()) {
        // Appends, so the log of an earlier run is kept.
        logFile.open(o.logFile, std::ios::out | std::ios::app);
        if (!logFile) return Fail(std::cerr, fmt::format("cannot write the log file '{}'", o.logFile));
    }
    if (!ApplyLogLevel(o.logLevel, logFile.is_open()))
        return Fail(std::cerr, fmt::format("--log-level '{}': use info, warning, error or off", o.logLevel));

    GameAppOptions appOptions;
    appOptions.headless = true;
    appOptions.dataDir = o.dataDir;
    appOptions.seed = o.seed;
    appOptions.firstScene = o.scene;
    // The bot on all levels starts where a player does, on the menu, unless told to skip it.
    const bool botMenu = o.bot && o.level == 0 && !o.skipMenu;
    // The bot without a level starts on level 1 if the menu is skipped, otherwise with no level
    // chosen (0). Given level 5, it starts on 5 either way.
    appOptions.level = o.bot && o.level == 0 && o.skipMenu ? 1 : o.level;
    appOptions.character = o.character;
    // When no time is given, the default in GameAppOptions stands.
    if (o.deviceTime) appOptions.deviceTime = *o.deviceTime;
    appOptions.analyticsCheck = o.analyticsCheck;
    appOptions.crashReports = true;
    GameApp app(appOptions);
    if (!app.Start(error)) return Fail(std::cerr, error);

    const float frameTime = static_cast<float>(o.frameTime);
    std::function<void(const LogLine&)> sink;
    // The sink refers to logFile, which is declared before the driver and so is destroyed after
    // it.
    if (logFile.is_open()) sink = [&logFile](const LogLine& l) { logFile << LevelTag(l.level) << l.text << '\n'; };
    Driver driver(app, frameTime, sink);
    Engine& engine = app.engine();

    SessionRecorder recorder;
    if (!o.record.empty()) {
        if (!recorder.Open(o.record, error)) return Fail(std::cerr, error);
        // Seed and device time are the values in use, not the options, which may have been left
        // empty; a replay needs the actual ones.
        recorder.Header({{"seed", app.seed()},
                         {"frameTime", o.frameTime},
                         {"scene", engine.activeScene().name},
                         {"level", o.level},
                         {"character", o.character},
                         {"deviceTime", appOptions.deviceTime},
                         {"startHash", StateHash::Hex(StateHash::Of(engine))}});
    }
    Session session{driver, recorder};
    auto hash = [&] { return StateHash::Hex(StateHash::Of(engine)); };

    if (!o.replay.empty()) {
        // Checked before any request, so a different starting state is reported as such and not
        // blamed on the first request. A recording without a start hash skips this.
        std::string start = recording.header().value("startHash", std::string());
        if (!start.empty() && start != hash()) {
            out << nlohmann::json{{"replay", "diverged"}, {"at", "start"}, {"expected", {{"hash", start}}},
                                  {"got", {{"hash", hash()}}}}.dump() << std::endl;
            return 1;
        }
        std::size_t i = 0;
        for (const SessionRecording::Request& r : recording.requests()) {
            std::uint64_t at = engine.clock().frameCount;
            std::string reply = driver.Handle(r.line);
            std::string now = hash();
            // The frame counts catch a request that ran at another time or for another length; the
            // hash catches a different state on the same frames.
            if (at != r.at || engine.clock().frameCount != r.after || now != r.hash) {
                out << nlohmann::json{{"replay", "diverged"}, {"request", i + 1}, {"line", r.line},
                                      {"expected", {{"at", r.at}, {"after", r.after}, {"hash", r.hash}}},
                                      {"got", {{"at", at}, {"after", engine.clock().frameCount}, {"hash", now}}},
                                      {"reply", nlohmann::json::parse(reply, nullptr, false)}}.dump() << std::endl;
                return 1;
            }
            ++i;
        }
        std::string now = hash();
        // A recording without an end entry has nothing to compare here; the result then says
        // "complete": false.
        if (recording.end() && (recording.end()->hash != now || recording.end()->frame != engine.clock().frameCount)) {
            out << nlohmann::json{{"replay", "diverged"}, {"at", "end"},
                                  {"expected", {{"frame", recording.end()->frame}, {"hash", recording.end()->hash}}},
                                  {"got", {{"frame", engine.clock().frameCount}, {"hash", now}}}}.dump() << std::endl;
            return 1;
        }
        nlohmann::json done{{"replay", "ok"}, {"requests", i}, {"frame", engine.clock().frameCount},
                            {"hash", now}, {"complete", recording.end().has_value()}};
        if (recording.cutAtLine()) done["cutAtLine"] = recording.cutAtLine();
        out << done.dump() << std::endl;
        return 0;
    }

    // Frames win over seconds. Seconds round up to whole frames, less a small margin for division
    // error: a quotient of 60.0000000001 gives 60, while 60.5 gives 61.
    long long frames = o.frames >= 0 ? o.frames
                       : o.seconds >= 0 ? static_cast<long long>(std::ceil(o.seconds / o.frameTime - 1e-9)) : 0;
    // Sent as a driver request rather than run on the engine directly, so that it is recorded like
    // the others.
    if (frames > 0) {
        nlohmann::json reply = nlohmann::json::parse(session.Execute(nlohmann::json{{"cmd", "step"}, {"frames", frames}}.dump()));
        if (!reply.value("ok", false)) return Fail(std::cerr, reply.value("error", std::string("the run failed")));
    }

    if (o.bot) {
        // Through a driver request, so a recording of the run replays it.
        nlohmann::json request{{"cmd", "bot"}, {"level", botMenu ? 1 : appOptions.level}};
        if (botMenu) request["menu"] = true;
        // With no level given the request covers 1 to 20; with level 5 it carries level 5 and no
        // "to".
        if (o.level == 0) request["to"] = 20;
        if (o.character != 0) request["character"] = o.character;
        nlohmann::json reply = nlohmann::json::parse(session.Execute(request.dump()));
        // The driver's whole reply goes to `out`, so its reader gets the reason as JSON.
        if (!reply.value("ok", false)) {
            out << reply.dump() << std::endl;
            return 2;
        }
        for (const nlohmann::json& r : reply["results"]) out << r.dump() << '\n';
        out << nlohmann::json{{"bot", "done"}, {"levels", reply["results"].size()}, {"won", reply["won"]},
                              {"frame", engine.clock().frameCount}, {"time", engine.clock().time}}.dump() << std::endl;
    }
    if (o.driver) {
        std::string line;
        // The quit checks come before getline, so a request that quits ends the loop without
        // waiting for another line.
        while (!driver.quitRequested() && !Device::quitRequested() && std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // Blank lines get no reply and are not recorded.
            if (line.find_first_not_of(" \t") == std::string::npos) continue;
            // Flushed after each reply, since a program on the other end of a pipe may wait for it
            // before sending more.
            out << session.Execute(line) << '\n' << std::flush;
        }
    } else if (!o.bot) {
        out << nlohmann::json{{"scene", engine.activeScene().name}, {"frame", engine.clock().frameCount},
                              {"time", engine.clock().time}, {"seed", app.seed()}, {"hash", hash()}}.dump() << std::endl;
    }
    // Reached only when the run gets to its end; the early returns above leave the recording
    // without an end entry.
    if (recorder.isOpen()) recorder.End(engine.clock().frameCount, hash());
    return 0;
}

}  // namespace zs
