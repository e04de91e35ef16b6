#pragma once
// The desktop game's loop: the game (GameApp, not headless) in an SDL window drawn by the
// GL renderer from the scene walk and the UI walk, device input next to the driver's
// script, sound through the audio device, fixed-step simulation drawn between steps, and
// an optional driver server on the loopback interface.
//
//   DesktopGame game(options);
//   return game.Run();   // a DesktopExitCode

#include <cstdint>
#include <optional>
#include <string>

#include "platform/render/SdlGlWindow.h"

namespace zs {

struct DesktopOptions {
    WindowSettings window;
    int level = 0;          // 1..20: play it (its map scene)
    std::string scene;      // or open this scene; neither: the game's first scene
    std::string dataDir;    // empty: the platform's data folder
    std::optional<std::uint64_t> seed;
    long frames = -1;       // quit after this many frames (-1: when the window closes)
    std::string screenshot; // with frames: the last frame as PNG
    float maxFps = 0;       // 0: vsync only
    int driverPort = -1;    // -1: no driver; 0: any free port
    std::string analyticsCheck = "now";  // the simulated analytics dependency check
    std::string quality;    // "low" or "high"; empty: ZS_QUALITY, else from the GL driver
};

class DesktopGame {
public:
    explicit DesktopGame(DesktopOptions options) : options_(std::move(options)) {}
    int Run();

private:
    DesktopOptions options_;
};

}  // namespace zs
