#pragma once
// The automation driver: one JSON request per line in, one JSON reply per line out.
//
//   {"id":1,"cmd":"step","frames":10}   ->  {"id":1,"ok":true,"frame":10,"time":0.1667}
//   {"id":2,"cmd":"nope"}               ->  {"id":2,"ok":false,"error":"unknown command 'nope'"}
//
// The driver owns the frame while it runs: game time moves only when a command steps it,
// always by the fixed frame time, so a script gives the same result on every run. Bad
// input of any kind gets an error reply naming what was wrong, and the session goes on.
// docs/driver.md lists every command. Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/automation/AutomationCommands.h"
#include "platform/engine/Log.h"

namespace zs {

class Engine;
class GameApp;
class GameObject;

class Driver {
public:
    /// `frameSeconds`: the fixed frame time every step uses. Every collected log line also
    /// goes to `sink` when given (the runner's log file), start-up lines included.
    Driver(GameApp& app, float frameSeconds, std::function<void(const LogLine&)> sink = {});
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    /// One request line in, one reply line out (no newline). Never throws.
    std::string Handle(std::string_view line);
    nlohmann::json HandleRequest(const nlohmann::json& request);

    /// Adds a command of the driver's own (the groups in Driver*Commands call this).
    void Add(AutomationCommand command);
    const AutomationCommand* FindCommand(std::string_view name) const;
    /// Own commands and registered ones, by name.
    std::vector<const AutomationCommand*> Commands() const;

    GameApp& app() { return app_; }
    Engine& engine();
    float frameSeconds() const { return frameSeconds_; }

    // ---- the frame ------------------------------------------------------------------------
    /// One frame of the fixed frame time, then the log lines it wrote are collected.
    void StepFrame();
    /// Steps until `test` holds, checking before the first frame and after each.
    /// The number of frames stepped, or -1 when maxFrames passed without it.
    long long StepUntil(const std::function<bool()>& test, long long maxFrames);
    /// {"frame", "time"} of now, for replies of commands that step.
    nlohmann::json FrameReport();

    // ---- log lines --------------------------------------------------------------------------
    struct Line {
        std::uint64_t serial;  // counts every collected line from 1
        LogLine line;
    };
    /// Moves lines from the engine log into the unread list (and the sink), and the
    /// sounds the headless audio recorded into the sound list.
    void CollectLogs();
    /// Unread lines; they are read once.
    std::vector<LogLine> TakeLogs(std::uint64_t* dropped);
    /// Unread lines with a serial above `after`, without reading them.
    std::vector<const Line*> LinesAfter(std::uint64_t after) const;
    std::uint64_t lastSerial() const { return serial_; }

    // ---- sounds ------------------------------------------------------------------------------
    /// Sounds started since the last read (headless audio records them), read once.
    std::vector<PlayRecord> TakeSounds(std::uint64_t* dropped);

    // ---- extension points ---------------------------------------------------------------
    /// A check of "quiet": an empty result means quiet, else the reason it is not.
    using QuietProbe = std::function<std::string(const GameObject* target)>;
    void AddQuietProbe(QuietProbe probe) { quietProbes_.push_back(std::move(probe)); }
    /// Empty when everything is quiet, else the reasons joined.
    std::string QuietReasons(const GameObject* target) const;
    /// The renderer's screenshot; unset where there is none (headless).
    using Screenshot = std::function<nlohmann::json(const std::string& path)>;
    void SetScreenshot(Screenshot s) { screenshot_ = std::move(s); }
    const Screenshot& screenshot() const { return screenshot_; }

    /// Caps the frames one request may step (0: no cap): a request past it fails with an
    /// error. The fuzz harness uses it so a long step is refused rather than timed out.
    void SetFrameLimit(long long framesPerRequest) { frameLimit_ = framesPerRequest; }

    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }

    static constexpr std::size_t kMaxUnreadLines = 100000;
    /// An error reply's message is cut to this many characters.
    static constexpr std::size_t kMaxErrorChars = 600;

private:
    nlohmann::json Run(const nlohmann::json& request);
    void CheckArgs(const AutomationCommand& c, const nlohmann::json& request) const;
    void AddStandardQuietProbes();

    GameApp& app_;
    float frameSeconds_;
    std::vector<AutomationCommand> own_;
    std::deque<Line> unread_;
    std::uint64_t serial_ = 0;
    std::uint64_t dropped_ = 0;
    std::function<void(const LogLine&)> sink_;
    std::deque<PlayRecord> sounds_;
    std::uint64_t droppedSounds_ = 0;
    std::vector<QuietProbe> quietProbes_;
    Screenshot screenshot_;
    bool quit_ = false;
    long long frameLimit_ = 0;
    long long requestFrames_ = 0;  // stepped by the request being handled
};

}  // namespace zs
