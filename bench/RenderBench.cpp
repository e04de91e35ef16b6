// The CPU side of a desktop frame at 1280 × 720 in level 1 with 30 zombies walking at the
// player: the scene walk (camera, lights, mesh renderers, particles, lines), the UI walk,
// culling and instance packing per batch, and the UI geometry — everything before GL calls.
// Counters: mesh draw calls (batches), instances drawn, UI draws.
//   ZS_JOBS=4 ./scripts/build.sh release RenderBench && build/release/RenderBench
// The GPU side under Mesa: run the game in Xvfb (see the report line of zombie_siege).

#include <benchmark/benchmark.h>

#include <cmath>

#include "app/GameApp.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraMatrices.h"
#include "platform/render/GlyphCache.h"
#include "platform/render/RenderBatcher.h"
#include "platform/render/SceneRenderSource.h"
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
            e.Instantiate(t, at + dir * (5.0f + static_cast<float>(i % 6) * 3.0f), LookRotation(-dir));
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
    for (auto _ : state) {
        list.Clear();
        scene.Collect(engine, frame, list);
        ui.Collect(engine, frame, list);
        const Mat4 view = CameraMatrices::View(list.camera.cameraToWorld);
        const Mat4 vp = CameraMatrices::Projection(list.camera.fieldOfView, static_cast<float>(kWidth) / kHeight,
                                                   list.camera.nearClip, list.camera.farClip) * view;
        batcher.Build(list.meshes, vp, CameraMatrices::Position(list.camera.cameraToWorld));
        uiGeometry.Build(list.ui, glyphs, [](TextureId) { return true; });
        benchmark::DoNotOptimize(batcher.instances().data());
    }
    state.counters["meshes"] = static_cast<double>(list.meshes.size());
    state.counters["instances"] = static_cast<double>(batcher.instances().size());
    state.counters["meshDraws"] = static_cast<double>(batcher.batches().size());
    state.counters["uiDraws"] = static_cast<double>(uiGeometry.batches().size());
    state.counters["billboards"] = static_cast<double>(list.billboards.size());
    state.counters["lights"] = static_cast<double>(list.lights.size());
}
BENCHMARK(BM_FrameCpuSide)->Unit(benchmark::kMillisecond);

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

}  // namespace
}  // namespace zs::bench

BENCHMARK_MAIN();
