// The physics of a horde's corpses, the same from run to run so that one physics setting can
// be weighed against another: the car park with 300 shipped zombies crowding a player who
// stands still, and once a second a grenade at the feet of the zombie nearest to him (about
// twenty die, their ragdolls thrown onto the crowd, the floor and each other, and removed
// 2 s later). Every frame is one physics step (50 frames a second). Unlike LevelBench no bot
// plays, so the crowd, and with it who dies where, does not depend on how the corpses fall.
//
// Reports the frame time and what Bullet holds per step: dynamic bodies (the corpses' bones)
// and how many are awake, pairs, manifolds and the empty ones (bounds overlap, no contact).
// Fails loudly when the premise does not hold (blasts that kill, corpses on the ground).
//
//   taskset -c 12 build/release/CorpseBench

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchApp.h"
#include "app/GameApp.h"
#include "gameplay/GameManager.h"
#include "gameplay/Grenade.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/Playercontrol.h"
#include "gameplay/TimerScript.h"
#include "gameplay/ZombieController.h"
#include "platform/engine/Random.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

constexpr float kFrame = 0.02f;  // one physics step a frame
constexpr int kWarmupFrames = 750;
constexpr int kMeasuredFrames = 1500;
constexpr int kZombies = 300;
const char* const kKinds[] = {"Zombie_Walker_A", "Zombie_Walker_B", "Zombie_Runner", "Zombie_Brute"};

struct Totals {
    std::vector<double> ms;
    double dynamic = 0, awake = 0, pairs = 0, manifolds = 0, empty = 0;
    int killedBefore = 0, killed = 0;
};

void Count(btDiscreteDynamicsWorld& w, Totals& t) {
    for (int i = 0; i < w.getNumCollisionObjects(); ++i) {
        const btCollisionObject* o = w.getCollisionObjectArray()[i];
        if (o->isStaticOrKinematicObject()) continue;
        t.dynamic += 1;
        t.awake += o->isActive() ? 1 : 0;
    }
    btDispatcher& d = *w.getDispatcher();
    t.manifolds += d.getNumManifolds();
    for (int i = 0; i < d.getNumManifolds(); ++i)
        t.empty += d.getManifoldByIndexInternal(i)->getNumContacts() == 0 ? 1 : 0;
    t.pairs += w.getBroadphase()->getOverlappingPairCache()->getNumOverlappingPairs();
}

