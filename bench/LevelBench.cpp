// A level in play, headless, as the player's phone would run it on one core: the autoplay
// bot moves, aims and fires as a player would (its thinking is not timed; when it leaves
// the joystick alone the player walks on where it faces), the zombies
// chase it, die and are replaced at the level's own spawn areas so the count stays what was
// asked, and once a second a grenade goes off at the feet of a zombie near the player.
// The levels are the time-based ones (13 in the office, 17 in the car park), their clock
// stretched so the run never ends. Reports frame-time percentiles and heap allocations per
// frame (malloc included) after warm-up; also what one clone of a template costs and how
// long each map takes to load.
//
// The bench checks what it claims and fails loudly otherwise: the player stays on the map
// (near the walkable surface, never below its start), the level stays in play, and blasts
// reach zombies.
//
//   taskset -c 2 build/release/LevelBench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "app/AutoplayBot.h"
#include "app/GameApp.h"
#include "platform/input/ScriptedInputSource.h"
#include "gameplay/GameManager.h"
#include "gameplay/Grenade.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/Playercontrol.h"
#include "gameplay/TimerScript.h"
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
    int alive = 0, killed = 0, blasts = 0, blastsReaching = 0;
    float playerTravel = 0;
};

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// A zombie out of storage at a point of one of the level's spawn areas, released to chase.
bool SpawnOne(zs::Engine& engine, zs::NavSystem& nav, const LevelInfo& level, int n) {
    if (level._gInsPos.empty()) return false;
    zs::GameObject* area = level._gInsPos[static_cast<std::size_t>(zs::Random::IntExclusive(0, static_cast<int>(level._gInsPos.size())))].get();
    if (!area) return false;
    zs::Vec3 at;
    const zs::Vec3 c = area->transform().position();
    if (!nav.SamplePosition(c + zs::Vec3(zs::Random::Real(-4, 4), 0, zs::Random::Real(-4, 4)), 3, at)) return false;
    zs::GameObject* z = engine.Instantiate(kZombies[n % 4], at, zs::QuatIdentity());
    auto* zc = z ? z->GetComponent<ZombieController>() : nullptr;
    if (!zc) return false;
    zc->mb_CanRespondinStart = true;
    zc->Call_InitialSetup();
    return true;
}

struct LiveBlast {
    zs::Ref<Grenade> grenade;
    zs::Vec3 at;
    int near = 0;
};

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
    LevelInfo* info = nullptr;
    // The level starts once its objective banner has been read (a few seconds in).
    for (int i = 0; i < 900 && !(info = GameManager::RunningLevel()); ++i) engine.Step(kFrame);
    if (!info || info->m_LevelType != LevelInfo::e_LevelType::TimeBased || info->_gInsPos.empty())
        throw std::runtime_error("level " + std::to_string(level) + " is not a time-based level with spawn areas");
    zs::AutoplayBot bot(*app.scriptedInput());
    // When the bot's thumb is off the joystick the player walks on where it faces (the
    // stick at rest reads the axes), so the crowd keeps re-planning as in a real fight.
    app.scriptedInput()->SetAxis("Vertical", 0.7f);
    Playercontrol* player = Playercontrol::Obj.get();
    const zs::Vec3 start = player->transform().position();

    Figures f;
    f.ms.reserve(kMeasuredFrames);
    std::vector<LiveBlast> blasts;
    zs::Vec3 last = start;
    const bool trace = std::getenv("ZS_TRACE_ALLOCATIONS") != nullptr;
    for (int frame = 0; frame < kWarmupFrames + kMeasuredFrames; ++frame) {
        // ---- untimed: the player's hands, the bench's own bookkeeping
        player->Health = 1e6f;
        if (auto* timer = TimerScript::_instance.get()) timer->TimerTimeInSec = std::max(timer->TimerTimeInSec, 600.0f);
        int alive = 0;
        std::vector<ZombieController*> live;
        for (ZombieController* z : engine.FindObjectsOfType<ZombieController>())
            if (!z->mb_isDead) live.push_back(z);
        alive = static_cast<int>(live.size());
        if (alive < zombies) SpawnOne(engine, nav, *info, frame);
        if (frame % 60 == 30 && !live.empty()) {
            // A blast at the feet of the zombie nearest the player, going off next frame.
            const zs::Vec3 p = player->transform().position();
            ZombieController* target = *std::min_element(live.begin(), live.end(), [&](auto* a, auto* b) {
                return glm::distance(a->transform().position(), p) < glm::distance(b->transform().position(), p);
            });
            const zs::Vec3 at = target->transform().position() + zs::Vec3(0, 0.3f, 0);
            if (zs::GameObject* g = engine.Instantiate("Grenade", at, zs::QuatIdentity()))
                if (auto* gr = g->GetComponent<Grenade>()) {
                    gr->countdown = 0.01f;
                    blasts.push_back({gr, at, 1});
                }
        }
        // A blast counts as reaching the crowd when, the frame before it went off, a zombie
        // stood within its radius of where the grenade was then.
        for (auto it = blasts.begin(); it != blasts.end();) {
            if (Grenade* g = it->grenade.get(); g && !g->hasExploded) {
                it->at = g->transform().position();
                it->near = 0;
                for (ZombieController* z : live) it->near += glm::distance(z->transform().position(), it->at) < g->radius;
                ++it;
                continue;
            }
            if (frame > kWarmupFrames) {
                ++f.blasts;
                f.blastsReaching += it->near > 0 ? 1 : 0;
            }
            it = blasts.erase(it);
        }
        bot.Think();
        // ---- timed: one frame of the game
        const std::size_t allocBefore = bench::Allocations();
        bench::Trace(trace && frame >= kWarmupFrames);
        const auto t0 = std::chrono::steady_clock::now();
        engine.Step(kFrame);
        const auto t1 = std::chrono::steady_clock::now();
        bench::Trace(false);
        if (frame >= kWarmupFrames) {
            f.ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            f.allocations += bench::Allocations() - allocBefore;
        }
        // ---- the premise
        const zs::Vec3 now = player->transform().position();
        zs::Vec3 onMesh;
        if (now.y < start.y - 2 || !nav.SamplePosition(now, 2.5f, onMesh))
            throw std::runtime_error("the player left the map at frame " + std::to_string(frame) + " (y " +
                                     std::to_string(now.y) + ", start y " + std::to_string(start.y) + ")");
        if (!GameManager::_instance || GameManager::_instance->m_GameState != GameManager::e_GameState::GamePlay)
            throw std::runtime_error("the level left play at frame " + std::to_string(frame));
        if (frame >= kWarmupFrames) f.playerTravel += glm::distance(now, last);
        last = now;
    }
    for (ZombieController* z : engine.FindObjectsOfType<ZombieController>()) f.alive += z->mb_isDead ? 0 : 1;
    f.killed = info->_iTargetDoneCount;
    if (f.blasts == 0 || f.blastsReaching * 10 < f.blasts * 9)
        throw std::runtime_error(std::to_string(f.blastsReaching) + " of " + std::to_string(f.blasts) +
                                 " blasts reached a zombie");
    if (f.playerTravel < 5) throw std::runtime_error("the player stood still");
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
    Measured(state, [&] { return Play(13, static_cast<int>(state.range(0)), 0); });
}
BENCHMARK(BM_LevelFrame)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond);

// Growth with the zombie count, in the car park (the widest map), crowd sized to fit.
void BM_StressFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Measured(state, [&] { return Play(17, n, std::max(256, n + 32)); });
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
