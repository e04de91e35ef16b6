// A level in play, headless, as the player's phone would run it on one core (LevelPlay.h):
// the autoplay bot fights, the zombies chase it, die and are replaced at the level's spawn
// areas so the count stays what was asked, and once a second a grenade goes off at the
// feet of the zombie nearest the player. The levels are the time-based ones (13 in the
// office, 17 in the car park). Reports frame-time percentiles and heap allocations per
// frame (malloc included) after warm-up; the zombies beyond what the level holds are the
// bench's own and it makes their storage itself, everything else the game warms. Also what
// one clone of a template costs and how long each map takes to load.
//
// The bench checks what it claims and fails loudly otherwise: the player stays on the map
// (near the walkable surface, never below its start), the level stays in play, and blasts
// reach zombies.
//
//   taskset -c 2 build/release/LevelBench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "LevelPlay.h"
#include "gameplay/Playercontrol.h"
#include "platform/nav/NavMeshBuilder.h"

namespace {

using bench::Figures;
using bench::Percentile;

void Report(benchmark::State& state, const Figures& f) {
    state.counters["p50_ms"] = Percentile(f.ms, 0.50);
    state.counters["p99_ms"] = Percentile(f.ms, 0.99);
    state.counters["max_ms"] = *std::max_element(f.ms.begin(), f.ms.end());
    double sum = 0;
    for (double v : f.ms) sum += v;
    state.counters["mean_ms"] = sum / static_cast<double>(f.ms.size());
    state.counters["allocs_per_frame"] = static_cast<double>(f.allocations) / static_cast<double>(f.ms.size());
    state.counters["worker_allocs_per_frame"] = static_cast<double>(f.workerAllocations) / static_cast<double>(f.ms.size());
    state.counters["zombies_alive"] = f.alive;
    state.counters["killed"] = f.killed;
    state.counters["blasts"] = f.blasts;
    state.counters["player_travel_m"] = f.playerTravel;
}

template <class Run>
void Measured(benchmark::State& state, Run run) {
    Figures f;
    try {
        for (auto _ : state) f = run();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    Report(state, f);
}

// The office with 30 zombies: the frame the player's phone must keep under budget.
void BM_LevelFrame(benchmark::State& state) {
    Measured(state, [&] { return bench::Play({.level = 13, .zombies = static_cast<int>(state.range(0))}); });
}
BENCHMARK(BM_LevelFrame)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond);

// Growth with the zombie count, in the car park (the widest map), crowd sized to fit.
void BM_StressFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Measured(state, [&] { return bench::Play({.level = 17, .zombies = n, .crowdCapacity = std::max(256, n + 32)}); });
}
BENCHMARK(BM_StressFrame)->Arg(10)->Arg(30)->Arg(100)->Arg(300)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Starts the app for a benchmark; false, and the benchmark skipped, when it cannot.
bool Started(zs::GameApp& app, benchmark::State& state) {
    std::string error;
    if (!app.Start(error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    zs::Log::SetEcho(false);
    return true;
}

// One clone of a template and its destruction, between frames, once the template's storage
// has come back a few times: what cloning by design costs the engine, the content builder
// and the clone's components (physics and navigation join only in a frame, so not here).
void BM_CloneAndDestroy(benchmark::State& state) {
    static const char* const kTemplates[] = {"DamageNumber", "Grenade", "Zombie_Walker_A"};
    const char* name = kTemplates[state.range(0)];
    zs::GameAppOptions options;
    options.level = 1;
    zs::GameApp app(options);
    if (!Started(app, state)) return;
    zs::Engine& engine = app.engine();
    const zs::Vec3 at = Playercontrol::Obj ? Playercontrol::Obj->transform().position() : zs::Vec3(0);
    auto cycle = [&] { engine.Destroy(engine.Instantiate(name, at, zs::QuatIdentity())); };
    for (int i = 0; i < 8; ++i) cycle();
    const std::size_t before = bench::Allocations();
    bench::Trace(std::getenv("ZS_TRACE_ALLOCATIONS") != nullptr);
    std::size_t clones = 0;
    for (auto _ : state) {
        cycle();
        ++clones;
    }
    bench::Trace(false);
    state.counters["allocs_per_clone"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(std::max<std::size_t>(clones, 1));
    state.SetLabel(name);
}
BENCHMARK(BM_CloneAndDestroy)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Loading a level scene: reading and checking its content, building it, the navigation mesh.
// Cold: the mesh is built by Recast, as on the first visit to the map in a session; warm:
// the mesh of the same map, built earlier in the process, is copied.
void BM_SceneLoad(benchmark::State& state) {
    static const char* const kScenes[] = {"F_PoliceOfc", "F_Parking", "F_Railway"};
    const char* scene = kScenes[state.range(0)];
    const bool cold = state.range(1) != 0;
    zs::GameAppOptions options;
    options.firstScene = scene;
    zs::GameApp app(options);
    if (!Started(app, state)) return;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            zs::ClearNavMeshCache();
            state.ResumeTiming();
        }
        if (!app.engine().LoadScene(scene)) state.SkipWithError("load failed");
    }
    state.SetLabel(std::string(scene) + (cold ? " cold" : " warm"));
}
BENCHMARK(BM_SceneLoad)->ArgsProduct({{0, 1, 2}, {1, 0}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
