#pragma once
// A time-based level in play, headless, as the player's phone would run it on one core: the
// autoplay bot moves, aims and fires as a player would (its thinking is not timed; when it
// leaves the joystick alone the player walks on where it faces), the zombies chase it, die
// and are replaced at the level's own spawn areas so the count stays what was asked, and
// once a second a grenade goes off at the feet of the zombie nearest the player. The level's
// clock is stretched so the run never ends. Shared by LevelBench (the frames of play) and
// StartupBench (the level's first frame against them); include it from one source file of
// a benchmark binary (it brings the allocation counter).
//
// It checks what it claims and throws otherwise: the player stays on the map (near the
// walkable surface, never below its start), the level stays in play, and blasts reach
// zombies.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "AllocationCounter.h"
#include "app/AutoplayBot.h"
#include "BenchApp.h"
#include "app/GameApp.h"
#include "frontend/Text_Effect.h"
#include "gameplay/GameManager.h"
#include "gameplay/Grenade.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/Playercontrol.h"
#include "gameplay/TimerScript.h"
#include "gameplay/ZombieController.h"
#include "platform/engine/Random.h"
#include "platform/engine/Templates.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavSystem.h"
#include "state/StaticVariables.h"

namespace bench {

inline constexpr float kFrame = 1.0f / 60;
inline constexpr int kWarmupFrames = 900;     // pools, shells and crowd paths settle; the horde closes in
inline constexpr int kMeasuredFrames = 1800;  // 30 s of play
inline const char* const kZombies[] = {"Zombie_Walker_A", "Zombie_Walker_B", "Zombie_Runner", "Zombie_Brute"};

struct PlayOptions {
    int level = 13;
    int zombies = 30;
    int crowdCapacity = 0;  ///< 0: the level's own
    /// Open the menu first and load the level from it between two frames, as its play button
    /// does; otherwise the level is the app's first scene.
    bool fromMenu = false;
};

struct Figures {
    std::vector<double> ms;
    std::size_t allocations = 0;        ///< the main thread's, in the measured frames
    std::size_t workerAllocations = 0;  ///< other threads' meanwhile
    int alive = 0, killed = 0, blasts = 0, blastsReaching = 0;
    float playerTravel = 0;
    double loadMs = 0;        ///< the level scene's load
    double firstFrameMs = 0;  ///< the frame after it
    std::size_t firstFrameAllocations = 0;
};

inline double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

inline double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// A zombie of kind `n` out of storage at a point of one of the level's spawn areas, released
// to chase; null when there was no room there.
inline ZombieController* SpawnOne(zs::Engine& engine, zs::NavSystem& nav, const LevelInfo& level, int n) {
    if (level._gInsPos.empty()) return nullptr;
    zs::GameObject* area = level._gInsPos[static_cast<std::size_t>(zs::Random::IntExclusive(0, static_cast<int>(level._gInsPos.size())))].get();
    if (!area) return nullptr;
    zs::Vec3 at;
    const zs::Vec3 c = area->transform().position();
    if (!nav.SamplePosition(c + zs::Vec3(zs::Random::Real(-4, 4), 0, zs::Random::Real(-4, 4)), 3, at)) return nullptr;
    zs::GameObject* z = engine.Instantiate(kZombies[n % 4], at, zs::QuatIdentity());
    auto* zc = z ? z->GetComponent<ZombieController>() : nullptr;
    if (!zc) return nullptr;
    zc->mb_CanRespondinStart = true;
    zc->Call_InitialSetup();
    return zc;
}

// The zombies the bench keeps alive beyond what the level holds are the bench's own: it
// makes their storage itself, as the level does for its own (LevelInfo::WarmZombieStorage),
// so a spawn in the measured frames allocates nothing. The kind comes from the frame's
// number and the kinds die at their own pace, so one kind may hold up to half of those alive
// and of those still dying (a dead one lingers 2 s; blasts and the bot kill up to about a
// quarter of the crowd in that time): each template gets that, over what the level keeps of
// each; and the damage numbers a blast through all of them shows.
inline void WarmBenchZombies(zs::Engine& engine, int zombies) {
    const std::size_t dying = static_cast<std::size_t>(zombies) / 4 + 8;
    const std::size_t each = (static_cast<std::size_t>(zombies) + dying + 1) / 2 + LevelInfo::kMaxAlive + 1;
    for (const char* name : kZombies) engine.WarmClones(zs::Templates::Find(name), each);
    if (Text_Effect* numbers = Text_Effect::_instance.get()) numbers->WarmNumbers(static_cast<std::size_t>(zombies));
}

struct LiveBlast {
    zs::Ref<Grenade> grenade;
    zs::Vec3 at;
    int near = 0;
};

inline Figures Play(const PlayOptions& o) {
    zs::GameAppOptions options;
    if (!o.fromMenu) options.level = o.level;
    options.seed = 7;
    zs::GameApp app(options);
    zs::Engine& engine = bench::StartOrThrow(app);
    Figures f;
    if (o.fromMenu) {
        int menu = 0;  // frames the menu has been up
        for (int i = 0; i < 600 && menu < 60; ++i) {
            engine.Step(kFrame);
            menu = engine.activeScene().name == "0_Menu" ? menu + 1 : 0;
        }
        if (menu < 60) throw std::runtime_error("the menu did not come up (scene '" + engine.activeScene().name + "')");
        StaticVariables::HoldSessionChoice(o.level, 0);
        const std::string scene(StaticVariables::SceneOfLevel(o.level));
        const auto t0 = std::chrono::steady_clock::now();
        if (!engine.LoadScene(scene)) throw std::runtime_error("the scene '" + scene + "' did not load");
        f.loadMs = Ms(t0, std::chrono::steady_clock::now());
    }
    {
        const std::size_t before = Allocations();
        const auto t0 = std::chrono::steady_clock::now();
        engine.Step(kFrame);
        f.firstFrameMs = Ms(t0, std::chrono::steady_clock::now());
        f.firstFrameAllocations = Allocations() - before;
    }
    zs::NavSystem& nav = *zs::NavSystem::Of(engine);
    if (o.crowdCapacity > 0) {
        auto* surface = engine.FindObjectOfType<zs::NavMeshSurface>();
        zs::NavBuildSettings settings = surface->settings();
        settings.maxAgents = o.crowdCapacity;
        nav.Build(engine, settings, surface->layerMask);
    }
    WarmBenchZombies(engine, o.zombies);
    LevelInfo* info = nullptr;
    // The level starts once its objective banner has been read (a few seconds in).
    for (int i = 0; i < 900 && !(info = GameManager::RunningLevel()); ++i) engine.Step(kFrame);
    if (!info || info->m_LevelType != LevelInfo::e_LevelType::TimeBased || info->_gInsPos.empty())
        throw std::runtime_error("level " + std::to_string(o.level) + " is not a time-based level with spawn areas");
    zs::AutoplayBot bot(*app.scriptedInput());
    // When the bot's thumb is off the joystick the player walks on where it faces (the
    // stick at rest reads the axes), so the crowd keeps re-planning as in a real fight.
    app.scriptedInput()->SetAxis("Vertical", 0.7f);
    Playercontrol* player = Playercontrol::Obj.get();
    const zs::Vec3 start = player->transform().position();

    f.ms.reserve(kMeasuredFrames);
    std::vector<LiveBlast> blasts;
    std::vector<ZombieController*> live;
    zs::Vec3 last = start;
    const bool trace = std::getenv("ZS_TRACE_ALLOCATIONS") != nullptr;
    for (int frame = 0; frame < kWarmupFrames + kMeasuredFrames; ++frame) {
        // ---- untimed: the player's hands, the bench's own bookkeeping
        player->Health = 1e6f;
        if (auto* timer = TimerScript::_instance.get()) timer->TimerTimeInSec = std::max(timer->TimerTimeInSec, 600.0f);
        live.clear();
        for (ZombieController* z : engine.FindObjectsOfType<ZombieController>())
            if (!z->mb_isDead) live.push_back(z);
        if (static_cast<int>(live.size()) < o.zombies) SpawnOne(engine, nav, *info, frame);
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
        const std::size_t allocBefore = Allocations(), workerBefore = OtherThreadAllocations();
        Trace(trace && frame >= kWarmupFrames);
        const auto t0 = std::chrono::steady_clock::now();
        engine.Step(kFrame);
        const auto t1 = std::chrono::steady_clock::now();
        Trace(false);
        if (frame >= kWarmupFrames) {
            f.ms.push_back(Ms(t0, t1));
            f.allocations += Allocations() - allocBefore;
            f.workerAllocations += OtherThreadAllocations() - workerBefore;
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

}  // namespace bench
