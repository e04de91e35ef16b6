/*
 * Runs one windowed session from start to exit code. Run opens the window, builds the app around
 * it, and hands the renderer to the engine, which owns it from then on; the raw `gl` pointer used
 * afterwards is valid until RemoveSystem. Render sources, input, device and driver are wired up
 * before the realtime loop, whose callback pumps events, serves driver requests and decides
 * whether to go on. Teardown order matters: callbacks and sources that refer to locals or to `gl`
 * are dropped first, then the renderer, while the window and its context still exist.
 */
#include "app/DesktopGame.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/DesktopExitCode.h"
#include "app/Driver.h"
#include "app/DriverServer.h"
#include "app/GameApp.h"
#include "app/MiniMapOverlay.h"
#include "platform/ads/Ads.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"
#include "platform/device/SdlEventPump.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/Decals.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/LightFlashes.h"
#include "platform/render/SceneRenderSource.h"
#include "platform/render/UiRenderSource.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace zs {
namespace {

// A variable that is set but empty counts as no display, so DISPLAY="" with no Wayland name gives
// false.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

// Frames after the first few (shader compilation) go into the closing figures.
constexpr long kWarmFrames = 5;

}  // namespace

int DesktopGame::Run() {
    if (!HasDisplay()) {
        std::puts("zombie_siege: no display (DISPLAY and WAYLAND_DISPLAY are unset); run the headless game instead");
        return kExitNoDisplay;
    }
    auto opened = SdlGlWindow::Open(options_.window);
    if (!opened.window) {
        // NoDisplay alone maps to the exit code that sends the play script to the headless game;
        // every other window error means a display without a usable renderer.
        const bool noDisplay = opened.error == WindowError::NoDisplay;
        std::printf("zombie_siege: %s%s\n", noDisplay ? "no display: " : "", opened.message.c_str());
        return noDisplay ? kExitNoDisplay : kExitNoRenderer;
    }
    // `opened` keeps the window and is declared before the app and renderer, so it is destroyed
    // after them on every return path.
    SdlGlWindow& window = *opened.window;

    GameAppOptions appOptions;
    appOptions.headless = false;
    appOptions.crashReports = true;
    appOptions.analyticsCheck = options_.analyticsCheck;
    appOptions.dataDir = options_.dataDir;
    appOptions.seed = options_.seed;
    appOptions.firstScene = options_.scene;
    appOptions.level = options_.level;
    int w = 0, h = 0;
    window.DrawableSize(w, h);
    Screen::Set(w, h);  // the first scene lays its UI out for the window
    GameApp app(appOptions);
    Engine& engine = app.engine();

    auto renderer = std::make_unique<GlRenderer>(window);
    const std::string& gpu = window.glRenderer();
    // Judged from the driver, not from the chosen quality: asking for "high" on a driver rated Low
    // still gives 0 samples below and turns multisampling off.
    const bool software = RenderQualities::ForDriver(gpu) == RenderQuality::Low;
    // The player's choice (flag, then ZS_QUALITY), else what the driver can afford.
    std::string asked = options_.quality;
    if (const char* env = std::getenv("ZS_QUALITY"); asked.empty() && env && *env) asked = env;
    RenderQuality quality = RenderQualities::ForDriver(gpu);
    if (!asked.empty()) {
        // An unknown name is not fatal; it is logged and the driver's own rating stays in force.
        if (auto q = RenderQualities::Parse(asked)) quality = *q;
        else Log::Errorf("renderer: no quality '{}' (low or high); {} for {}", asked, RenderQualities::Name(quality), gpu);
    }
    renderer->SetQuality(quality, software ? 0 : options_.window.msaaSamples);
    Log::Infof("renderer: quality {} on {}", RenderQualities::Name(quality), gpu);
    // Init runs before the engine takes ownership, so on failure the unique_ptr frees the renderer
    // here and nothing has to be removed from the engine.
    if (!renderer->Init()) {
        std::printf("zombie_siege: %s\n", renderer->error().c_str());
        return kExitNoRenderer;
    }
    auto* gl = static_cast<GlRenderer*>(engine.AddSystem(std::move(renderer)));
    if (software) {
        glDisable(GL_MULTISAMPLE);  // on a software renderer it costs more than the whole scene
        Log::Info("software renderer: multisampling off");
    }
    // The measurer holds `gl`, so it has to be replaced before the renderer is removed; the
    // teardown sets an empty one.
    Text::SetMeasurer([gl](const Text& t) { return gl->glyphs().Measure(t.text(), static_cast<float>(t.fontSize)); });

    // A dusk sky: the maps are open above, and night suits the lamps.
    SceneRenderSource scene(SceneLook{.sky = {0.07f, 0.08f, 0.11f, 1}, .headlight = 0.45f});
    UiRenderSource ui([gl](const Sprite& s) { return gl->textures().Create(s.width(), s.height(), s.pixels().data()); });
    const auto disc = Sprite::Circle("minimap_dot", 64);
    MiniMapOverlay miniMap(scene, gl->textures().Create(disc->width(), disc->height(), disc->pixels().data()));
    // Sources are registered by the address of locals in this function, so each must be removed
    // again before Run returns normally.
    gl->AddSource(&scene);
    gl->AddSource(&miniMap);  // under the UI: pop-ups dim it
    gl->AddSource(&ui);
    // The player moves in fixed steps: draw it between them.
    engine.OnSceneLoaded([&engine, gl](const SceneInfo&) {
        Decals::Clear();  // marks and flashes belong to the scene they were made in
        LightFlashes::Clear();
        for (GameObject* p : engine.FindGameObjectsWithTag("Player")) gl->poses().Track(p);
    });
    // The hook above serves scenes loaded from now on; this pass covers players that already
    // exist.
    for (GameObject* p : engine.FindGameObjectsWithTag("Player")) gl->poses().Track(p);

    // Device input goes next to the driver's script, so both can play.
    auto* sdlInput = engine.GetSystem<InputSystem>()->AddSource(std::make_unique<SdlInputSource>(w, h));
    SdlEventPump pump;
    DesktopDevice device(window.sdl());
    Device::Use(&device);
    struct Uninstall { ~Uninstall() { Device::Use(nullptr); } } uninstall;  // before `device` goes
    device.KeepScreenAwake(true);
    pump.onFullScreenKey = [&device] { device.ToggleFullScreen(); };
    pump.onScreenshotKey = [gl] { gl->RequestScreenshot(); };
    pump.AddListener([sdlInput](const SDL_Event& e) { sdlInput->Feed(e); });
    // The window's focus is the app's foreground on a phone: an app-open advert may follow,
    // and the update pop-up checks the version again.
    pump.AddListener([](const SDL_Event& e) {
        // On a phone the window keeps its focus on the way out: commit before the kill.
        if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_TERMINATING) Prefs::Flush();
        if (e.type != SDL_WINDOWEVENT) return;
        const bool gained = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        // Other window events, such as moves and resizes, stop here, so only a real focus change
        // reaches the device and the ad network.
        if (!gained && e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
        Device::SetFocus(gained);
        auto* network = ads::Ads::Network();
        if (!network) return;
        network->NotifyAppState(gained ? ads::AppState::Foreground : ads::AppState::Background);
    });

    std::string error;
    // The scene hook, render sources and device input are in place by now, so a scene loaded
    // during the start already gets its players tracked.
    if (!app.Start(error)) {
        std::printf("zombie_siege: %s\n", error.c_str());
        engine.RemoveSystem(gl);
        return kExitBadArguments;
    }

    std::unique_ptr<Driver> driver;
    std::unique_ptr<DriverServer> server;
    if (options_.driverPort >= 0) {
        driver = std::make_unique<Driver>(app, 1.0f / 60.0f);
        driver->SetScreenshot([gl, &engine](const std::string& path) {
            bool ok = false;
            // The callback writes to a local by reference, which works because OnRender below
            // completes the request before this lambda returns. If it never reports success, `ok`
            // stays false and the throw becomes an error reply in Driver::HandleRequest.
            gl->RequestScreenshot(path, [&ok](bool done, const std::string&) { ok = done; });
            gl->OnRender(engine);  // this frame again, written before the swap
            if (!ok) throw std::runtime_error("cannot write " + path);
            return nlohmann::json{{"path", path}};
        });
        // The handler reads `driver` through a reference, so the server must be destroyed before
        // the driver.
        server = std::make_unique<DriverServer>([&driver](std::string_view line) { return driver->Handle(line); });
        if (!server->Start(options_.driverPort, error)) {
            std::printf("zombie_siege: driver: %s\n", error.c_str());
            engine.RemoveSystem(gl);
            return kExitBadArguments;
        }
        std::printf("%s\n", server->banner().c_str());
        // A script that starts the game through a pipe waits for this line; without the flush it
        // could sit in the stdout buffer.
        std::fflush(stdout);
    }

    // With no screenshot asked for, this starts true. Otherwise it stays false until the callback
    // reports success, so a session that ends before the shot is taken returns
    // kExitScreenshotFailed.
    bool shotOk = options_.screenshot.empty();
    double frameMs = 0, collectMs = 0, submitMs = 0;
    const long frames = options_.frames;
    engine.RunRealtime(
        [&] {
            pump.Pump();
            sdlInput->SetCaptured(Input::pointerCaptured());  // mouse look while the level plays
            // Requests are handled inside the loop, on this thread, because Driver is for the main
            // thread only.
            if (server) server->Poll(0);
            int dw = 0, dh = 0;
            window.DrawableSize(dw, dh);
            // A zero size is ignored and the last usable one kept; comparing with Screen limits
            // the update to real changes.
            if (dw > 0 && dh > 0 && (dw != Screen::width() || dh != Screen::height())) {
                Screen::Set(dw, dh);
                sdlInput->SetWindowSize(dw, dh);
            }
            const auto done = static_cast<long>(engine.clock().frameCount);
            if (done > kWarmFrames) {
                frameMs += gl->stats().frameMs;
                collectMs += gl->stats().collectMs;
                submitMs += gl->stats().submitMs;
            }
            // `done` counts finished frames, so the request must precede the last one: with frames
            // = 10 it is made at done = 9, and the loop ends at done = 10.
            if (frames >= 0 && done + 1 == frames && !options_.screenshot.empty())
                gl->RequestScreenshot(options_.screenshot, [&](bool ok, const std::string&) { shotOk = ok; });
            const bool quit = pump.quitRequested() || (driver && driver->quitRequested()) || Device::quitRequested();
            return !quit && (frames < 0 || done < frames);
        },
        options_.maxFps);

    // The divisor leaves out the warm-up frames as the sums do: 100 frames are averaged over 95. A
    // run of five frames or fewer prints no figures, which also avoids dividing by zero.
    const double counted = static_cast<double>(engine.clock().frameCount) - kWarmFrames;
    if (counted > 0)
        Log::Infof("{} frames: {:.1f} ms per frame with the swap; scene walk {:.2f} ms, draw submission {:.2f} ms; "
                   "{} draw calls, {} instances",
                   engine.clock().frameCount, frameMs / counted, collectMs / counted, submitMs / counted,
                   gl->stats().drawCalls, gl->stats().meshInstances);
    // Server before driver, since its handler calls into the driver; both before the renderer,
    // since the driver's screenshot function uses `gl`.
    server.reset();
    driver.reset();
    Text::SetMeasurer({});
    gl->RemoveSource(&miniMap);
    gl->RemoveSource(&ui);
    gl->RemoveSource(&scene);
    engine.RemoveSystem(gl);  // GL objects go while the context lives
    return shotOk ? kExitOk : kExitScreenshotFailed;
}

}  // namespace zs
