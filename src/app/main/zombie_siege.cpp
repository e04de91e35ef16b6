// The desktop game: the level scenes in a window with sound, mouse, touch and keyboard.
//
//   zombie_siege [--level N | --scene NAME] [--frames N] [--screenshot out.png]
//                [--width W --height H] [--fullscreen] [--no-vsync] [--msaa N] [--fps N]
//                [--quality low|high]
//                [--driver-port P] [--data-dir DIR] [--seed S] [--analytics-check PLAN]
//                [--network on|off] [--config-url URL] [--promo-url URL]
//
// Keys: F11 or Alt+Enter full screen, F12 screenshot (screenshots/), Escape is the back key.
// Mouse drag is one touch; arrows or WASD move, space jumps.
// Without a display it says so in one line and exits with kExitNoDisplay.

#include <cstdint>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "app/DesktopExitCode.h"
#include "app/DesktopGame.h"
#include "app/PlatformServices.h"
#include "app/RemoteOptions.h"

int main(int argc, char** argv) {
    using namespace zs;
    CLI::App cli{"Zombie Siege, desktop"};
    DesktopOptions o;
    bool noVsync = false;
    std::uint64_t seed = 0;
    cli.add_option("--level", o.level, "Play this level (1..20) in its map")->check(CLI::Range(1, 20));
    cli.add_option("--scene", o.scene, "Open this scene first");
    cli.add_option("--frames", o.frames, "Quit after this many frames");
    cli.add_option("--screenshot", o.screenshot, "Write the last frame as PNG (with --frames)");
    cli.add_option("--width", o.window.width, "Window width")->check(CLI::Range(320, 7680));
    cli.add_option("--height", o.window.height, "Window height")->check(CLI::Range(240, 4320));
    cli.add_flag("--fullscreen", o.window.fullScreen, "Start in full screen");
    cli.add_flag("--no-vsync", noVsync, "Do not wait for the display's refresh");
    cli.add_option("--msaa", o.window.msaaSamples, "Multisampling samples (0 for none)")->check(CLI::Range(0, 16));
    cli.add_option("--quality", o.quality,
                   "Renderer quality: low or high (default: ZS_QUALITY, else low on a software renderer)")
        ->check(CLI::IsMember({"low", "high"}));
    cli.add_option("--fps", o.maxFps, "Frame-rate cap (0: none beyond vsync)");
    cli.add_option("--driver-port", o.driverPort,
                   "Serve the driver protocol on 127.0.0.1:PORT (0: a free port); off by default")
        ->check(CLI::Range(0, 65535));
    cli.add_option("--data-dir", o.dataDir, "Folder of the preference store");
    cli.add_option("--analytics-check", o.analyticsCheck,
                   "The simulated analytics dependency check: now, late:SECONDS, hold, fail[:STATUS]")
        ->check(AnalyticsCheckError);
    auto* seedOption = cli.add_option("--seed", seed, "Seed of the game's random numbers");
    RemoteOptions remote;
    remote.AddTo(cli);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int rc = cli.exit(e);
        return rc == 0 ? kExitOk : kExitBadArguments;
    }
    if (o.level && !o.scene.empty()) {
        std::puts("zombie_siege: give --level or --scene, not both");
        return kExitBadArguments;
    }
    o.window.vsync = !noVsync;
    if (*seedOption) o.seed = seed;
    remote.Apply();
    DesktopGame game(std::move(o));
    return game.Run();
}
