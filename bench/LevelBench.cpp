// A level in play, headless, as the player's phone would run it on one core: zombies
// chasing the player, the player firing without pause while turning, and a grenade going
// off every second. Reports frame-time percentiles (fixed steps, updates, late updates)
// and heap allocations per frame after warm-up; also what one clone of a template costs
// and how long each map takes to load.
//
//   taskset -c 2 build/release/LevelBench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "app/GameApp.h"
#include "gameplay/Camfollow.h"
#include "gameplay/Playercontrol.h"
#include "gameplay/ZombieController.h"
#include "platform/engine/Random.h"
#include "platform/engine/Templates.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavSystem.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kWarmupFrames = 900;    // pools, shells and crowd paths settle; the horde closes in
constexpr int kMeasuredFrames = 1800;  // 30 s of play
const char* const kZombies[] = {"Zombie_Walker_A", "Zombie_Walker_B", "Zombie_Runner", "Zombie_Brute"};

struct Figures {
    std::vector<double> ms;
    std::size_t allocations = 0;
    int alive = 0;
};

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// Zombies that cannot die and a player who cannot either, so the count stays what was
// asked for the whole run; everything else is the game as shipped.
void Populate(zs::Engine& engine, zs::NavSystem& nav, zs::Vec3 around, int count) {
    for (int i = 0; i < count; ++i) {
        zs::Vec3 at;
        for (int tries = 0; tries < 50; ++tries) {
            const float a = zs::Random::Real(0, 6.2831853f), r = zs::Random::Real(5, 22);
            if (nav.SamplePosition(around + zs::Vec3(std::cos(a) * r, 0, std::sin(a) * r), 1.5f, at)) break;
        }
        zs::GameObject* z = engine.Instantiate(kZombies[i % 4], at, zs::QuatIdentity());
        if (!z) continue;
        auto* zc = z->GetComponent<ZombieController>();
        zc->mb_CanRespondinStart = true;
        zc->Call_InitialSetup();
        zc->_fMaxHealth = zc->_fCurrentHealth = 1e9f;
        // A head shot kills whatever the health: heads count as bodies here.
        std::vector<zs::Transform*> parts{&z->transform()};
        for (std::size_t k = 0; k < parts.size(); ++k) {
            if (parts[k]->gameObject().CompareTag("Head")) parts[k]->gameObject().SetTag("Body");
            for (zs::Transform* c : parts[k]->children()) parts.push_back(c);
        }
    }
    // What a level of this many would warm: a blast shows a number for every body part it
    // reaches (seven a zombie), and a number lives a second, as long as blasts come apart.
    engine.WarmClones(zs::Templates::Find("DamageNumber"), 4 * static_cast<std::size_t>(count) + 64);
}

Figures Play(int level, int zombies, int crowdCapacity) {
    zs::GameAppOptions options;
    options.level = level;
    options.seed = 7;
    zs::GameApp app(options);
    std::string error;
    if (!app.Start(error)) throw std::runtime_error(error);
    zs::Log::SetEcho(false);
    zs::Engine& engine = app.engine();
    zs::NavSystem& nav = *zs::NavSystem::Of(engine);
    if (crowdCapacity > 0) {
        auto* surface = engine.FindObjectOfType<zs::NavMeshSurface>();
        zs::NavBuildSettings settings = surface->settings();
        settings.maxAgents = crowdCapacity;
        nav.Build(engine, settings, surface->layerMask);
    }
    Playercontrol* player = Playercontrol::Obj.get();
    player->Health = 1e9f;
    Populate(engine, nav, player->transform().position(), zombies);
    player->IsFireing = true;

    Figures f;
    f.ms.reserve(kMeasuredFrames);
    std::size_t before = 0;
    for (int frame = 0; frame < kWarmupFrames + kMeasuredFrames; ++frame) {
        if (frame == kWarmupFrames) {
            before = bench::Allocations();
            bench::Trace(std::getenv("ZS_TRACE_ALLOCATIONS") != nullptr);
        }
        if (auto* cam = Camfollow::_instance.get()) cam->roty += 40 * kFrame;  // sweep the aim
        if (frame % 60 == 0) {  // fuse 3 s: from the fourth second on, one blast a second
            const zs::Vec3 p = player->transform().position();
            engine.Instantiate("Grenade", p + zs::Vec3(6, 0.5f, 6), zs::QuatIdentity());
        }
        const auto t0 = std::chrono::steady_clock::now();
        engine.Step(kFrame);
        const auto t1 = std::chrono::steady_clock::now();
        if (frame >= kWarmupFrames) f.ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    f.allocations = bench::Allocations() - before;
    bench::Trace(false);
    for (ZombieController* z : engine.FindObjectsOfType<ZombieController>()) f.alive += z->mb_isDead ? 0 : 1;
    return f;
}

void Report(benchmark::State& state, const Figures& f) {
    state.counters["p50_ms"] = Percentile(f.ms, 0.50);
    state.counters["p99_ms"] = Percentile(f.ms, 0.99);
    state.counters["max_ms"] = *std::max_element(f.ms.begin(), f.ms.end());
    double sum = 0;
    for (double v : f.ms) sum += v;
    state.counters["mean_ms"] = sum / static_cast<double>(f.ms.size());
    state.counters["allocs_per_frame"] = static_cast<double>(f.allocations) / static_cast<double>(f.ms.size());
    state.counters["zombies_alive"] = f.alive;
}

// Level 1's office with 30 zombies: the frame the player's phone must keep under budget.
void BM_LevelFrame(benchmark::State& state) {
    Figures f;
    for (auto _ : state) f = Play(1, static_cast<int>(state.range(0)), 0);
    Report(state, f);
}
BENCHMARK(BM_LevelFrame)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond);

// Growth with the zombie count, in the car park (the widest map), crowd sized to fit.
void BM_StressFrame(benchmark::State& state) {
    Figures f;
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) f = Play(2, n, std::max(256, n + 32));
    Report(state, f);
}
BENCHMARK(BM_StressFrame)->Arg(10)->Arg(30)->Arg(100)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond);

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