Totals Play() {
    zs::GameAppOptions options;
    options.level = 17;
    options.seed = 7;
    zs::GameApp app(options);
    zs::Engine& engine = bench::StartOrThrow(app);
    zs::NavSystem& nav = *zs::NavSystem::Of(engine);
    auto* surface = engine.FindObjectOfType<zs::NavMeshSurface>();
    zs::NavBuildSettings settings = surface->settings();
    settings.maxAgents = kZombies + 64;  // the dead keep their agents for their last 2 s
    nav.Build(engine, settings, surface->layerMask);
    LevelInfo* info = nullptr;
    for (int i = 0; i < 900 && !(info = GameManager::RunningLevel()); ++i) engine.Step(kFrame);
    if (!info || info->_gInsPos.empty()) throw std::runtime_error("level 17 did not start with spawn areas");
    Playercontrol* player = Playercontrol::Obj.get();
    // The player is held where he stands: a corpse he stepped on would move him, and the
    // crowd chasing him would then depend on the physics being weighed.
    zs::Transform& rig = player->transform().root()->gameObject().transform();
    const zs::Vec3 stand = rig.position();
    btDiscreteDynamicsWorld& bullet = *zs::PhysicsWorld::Of(engine)->bullet();

    Totals t;
    t.ms.reserve(kMeasuredFrames);
    std::vector<ZombieController*> live;
    for (int frame = 0; frame < kWarmupFrames + kMeasuredFrames; ++frame) {
        player->Health = 1e6f;
        rig.SetPosition(stand);
        if (auto* timer = TimerScript::_instance.get()) timer->TimerTimeInSec = std::max(timer->TimerTimeInSec, 600.0f);
        live.clear();
        for (ZombieController* z : engine.FindObjectsOfType<ZombieController>())
            if (!z->mb_isDead) live.push_back(z);
        // Refill from the level's spawn areas, a few a frame, as its waves would.
        for (int i = 0; i < 4 && static_cast<int>(live.size()) + i < kZombies; ++i) {
            const auto& areas = info->_gInsPos;
            zs::GameObject* area = areas[static_cast<std::size_t>(zs::Random::IntExclusive(0, static_cast<int>(areas.size())))].get();
            zs::Vec3 at;
            const zs::Vec3 c = area ? area->transform().position() : zs::Vec3(0);
            if (!area || !nav.SamplePosition(c + zs::Vec3(zs::Random::Real(-4, 4), 0, zs::Random::Real(-4, 4)), 3, at)) continue;
            zs::GameObject* z = engine.Instantiate(kKinds[(frame + i) % 4], at, zs::QuatIdentity());
            if (auto* zc = z ? z->GetComponent<ZombieController>() : nullptr) {
                zc->mb_CanRespondinStart = true;
                zc->Call_InitialSetup();
            }
        }
        if (frame % 50 == 25 && !live.empty()) {
            const zs::Vec3 p = player->transform().position();
            ZombieController* target = *std::min_element(live.begin(), live.end(), [&](auto* a, auto* b) {
                return glm::distance(a->transform().position(), p) < glm::distance(b->transform().position(), p);
            });
            const zs::Vec3 at = target->transform().position() + zs::Vec3(0, 0.3f, 0);
            zs::GameObject* g = engine.Instantiate("Grenade", at, zs::QuatIdentity());
            auto* gr = g ? g->GetComponent<Grenade>() : nullptr;
            if (!gr) throw std::runtime_error("no Grenade template");
            gr->countdown = 0.01f;
            // Who dies is settled here, not by the blast: it would count the zombies its
            // sphere touches where the grenade lands, which depends on how it fell among the
            // corpses. The grenade then only throws the dead (two hits: the first leaves a
            // zombie in its hit reaction).
            for (ZombieController* z : live)
                if (glm::distance(z->transform().position(), at) < gr->radius + 0.5f)
                    for (int hit = 0; hit < 2; ++hit) z->ApplyDamege(1000, 0);
        }
        if (frame == kWarmupFrames) t.killedBefore = info->_iTargetDoneCount;
        const auto t0 = std::chrono::steady_clock::now();
        engine.Step(kFrame);
        const auto t1 = std::chrono::steady_clock::now();
        if (frame >= kWarmupFrames) {
            t.ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            Count(bullet, t);
        }
        if (!GameManager::_instance || GameManager::_instance->m_GameState != GameManager::e_GameState::GamePlay)
            throw std::runtime_error("the level left play at frame " + std::to_string(frame));
    }
    t.killed = info->_iTargetDoneCount - t.killedBefore;
    const double blasts = kMeasuredFrames / 50.0;
    if (t.killed < blasts * 10)
        throw std::runtime_error("blasts killed " + std::to_string(t.killed) + " zombies in " +
                                 std::to_string(static_cast<int>(blasts)) + " blasts (fewer than 10 each)");
    if (t.dynamic / kMeasuredFrames < 150)
        throw std::runtime_error("only " + std::to_string(t.dynamic / kMeasuredFrames) + " corpse bones a step");
    return t;
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

void BM_CorpseStep(benchmark::State& state) {
    Totals t;
    try {
        for (auto _ : state) t = Play();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    const double n = static_cast<double>(t.ms.size());
    double sum = 0;
    for (double v : t.ms) sum += v;
    state.counters["mean_ms"] = sum / n;
    state.counters["p50_ms"] = Percentile(t.ms, 0.5);
    state.counters["p99_ms"] = Percentile(t.ms, 0.99);
    state.counters["killed"] = t.killed;
    state.counters["dynamic"] = t.dynamic / n;
    state.counters["awake"] = t.awake / n;
    state.counters["pairs"] = t.pairs / n;
    state.counters["manifolds"] = t.manifolds / n;
    state.counters["empty"] = t.empty / n;
}
BENCHMARK(BM_CorpseStep)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
