// The desktop game: a window, OpenGL drawing, the device's services. Until the game's
// scenes draw through the renderer it opens the renderer showcase.
//
//   zombie_siege [--frames N] [--screenshot out.png] [--width W --height H]
//                [--fullscreen] [--no-vsync] [--msaa N] [--fps N]
//
// Keys: F11 or Alt+Enter full screen, F12 screenshot (screenshots/), Escape quits.
// Without a display it says so in one line and exits with kExitNoDisplay.

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "app/DesktopExitCode.h"
#include "app/ShowcaseScene.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/SdlEventPump.h"
#include "platform/engine/Engine.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/SdlGlWindow.h"

namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zs;
    CLI::App cli{"Zombie Siege, desktop"};
    long frames = -1;
    std::string screenshot;
    WindowSettings ws;
    ws.title = "Zombie Siege \u2014 renderer showcase";
    bool noVsync = false;
    float fps = 0;
    cli.add_option("--frames", frames, "Quit after this many frames");
    cli.add_option("--screenshot", screenshot, "Write the last frame as PNG (with --frames)");
    cli.add_option("--width", ws.width, "Window width")->check(CLI::Range(320, 7680));
    cli.add_option("--height", ws.height, "Window height")->check(CLI::Range(240, 4320));
    cli.add_flag("--fullscreen", ws.fullScreen, "Start in full screen");
    cli.add_flag("--no-vsync", noVsync, "Do not wait for the display's refresh");
    cli.add_option("--msaa", ws.msaaSamples, "Multisampling samples (0 for none)")->check(CLI::Range(0, 16));
    cli.add_option("--fps", fps, "Frame-rate cap (0: none beyond vsync)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int rc = cli.exit(e);
        return rc == 0 ? kExitOk : kExitBadArguments;
    }
    ws.vsync = !noVsync;

    if (!HasDisplay()) {
        std::puts("zombie_siege: no display (DISPLAY and WAYLAND_DISPLAY are unset); run the headless game instead");
        return kExitNoDisplay;
    }
    auto opened = SdlGlWindow::Open(ws);
    if (!opened.window) {
        const bool noDisplay = opened.error == WindowError::NoDisplay;
        std::printf("zombie_siege: %s%s\n", noDisplay ? "no display: " : "", opened.message.c_str());
        return noDisplay ? kExitNoDisplay : kExitNoRenderer;
    }
    SdlGlWindow& window = *opened.window;

    int rc = kExitOk;
    {
        Engine engine;
        auto* pump = static_cast<SdlEventPump*>(engine.AddSystem(std::make_unique<SdlEventPump>()));
        auto renderer = std::make_unique<GlRenderer>(window);
        if (!renderer->Init()) {
            std::printf("zombie_siege: %s\n", renderer->error().c_str());
            return kExitNoRenderer;
        }
        auto* gl = static_cast<GlRenderer*>(engine.AddSystem(std::move(renderer)));

        DesktopDevice device(window.sdl());
        device.KeepScreenAwake(true);
        pump->onFullScreenKey = [&device] { device.ToggleFullScreen(); };
        pump->onScreenshotKey = [gl] { gl->RequestScreenshot(); };
        pump->AddListener([pump](const SDL_Event& e) {
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) pump->RequestQuit();
        });

        ShowcaseScene showcase(engine, gl);
        gl->AddSource(&showcase);
        engine.LoadScene(ShowcaseScene::kSceneName);

        bool shotOk = screenshot.empty();
        double frameMs = 0, cpuMs = 0;  // frames after the first few (shader compilation) only
        engine.RunRealtime(
            [&] {
                const auto done = static_cast<long>(engine.clock().frameCount);
                if (done > 5) {
                    frameMs += gl->stats().frameMs;
                    cpuMs += gl->stats().collectMs + gl->stats().submitMs;
                }
                if (frames >= 0 && done + 1 == frames && !screenshot.empty())
                    gl->RequestScreenshot(screenshot, [&](bool ok, const std::string&) { shotOk = ok; });
                return !pump->quitRequested() && (frames < 0 || done < frames);
            },
            fps);
        if (!shotOk) rc = kExitScreenshotFailed;
        const auto counted = static_cast<double>(engine.clock().frameCount) - 5;
        if (counted > 0)
            Log::Infof("{} frames: {:.1f} ms per frame with the swap, {:.2f} ms before it; {} draw calls, {} instances",
                       engine.clock().frameCount, frameMs / counted, cpuMs / counted, gl->stats().drawCalls,
                       gl->stats().meshInstances);
        gl->RemoveSource(&showcase);
        engine.RemoveSystem(gl);  // GL objects go while the context lives
    }
    return rc;
}
