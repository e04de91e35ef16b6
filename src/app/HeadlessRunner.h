#pragma once
// The game without a window or a sound device, stepped by a fixed frame time so that the
// same seed and the same inputs give the same run.
//
// Modes: run a number of frames (or seconds) and print a summary line; serve the driver on
// the given streams (--driver); replay a recorded session and check it ends in the same
// state (--replay); let the autoplay bot play (--bot). Any but the replay can be recorded
// (--record).
// The output stream carries only JSON lines; logs go to stderr or to the log file.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace zs {

struct HeadlessOptions {
    std::string dataDir;                 // empty: a fresh temporary folder
    std::optional<std::uint64_t> seed;   // none: 1
    std::string scene;                   // first scene; empty: the game's first
    int level = 0;                       // 1..20: play this level in its map
    int character = 0;                   // 1..14: this character plays; 0: the stored one
    long long frames = -1;               // run this many frames first
    double seconds = -1;                 // or this many seconds of frames
    double frameTime = 1.0 / 60.0;
    std::optional<double> deviceTime;    // device clock at start, seconds since the epoch
    std::string logLevel = "info";       // info, warning, error, off (stderr echo)
    std::string logFile;                 // log lines go here instead of stderr
    bool driver = false;
    bool bot = false;                    // the autoplay bot plays `level`, or levels 1 to 20, with `character`
    bool skipMenu = false;               // bot without a level: straight into each map, not through the menu
    std::string record;
    std::string replay;
    std::string analyticsCheck = "now";  // the simulated analytics dependency check
};

class HeadlessRunner {
public:
    /// The most frames a run takes (the driver's "step" limit).
    static constexpr long long kMaxFrames = 10'000'000;

    explicit HeadlessRunner(HeadlessOptions options) : options_(std::move(options)) {}

    /// The process exit code: 0 done, 1 replay diverged, 2 bad options or start-up.
    int Run(std::istream& in, std::ostream& out);

private:
    HeadlessOptions options_;
};

}  // namespace zs
