#include "app/BotRun.h"

#include <charconv>

#include <fmt/format.h>

#include "app/BotMenuRoad.h"
#include "app/GameApp.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/ZombieController.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/engine/Log.h"
#include "platform/engine/Engine.h"
#include "state/StaticVariables.h"

namespace zs {
namespace {

constexpr int kSettleFrames = 600;  // at most, for a button's scene load to happen

// Empty or non-numeric text gives 0, since from_chars then leaves v alone; "12 kills" would give
// 12.
int Number(const std::string& s) {
    int v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// At the time cap: who is left and why the level could not end, for whoever tunes the
// levels or the bot.
void ReportLeftOver(int level, Vec3 player) {
    const LevelInfo* run = GameManager::RunningLevel();
    if (!run) return;
    Log::Infof("bot: level {}: time cap at wave {} of {}, kills {} of {}, player at ({:.1f}, {:.1f}, {:.1f})", level,
               run->_iCurrentWave + 1, run->m_LevelData.m_Waves.size(), run->_iTargetDoneCount, run->_iTargetCount,
               player.x, player.y, player.z);
    const auto report = [](const std::vector<Ref<GameObject>>& list) {
        for (const Ref<GameObject>& go : list) {
            auto* z = go ? go->GetComponent<ZombieController>() : nullptr;
            if (!z || z->mb_isDead) continue;
            const Vec3 p = z->transform().position();
            const NavMeshAgent* a = z->m_Agent.get();
            Log::Infof("bot:   {} at ({:.1f}, {:.1f}, {:.1f}) state {} health {:.0f} agent {} path {} left {:.1f} m speed {:.2f}",
                       go->name(), p.x, p.y, p.z, static_cast<int>(z->m_ZombieState), z->_fCurrentHealth,
                       a ? (a->isOnNavMesh() ? "on mesh" : "off mesh") : "none", a && a->hasPath(),
                       a ? a->remainingDistance() : 0.f, a ? glm::length(a->velocity()) : 0.f);
        }
    };
    // A zombie named in both a wave and the level's own list is printed twice.
    for (const LevelInfo::Waves& w : run->m_LevelData.m_Waves) report(w.mlsit_ZombiesinWave);
    report(run->mlsit_ZombiesinLevel);
}

// A death: where, and who stood around, for whoever tunes the levels or the bot.
void ReportDeath(int level, double at, const BotSight& s) {
    std::string near;
    for (const SeenZombie& z : s.zombies) {
        // The sight sorts its zombies nearest first, so the first one beyond 6 m ends the list.
        if (z.distance > 6) break;
        near += fmt::format(" {}{:.1f} m{}", z.special ? "special " : "", z.distance, z.visible ? "" : " (hidden)");
    }
    const LevelInfo* run = GameManager::RunningLevel();
    Log::Infof("bot: level {}: died at {:.1f} s, wave {}, player at ({:.1f}, {:.1f}, {:.1f}), {} zombies alive, within 6 m:{}",
               level, at, run ? run->_iCurrentWave + 1 : 0, s.player.x, s.player.y, s.player.z, s.zombies.size(),
               near.empty() ? " none" : near);
}

}  // namespace

std::string BotLevelResult::Line() const {
    // won is tested first, so finished only tells a loss on the outcome screen from a stop at the
    // time cap.
    return fmt::format("level {}, Char_{:02}: {} in {:.1f} s, kills {}, head shots {}, deaths {}", level, character,
                       won ? "won" : finished ? "lost" : "lost (time cap)", gameTime, kills, headShots, deaths);
}

nlohmann::json BotLevelResult::Json() const {
    nlohmann::json j{{"level", level}, {"character", character}, {"result", won ? "won" : "lost"}, {"finished", finished},
                          {"time", gameTime}, {"kills", kills}, {"headShots", headShots},
                          {"deaths", deaths}, {"frames", frames}};
    if (!stopped.empty()) j["stopped"] = stopped;
    return j;
}

BotRun::BotRun(GameApp& app, std::function<void()> step, BotRunOptions options)
    : app_(app), step_(std::move(step)), options_(std::move(options)), bot_(*app.scriptedInput()) {
    bot_.SetLeavePopups(options_.leavePopups);
}

bool BotRun::OpenLevel(int level) {
    if (options_.throughMenu) return OpenThroughMenu(level);
    // What the level selection and the character page do: the level and the character
    // become the selected ones and the level's map opens. The bot may play a level the
    // player has not reached: the choice is held for the session, not stored.
    if (options_.character < 0 || options_.character > StaticVariables::kCharCount) return false;
    StaticVariables::HoldSessionChoice(level, options_.character);
    if (!app_.engine().LoadScene(std::string(StaticVariables::SceneOfLevel(level)))) return false;
    bot_.Reset();
    step_();  // the load happens at the end of this frame
    return true;
}

bool BotRun::OpenThroughMenu(int level) {
    Engine& e = app_.engine();
    if (StaticVariables::_iUnlockedlevels < level) {
        // Played on after a loss: the level a win would have unlocked.
        Log::Infof("bot: level {} was not won; unlocking {} to play on", level - 1, level);
        StaticVariables::_iUnlockedlevels = level;
    }
    if (e.activeScene().name != "0_Menu") {  // not come from "NEXT": home, as the pause page's button
        if (!e.LoadScene("0_Menu")) return false;
        step_();
    }
    const bool ok = BotMenuRoad(app_, step_, options_.character).PlayTo(level);
    bot_.Reset();
    return ok;
}

BotLevelResult BotRun::PlayLevel(int level) {
    Engine& e = app_.engine();
    // frameCount must still be 0: a scene that has already run a frame is loaded again, so the
    // level starts from its beginning.
    const bool fresh = StaticVariables::_iSelectedLevel == level &&
                       (options_.character == 0 || StaticVariables::_iSelectedChar == options_.character) &&
                       e.activeScene().name == StaticVariables::SceneOfLevel(level) && e.clock().frameCount == 0;
    if (!fresh && !OpenLevel(level)) return BotLevelResult{.level = level, .character = options_.character};
    return PlayCurrentLevel(level);
}

BotLevelResult BotRun::PlayCurrentLevel(int level) {
    Engine& e = app_.engine();
    BotLevelResult r{.level = level};
    const double start = e.clock().time;
    double openedAt = -1;
    bot_.Reset();
    int shownWave = -1;
    while (e.clock().time - start < options_.maxLevelSeconds) {
        // A progress line per wave for whoever watches the run.
        if (const LevelInfo* run = GameManager::RunningLevel();
            run && run->m_LevelType == LevelInfo::e_LevelType::TargetBased && run->_iCurrentWave != shownWave) {
            shownWave = run->_iCurrentWave;
            Log::Infof("bot: level {}: wave {} of {} at {:.1f} s", level, shownWave + 1,
                       run->m_LevelData.m_Waves.size(), e.clock().time - start);
        }
        bot_.Think();
        if (r.character == 0) r.character = bot_.sight().character;
        if (options_.leavePopups && bot_.sight().popupOk) {
            r.stopped = "popup";
            break;
        }
        if (bot_.sight().outcomeOpen && openedAt < 0) openedAt = e.clock().time;
        if (bot_.outcomeReadable()) {
            const BotSight& s = bot_.sight();
            r.finished = true;
            r.won = s.outcomeLabel == "NEXT";
            r.kills = Number(s.killsText);
            r.headShots = Number(s.headshotsText);
            break;
        }
        step_();
        ++r.frames;
        if (options_.until && options_.until()) {
            r.stopped = "until";
            break;
        }
        if (bot_.sight().deaths > r.deaths) ReportDeath(level, e.clock().time - start, bot_.sight());
        r.deaths = bot_.sight().deaths;
    }
    r.gameTime = (openedAt >= 0 ? openedAt : e.clock().time) - start;
    if (!r.finished) {
        if (const LevelInfo* run = GameManager::RunningLevel()) r.kills = run->_iTargetDoneCount;
        ReportLeftOver(level, bot_.sight().player);
    }
    return r;
}

void BotRun::PressOutcomeAndSettle() {
    Engine& e = app_.engine();
    const std::string scene = e.activeScene().name;
    bot_.PressOutcome();
    // Until the press has led somewhere: a reload gives a level without its outcome screen.
    for (int i = 0; i < kSettleFrames; ++i) {
        // The first five steps are not judged, which gives the press time to take effect.
        // outcomeOpen comes from the look before the step, the scene name from after it. When no
        // change shows within kSettleFrames the loop just ends, and the caller goes on.
        bot_.Think();
        step_();
        if (i > 4 && (!bot_.sight().outcomeOpen || e.activeScene().name != scene)) return;
    }
}

std::vector<BotLevelResult> BotRun::PlayLevels(int first, int last,
                                               const std::function<void(const BotLevelResult&)>& report) {
    std::vector<BotLevelResult> out;
    BotLevelResult r = PlayLevel(first);
    for (int level = first;;) {
        int retries = options_.retries;
        while (r.finished && !r.won && r.stopped.empty() && retries-- > 0) {
            if (report) report(r);
            out.push_back(r);
            PressOutcomeAndSettle();  // "RETRY": the same map again, in place
            r = PlayCurrentLevel(level);
        }
        if (report) report(r);
        out.push_back(r);
        if (!r.stopped.empty() || ++level > last) break;
        if (r.won) PressOutcomeAndSettle();  // "NEXT": to the menu's level selection
        // The selection is not played through: the next level opens as choosing it would.
        if (!OpenLevel(level)) break;
        r = PlayCurrentLevel(level);
    }
    return out;
}

}  // namespace zs
