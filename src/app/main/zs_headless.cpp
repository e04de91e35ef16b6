// The headless runner: the game with no window or sound device, deterministic, driven by
// the automation driver on stdin/stdout or run for a number of frames. docs/driver.md.

#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "app/HeadlessRunner.h"
#include "app/ServiceReports.h"
#include "app/PlatformServices.h"
#include "app/RemoteOptions.h"
#include "monetisation/ConfigLinter.h"

namespace {

// A number of frames or seconds: finite, from 0 to `max`, whole when `whole`. CLI11's own
// checks let NaN through, and its conversion of "1e20" to an integer is unchecked.
CLI::Validator Amount(double max, bool whole) {
    // The returned validator follows CLI11's convention: an empty string accepts the value, any
    // other text is the error shown to the user. The bounds are captured by value because the
    // lambda outlives this call.
    return CLI::Validator(
        [max, whole](std::string& text) -> std::string {
            double v = 0;
            std::size_t used = 0;
            try {
                // stod reports in `used` how many characters it read, which is how trailing junk
                // is caught: "12abc" gives 2 of 5 and is refused, while "1e3" is read whole and
                // passes as 1000.
                v = std::stod(text, &used);
            } catch (const std::exception&) {
                // stod throws for text that is no number and for one too large for a double, such
                // as "1e999"; both end up as nothing read.
                used = 0;
            }
            if (used == 0 || used != text.size() || !std::isfinite(v) || v < 0 || v > max ||
                (whole && v != std::floor(v)))
                return "Value " + text + " must be " + (whole ? "a whole number" : "a number") + " from 0 to " +
                       std::to_string(static_cast<long long>(max));
            return {};
        },
        whole ? "COUNT" : "SECONDS");
}

}  // namespace

// Parses every option first, then takes one path: print a service report, lint one document, or
// run the game. Reports and lints return before the remote options are applied and before a runner
// exists.
int main(int argc, char** argv) {
    zs::HeadlessOptions o;
    std::uint64_t seedValue = 1;
    // Frames are read as a double so that Amount can check the value before it is narrowed to an
    // integer.
    double framesValue = -1, deviceTimeValue = 0;
    CLI::App cli{"Zombie Siege headless runner"};
    cli.add_option("--data-dir", o.dataDir, "folder of the preference store (default: a fresh temporary one)");
    auto* seed = cli.add_option("--seed", seedValue, "seed of the random generator (default 1)");
    auto* scene = cli.add_option("--scene", o.scene, "first scene (default: the game's first)");
    auto* level = cli.add_option("--level", o.level, "play this level (1 to 20)")->check(CLI::Range(1, 20));
    // In CLI11 an exclusion works both ways, so it is declared on one of the two options only;
    // needs(), used below, binds only the option it is called on.
    scene->excludes(level);
    auto* character = cli.add_option("--character", o.character, "play with this character (1 to 14), Char_01 to Char_14")
                          ->check(CLI::Range(1, 14));
    auto* frames = cli.add_option("--frames", framesValue, "run this many frames")
                       ->check(Amount(static_cast<double>(zs::HeadlessRunner::kMaxFrames), true));
    auto* seconds = cli.add_option("--seconds", o.seconds, "run this many seconds of frames")->check(Amount(1e7, false));
    frames->excludes(seconds);
    auto* frameTime = cli.add_option("--frame-time", o.frameTime, "fixed frame time in seconds (default 1/60)");
    auto* deviceTime = cli.add_option("--device-time", deviceTimeValue,
                                      "device clock at start, seconds since 1970 (default 2026-01-01)")
                           ->check(Amount(1e11, false));
    cli.add_option("--log-level", o.logLevel, "info, warning, error or off")
        ->check(CLI::IsMember({"info", "warning", "error", "off"}));
    cli.add_option("--log-file", o.logFile, "write log lines to this file instead of stderr");
    auto* driver = cli.add_flag("--driver", o.driver, "serve the driver protocol on stdin/stdout");
    auto* bot = cli.add_flag("--bot", o.bot, "the autoplay bot plays --level N, or levels 1 to 20 in turn (with --character N)");
    bot->excludes(scene);
    auto* skipMenu = cli.add_flag("--skip-menu", o.skipMenu, "with --bot and no --level: open each level's map directly, not through the menu");
    // With the exclusion of --level below, this leaves --skip-menu valid only for a bot run
    // through levels 1 to 20.
    skipMenu->needs(bot);
    skipMenu->excludes(level);
    auto* record = cli.add_option("--record", o.record, "record the session to this file");
    auto* replay = cli.add_option("--replay", o.replay, "replay a recorded session and check its final state");
    cli.add_option("--analytics-check", o.analyticsCheck, "the simulated analytics dependency check: now, late:SECONDS, hold, fail[:STATUS]")
        ->check(zs::AnalyticsCheckError);
    std::string report;
    for (const char* name : {"--events", "--funnel", "--reminders"}) {
        // `name + 2` skips the two dashes, so "--events" stores "events". `name` is captured by
        // value because it changes with each turn of the loop, while `report` is captured by
        // reference and filled in during the parse.
        auto* flag = cli.add_flag_callback(name, [&report, name] { report = name + 2; },
                                           zs::ServiceReports::Summary(name + 2));
        for (auto* opt : {scene, level, frames, seconds, driver, bot}) flag->excludes(opt);
    }
    // A replay refuses the options that would choose a different seed, scene, pace, clock or
    // driver for the run. The data folder, logging and analytics check can still be given with it.
    for (auto* opt : {seed, scene, level, character, frames, seconds, frameTime, deviceTime, driver, bot, skipMenu, record}) replay->excludes(opt);
    zs::RemoteOptions remote;
    remote.AddTo(cli);
    std::string lintConfig, lintPromo;
    auto* lintC = cli.add_option("--lint-config", lintConfig, "check a common configuration document (allcomman.xml) and exit: 0 read in full, 1 not");
    auto* lintP = cli.add_option("--lint-promo", lintPromo, "check a promotion document (PromotionXmls/<category>.xml) and exit: 0 read in full, 1 not");
    lintC->excludes(lintP);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // The message names the option and the value; a bad option exits 2, as documented.
        const int code = cli.exit(e);
        // Help arrives here as an exception too, but with the Success code, so asking for it exits
        // with 0 instead of 2.
        return e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success) ? code : 2;
    }
    // The order decides when several are given: a report wins over a lint.
    if (!report.empty()) return zs::ServiceReports::Print(report, o.dataDir, std::cout, std::cerr);
    if (*lintC) return zs::ConfigLinter::LintCommon(lintConfig, std::cout);
    if (*lintP) return zs::ConfigLinter::LintPromo(lintPromo, std::cout);
    remote.Apply();
    // An option converts to true only when it was on the command line. An explicit "--seed 1" is
    // therefore passed on, while without the option o.seed keeps its own initial value.
    if (*seed) o.seed = seedValue;
    if (*deviceTime) o.deviceTime = deviceTimeValue;
    if (*frames) o.frames = static_cast<long long>(framesValue);  // checked whole and in range

    // Unties the C++ streams from C stdio for faster driver traffic; from here on, printf output
    // to stdout would not stay in order with std::cout.
    std::ios::sync_with_stdio(false);
    return zs::HeadlessRunner(o).Run(std::cin, std::cout);
}
