// The CPU side of a desktop frame at 1280 × 720 in level 1 with 30 zombies walking at the
// player: the scene walk (camera, lights, mesh renderers, particles, lines), the UI walk,
// culling and instance packing per batch, and the UI geometry — everything before GL calls.
// The game is stepped between frames (untimed), so the zombies walk, the poses change and
// the lists are rebuilt from a moving scene.
// Counters: mesh draw calls (batches), instances drawn, UI draws, heap allocations a frame of
// the render side alone (the step's are not counted).
//   ZS_JOBS=4 ./scripts/build.sh release RenderBench && build/release/RenderBench
// BM_FrameDrawn draws the same frame in a hidden 1280 × 720 window and waits for the GPU
// (with a display: under Xvfb that is Mesa's software renderer), at low (/0) and high (/1)
// quality; issue_ms is the time our GL calls take to issue, finish_ms the wait for the
// rasteriser after them (the screen must be 24 bits deep: xvfb-run's default of 8 is slow):
//   xvfb-run -s "-screen 0 1280x720x24" build/release/RenderBench
// Run after BM_FrameCpuSide, BM_FrameDrawn draws the crowd of 30 zombies around the player
// after its ten seconds (the dearest view: they fill the screen); alone
// (--benchmark_filter=Drawn) it draws the level's start, the view the game opens on.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "AllocationCounter.h"

#include "app/GameApp.h"
#include "gameplay/ZombieController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraMatrices.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/GlyphCache.h"
#include "platform/render/RenderBatcher.h"
#include "platform/render/SceneRenderSource.h"
#include "platform/render/SdlGlWindow.h"
#include "platform/render/UiGeometry.h"
#include "platform/render/UiRenderSource.h"

namespace zs::bench {
namespace {

constexpr int kWidth = 1280, kHeight = 720, kZombies = 30;

struct Level {
    std::unique_ptr<GameApp> app;
    bool ok = false;

    Level() {
        Log::SetEcho(false);
        GameAppOptions o;
        o.level = 1;
        o.screenWidth = kWidth;
        o.screenHeight = kHeight;
        app = std::make_unique<GameApp>(o);
        std::string error;
        if (!app->Start(error)) return;
        Engine& e = app->engine();
        const GameObject* player = e.FindWithTag("Player");
        const Vec3 at = player ? player->transform().position() : Vec3(0);
        const Vec3 ahead = player ? player->transform().forward() : Vec3(0, 0, 1);
        const char* kinds[] = {"Zombie_Walker_A", "Zombie_Walker_B", "Zombie_Runner", "Zombie_Special"};
        for (int i = 0; i < kZombies; ++i) {
            const Template* t = Templates::Find(kinds[i % 4]);
            if (!t) return;
            // A fan in front of the player, 5 to 20 m out.
            const float a = glm::radians(-50.0f + 100.0f * static_cast<float>(i) / kZombies);
            const Vec3 dir = glm::normalize(Vec3(ahead.x * std::cos(a) - ahead.z * std::sin(a), 0,
                                                 ahead.x * std::sin(a) + ahead.z * std::cos(a)));
            GameObject* z = e.Instantiate(t, at + dir * (5.0f + static_cast<float>(i % 6) * 3.0f), LookRotation(-dir));
            // Released as a wave releases them, so they chase the player.
            if (auto* zc = z ? z->GetComponent<ZombieController>() : nullptr) {
                zc->mb_CanRespondinStart = true;
                zc->Call_InitialSetup();
            }
        }
        e.RunFrames(60, 1 / 60.0f);  // animators and poses running
        ok = true;
    }
};

// One game for both benchmarks: the engine is a process-wide singleton.
Level& TheLevel() {
    static Level level;
    return level;
}

void BM_FrameCpuSide(benchmark::State& state) {
    Level& level = TheLevel();
    if (!level.ok) {
        state.SkipWithError("level 1 or a zombie template did not load");
        return;
    }
    Engine& engine = level.app->engine();
    SceneRenderSource scene;
    UiRenderSource ui;
    RenderList list;
    RenderBatcher batcher;
    GlyphCache glyphs;
    UiGeometry uiGeometry;
    const FrameContext frame{kWidth, kHeight, 0.5f, nullptr};
    std::size_t allocations = 0, frames = 0;
    const bool trace = std::getenv("ZS_TRACE_ALLOCATIONS") != nullptr;
    const std::vector<NavMeshAgent*> walkers = engine.FindObjectsOfType<NavMeshAgent>();
    std::vector<Vec3> walkersAt;
    for (NavMeshAgent* w : walkers) walkersAt.push_back(w->transform().position());
    for (auto _ : state) {
        state.PauseTiming();
        engine.Step(1 / 60.0f);
        const bool counted = frames++ >= 8;  // lists have grown to the frame's size
        const std::size_t before = ::bench::Allocations();
        ::bench::Trace(counted && trace);
        state.ResumeTiming();
        list.Clear();
        scene.Collect(engine, frame, list);
        ui.Collect(engine, frame, list);
        const Mat4 view = CameraMatrices::View(list.camera.cameraToWorld);
        const Mat4 vp = CameraMatrices::Projection(list.camera.fieldOfView, static_cast<float>(kWidth) / kHeight,
                                                   list.camera.nearClip, list.camera.farClip) * view;
        batcher.Build(list.meshes, vp, CameraMatrices::Position(list.camera.cameraToWorld));
        uiGeometry.Build(list.ui, glyphs, [](TextureId) { return true; });
        benchmark::DoNotOptimize(batcher.instances().data());
        if (counted) allocations += ::bench::Allocations() - before;
        ::bench::Trace(false);
    }
    ::bench::Trace(false);
    if (frames > 8)
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames - 8);
    // The premise: a moving scene with something in it.
    if (list.meshes.empty()) state.SkipWithError("nothing to draw: the level did not show");
    float walked = 0;
    for (std::size_t i = 0; i < walkers.size(); ++i)
        walked = std::max(walked, glm::distance(walkers[i]->transform().position(), walkersAt[i]));
    state.counters["walked_m"] = walked;
    if (frames > 60 && walked < 0.5f)
        state.SkipWithError("the zombies did not walk: the frames drew a still scene");
    state.counters["meshes"] = static_cast<double>(list.meshes.size());
    state.counters["instances"] = static_cast<double>(batcher.instances().size());
    state.counters["meshDraws"] = static_cast<double>(batcher.batches().size());
    state.counters["uiDraws"] = static_cast<double>(uiGeometry.batches().size());
    state.counters["billboards"] = static_cast<double>(list.billboards.size());
    state.counters["lights"] = static_cast<double>(list.lights.size());
}
// Ten seconds of frames, once: the zombies walk in from 5 to 20 m and close around the player.
BENCHMARK(BM_FrameCpuSide)->Iterations(600)->Unit(benchmark::kMillisecond);

// A whole simulated frame of the same level (game code, physics, animation, poses), for
// scale next to the drawing side.
void BM_SimulationFrame(benchmark::State& state) {
    Level& level = TheLevel();
    if (!level.ok) {
        state.SkipWithError("level 1 or a zombie template did not load");
        return;
    }
    for (auto _ : state) level.app->engine().Step(1 / 60.0f);
}
BENCHMARK(BM_SimulationFrame)->Unit(benchmark::kMillisecond);

// The same frame through the GL passes, finished on the GPU.
void BM_FrameDrawn(benchmark::State& state) {
    Level& level = TheLevel();
    if (!level.ok) {
        state.SkipWithError("level 1 or a zombie template did not load");
        return;
    }
    // One window for both qualities: SDL does not always start its video again in a process.
    static SdlGlWindow::OpenResult opened = [] {
        WindowSettings ws;
        ws.width = kWidth;
        ws.height = kHeight;
        ws.hidden = true;
        ws.vsync = false;
        ws.msaaSamples = 0;
        return SdlGlWindow::Open(ws);
    }();
    if (!opened.window) {
        state.SkipWithError(("no window: " + opened.message).c_str());
        return;
    }
    {
        GlRenderer gl(*opened.window);
        const auto quality = state.range(0) ? RenderQuality::High : RenderQuality::Low;
        gl.SetQuality(quality);
        if (!gl.Init()) {
            state.SkipWithError(gl.error().c_str());
            return;
        }
        SceneRenderSource scene(SceneLook{.sky = {0.07f, 0.08f, 0.11f, 1}, .headlight = 0.45f});
        UiRenderSource ui;
        RenderList list;
        const FrameContext frame{kWidth, kHeight, 0.5f, nullptr};
        scene.Collect(level.app->engine(), frame, list);
        ui.Collect(level.app->engine(), frame, list);
        std::size_t before = 0, frames = 0;
        double issue = 0, finish = 0;
        for (auto _ : state) {
            if (frames++ == 8) before = ::bench::Allocations();  // the driver's count too
            const auto t0 = std::chrono::steady_clock::now();
            gl.Draw(list, kWidth, kHeight);
            const auto t1 = std::chrono::steady_clock::now();
            glFinish();
            const auto t2 = std::chrono::steady_clock::now();
            issue += std::chrono::duration<double, std::milli>(t1 - t0).count();
            finish += std::chrono::duration<double, std::milli>(t2 - t1).count();
        }
        if (frames > 8)
            state.counters["allocs_per_frame"] =
                static_cast<double>(::bench::Allocations() - before) / static_cast<double>(frames - 8);
        state.counters["issue_ms"] = issue / static_cast<double>(std::max<std::size_t>(frames, 1));
        state.counters["finish_ms"] = finish / static_cast<double>(std::max<std::size_t>(frames, 1));
        state.counters["drawCalls"] = static_cast<double>(gl.stats().drawCalls);
        state.counters["instances"] = static_cast<double>(gl.stats().meshInstances);
        state.counters["decals"] = static_cast<double>(gl.stats().decals);
        state.counters["shadowMaps"] = static_cast<double>(gl.stats().shadowMaps);
        // The premise: the frame drew the level with its characters' contact shadows, and
        // high quality drew shadow maps.
        if (gl.stats().meshInstances == 0 || gl.stats().decals == 0)
            state.SkipWithError("the frame drew no level or no blob shadows");
        if (quality == RenderQuality::High && gl.stats().shadowMaps == 0)
            state.SkipWithError("high quality drew no shadow map: no shadow-casting lamp in view");
        state.SetLabel(std::string(RenderQualities::Name(quality)) + " " + opened.window->glRenderer());
    }
}
BENCHMARK(BM_FrameDrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace zs::bench

BENCHMARK_MAIN();
