/*
 * Runs a level from its first activation, in one of two ways. A target-based level goes through
 * its waves in order: Check_LC counts a wave down kill by kill, then moves on through CheckHelp
 * and ActivateCurrentWave, or marks the level complete after the last one. A time-based level
 * starts the timer and calls InstantiateZombies at a fixed interval, and there Check_LC only adds
 * up kills. Both kinds reserve their zombies and lists before the first spawn.
 */
#include "gameplay/LevelInfo.h"

#include <algorithm>

#include <fmt/format.h>

#include "frontend/Text_Effect.h"
#include "gameplay/CreateZombie.h"
#include "gameplay/GameManager.h"
#include "gameplay/TimerScript.h"
#include "gameplay/UIcontrol.h"
#include "gameplay/ZombieController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/Collider.h"
#include "state/StaticVariables.h"

namespace {
// Waves are nested records: content lists their objects, one per wave, in order.
std::unique_ptr<zs::FieldInfo> WavesField() {
    auto f = std::make_unique<zs::FieldInfo>();
    f->name = "m_Waves";
    f->kind = "reflist";
    f->get = [](const zs::Component* c) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& w : static_cast<const LevelInfo*>(c)->m_LevelData.m_Waves) {
            // A wave whose object is gone is written with null, so the later waves keep their
            // positions.
            zs::GameObject* go = w._gWaveObj.get();
            out.push_back({{"Name", w.Name},
                           {"_gWaveObj", go ? nlohmann::json(go->path()) : nlohmann::json(nullptr)},
                           {"_iZombiesinWave", w._iZombiesinWave},
                           {"_tempCount", w._tempCount}});
        }
        return out;
    };
    // Each link appends a wave, so link order is play order. Only the object is set here; the
    // zombie counts stay at 0.
    f->link = [](zs::Component* c, zs::GameObject* go) {
        LevelInfo::Waves w;
        w._gWaveObj = go;
        static_cast<LevelInfo*>(c)->m_LevelData.m_Waves.push_back(std::move(w));
        return true;
    };
    f->clear = [](zs::Component* c) { static_cast<LevelInfo*>(c)->m_LevelData.m_Waves.clear(); };
    return f;
}
}  // namespace

ZS_REFLECT(LevelInfo) {
    t.field("m_LevelType", &LevelInfo::m_LevelType);
    t.field("_fLvlTime", &LevelInfo::_fLvlTime);
    t.field("_iTargetCount", &LevelInfo::_iTargetCount);
    t.field("_iTargetDoneCount", &LevelInfo::_iTargetDoneCount);
    t.field("_iCurrentWave", &LevelInfo::_iCurrentWave);
    t.field("mlsit_ZombiesinLevel", &LevelInfo::mlsit_ZombiesinLevel);
    t.field("_gInsPos", &LevelInfo::_gInsPos);
    t.field("_temp", &LevelInfo::_temp);
    t.custom(WavesField());
    t.op("ActivateCurrentWave", &LevelInfo::ActivateCurrentWave);
    t.op("AssignPlayer", &LevelInfo::AssignPlayer);
    t.op("Check_LC", &LevelInfo::Check_LC);
    t.op("CheckHelp", &LevelInfo::CheckHelp);
    t.op("AlertAllZombies", &LevelInfo::AlertAllZombies);
    t.op("InstantiateZombies", &LevelInfo::InstantiateZombies);
}

// The pointer leads into m_Waves, so it must not be kept across a change to that vector.
LevelInfo::Waves* LevelInfo::CurrentWave() {
    auto& waves = m_LevelData.m_Waves;
    if (_iCurrentWave < 0 || _iCurrentWave >= static_cast<int>(waves.size())) return nullptr;
    return &waves[_iCurrentWave];
}

void LevelInfo::OnEnable() {
    if (started_) return;  // the level starts once, on its first activation
    started_ = true;
    WarmZombieStorage();
    if (m_LevelType == e_LevelType::TargetBased) {
        _iCurrentWave = 0;
        ActivateCurrentWave();
        AssignPlayer();
        for (auto& w : m_LevelData.m_Waves) {
            if (zs::GameObject* go = w._gWaveObj.get()) {
                // Every direct child of a wave object adds one to the target: waves with 4 and 6
                // children add 10 to the value the field already held.
                _iTargetCount += static_cast<int>(go->transform().childCount());
                w.Name = go->name();
            }
        }
        WriteKillProgress();
    } else {
        // The interval is drawn once per level: 3, 4 or 5 s.
        InvokeRepeating("InstantiateZombies", 0.2f, static_cast<float>(zs::Random::IntInclusive(3, 5)));
        // Without a timer in the scene zombies still spawn; only the countdown is not started.
        if (auto* timer = TimerScript::_instance.get()) {
            timer->TimerTimeInSec = _fLvlTime;
            timer->Is_RunTimer = true;
        }
    }
}

// Storage for as many zombies of each template as can be alive or dying at once, made now,
// so spawns in the middle of the fight allocate nothing (Engine::WarmClones); the spawn lists
// get their room too, and so do the damage numbers they will show.
void LevelInfo::WarmZombieStorage() {
    zs::Engine& engine = gameObject().engine();
    if (m_LevelType == e_LevelType::TargetBased) {
        // Every spawn point of the level may have its zombie alive or dying at once.
        std::vector<std::pair<const zs::Template*, std::size_t>> counts;
        std::size_t spawns = 0;
        for (const Waves& w : m_LevelData.m_Waves) {
            const zs::GameObject* wave = w._gWaveObj.get();
            if (!wave) continue;
            for (zs::Transform* point : wave->transform().children()) {
                const auto* spawn = point->gameObject().GetComponent<CreateZombie>();
                if (!spawn || !spawn->_gZombietoCreate) continue;
                ++spawns;
                point->gameObject().Reserve(0, 1);  // its zombie is parented to it
                // Tallies spawn points by template: three points using one template and one using
                // another warm 3 and 1 clones, with spawns at 4.
                auto it = std::find_if(counts.begin(), counts.end(),
                                       [&](const auto& c) { return c.first == spawn->_gZombietoCreate; });
                if (it == counts.end()) counts.emplace_back(spawn->_gZombietoCreate, 1);
                else ++it->second;
            }
        }
        for (const auto& [t, n] : counts) engine.WarmClones(t, n);
        if (Text_Effect* numbers = Text_Effect::_instance.get()) numbers->WarmNumbers(spawns);
        // A zombie counts toward the wave running when it appears: any wave may get them all.
        for (Waves& w : m_LevelData.m_Waves) w.mlsit_ZombiesinWave.reserve(spawns);
        return;
    }
    // At most kMaxAlive live ones; a dead one lingers 2 s, less than the shortest spawn
    // interval (3 s), so at most one more is dying while the next appears. Any of them may
    // come from the same template.
    const std::size_t most = kMaxAlive + 1;
    // Each template gets the full 5 + 1 = 6 clones, so three templates warm 18.
    if (GameManager* gm = GameManager::_instance.get())
        for (const zs::Template* t : gm->mlist_Zombies) engine.WarmClones(t, most);
    if (Text_Effect* numbers = Text_Effect::_instance.get()) numbers->WarmNumbers(most);
    // Room for 5 is enough because InstantiateZombies adds a zombie only while fewer than 5 are
    // listed.
    mlsit_ZombiesinLevel.reserve(kMaxAlive);
    gameObject().Reserve(0, most);  // they are parented to the level
}

// Used by target-based levels only; on a time-based level this label is left to the time.
void LevelInfo::WriteKillProgress() {
    if (auto* timer = TimerScript::_instance.get())
        if (auto* label = timer->Text_Timer.get())
            label->SetText(fmt::format("{} / {}", _iTargetDoneCount, _iTargetCount));
}

// Switches on the wave object's parent if it has one and leaves the wave object's own active flag
// alone; a wave object without a parent is switched on itself. An index outside the waves or a
// lost object does nothing.
void LevelInfo::ActivateCurrentWave() {
    Waves* w = CurrentWave();
    if (!w) return;
    zs::GameObject* wave = w->_gWaveObj.get();
    if (!wave) return;
    zs::Transform* parent = wave->transform().parent();
    (parent ? &parent->gameObject() : wave)->SetActive(true);
}

// Reaches only the zombies in the current wave's list at the time of the call; one added later
// does not get the player from here.
void LevelInfo::AssignPlayer() {
    Waves* w = CurrentWave();
    GameManager* gm = GameManager::_instance.get();
    if (!w || !gm) return;
    for (auto& z : w->mlsit_ZombiesinWave)
        if (zs::GameObject* go = z.get())
            if (auto* zc = go->GetComponent<ZombieController>()) zc->scr_Player = gm->scr_CurrentPlayer;
}

// Each call counts as one kill. The wave's own count, not the level's total, decides when a wave
// is over.
void LevelInfo::Check_LC() {
    if (m_LevelType == e_LevelType::TimeBased) {
        _iTargetDoneCount += 1;
        return;
    }
    Waves* w = CurrentWave();
    // A wave already at 0 ignores further calls, so a surplus kill neither raises the total nor
    // finishes the wave twice.
    if (!w || w->_iZombiesinWave < 1) return;
    _iTargetDoneCount += 1;
    w->_iZombiesinWave -= 1;
    WriteKillProgress();
    if (w->_iZombiesinWave != 0) return;
    // With 3 waves, clearing index 2 completes the level, while clearing index 0 or 1 moves on.
    // The game state changes at once, but the completion screen follows 3 s later.
    if (_iCurrentWave >= static_cast<int>(m_LevelData.m_Waves.size()) - 1) {
        zs::Log::Debug("----  Level Tareget Done :::: LC");
        if (auto* gm = GameManager::_instance.get()) gm->m_GameState = GameManager::e_GameState::LC;
        if (auto* ui = UIcontrol::Obj.get()) ui->Invoke("ShowLevelComplete", 3.0f);
    } else {
        // The index moves before the delay, so CheckHelp already sees the coming wave. That wave
        // starts 1.5 + 2 = 3.5 s after the last kill, unless a help pop-up holds it back.
        _iCurrentWave += 1;
        Invoke("CheckHelp", 1.5f);
        AssignPlayer();
    }
}

void LevelInfo::CheckHelp() {
    const int level = StaticVariables::_iSelectedLevel;
    const int lastWave = static_cast<int>(m_LevelData.m_Waves.size()) - 1;
    // Index 1 is the second wave. This help does not hold the wave back: control goes on to the
    // delayed start at the end.
    if (level == 1 && _iCurrentWave == 1) {
        zs::Log::Debug("---- Show Help For Alert");
        if (auto* ui = UIcontrol::Obj.get()) ui->Call_Help(1);
    }
    if (level == 3 && _iCurrentWave == lastWave) {
        zs::Log::Debug("---- Show Help For Spl Zombie");
        if (auto* ui = UIcontrol::Obj.get()) {
            ui->Call_Help(3);
            return;  // the wave starts when the player closes the pop-up
        }
        // Without the screens nobody could close the pop-up: start the wave as usual.
    }
    Invoke("ActivateCurrentWave", 2.0f);
}

// Time-based levels are left out because their zombies are listed in mlsit_ZombiesinLevel, not in
// a wave.
void LevelInfo::AlertAllZombies() {
    if (m_LevelType != e_LevelType::TargetBased) return;
    Waves* w = CurrentWave();
    if (!w) return;
    for (auto& z : w->mlsit_ZombiesinWave)
        if (zs::GameObject* go = z.get())
            if (auto* zc = go->GetComponent<ZombieController>()) zc->MakeAlert();
}

LevelInfo::Bounds LevelInfo::SpawnAreaBounds(const zs::GameObject& area) const {
    std::vector<zs::Vec3>& vertices = areaVertices_;
    // The buffers are shared by all areas and the collider appends to them, so they are emptied
    // first; leftovers would stretch this box to the previous area. Clearing keeps their capacity.
    vertices.clear();
    areaIndices_.clear();
    if (auto* collider = area.GetComponent<zs::Collider>()) collider->AppendTriangles(vertices, areaIndices_);
    // Without a collider or triangles the box shrinks to the area's position, and zombies appear
    // exactly there.
    if (vertices.empty()) {
        zs::Vec3 p = area.transform().position();
        return {p, p};
    }
    // Starts from a real vertex, since a box starting at zero would always include the origin.
    Bounds b{vertices[0], vertices[0]};
    for (const zs::Vec3& v : vertices) {
        b.min = glm::min(b.min, v);
        b.max = glm::max(b.max, v);
    }
    return b;
}

// One spawn attempt. Any unmet condition skips just this one, and the next repeat tries again.
void LevelInfo::InstantiateZombies() {
    GameManager* gm = GameManager::_instance.get();
    if (!gm || gm->m_GameState != GameManager::e_GameState::GamePlay) return;
    // Entries of vanished zombies go first, so the limit counts only those that still exist.
    std::erase_if(mlsit_ZombiesinLevel, [](const zs::Ref<zs::GameObject>& r) { return !r; });
    if (mlsit_ZombiesinLevel.size() >= kMaxAlive) return;
    if (gm->mlist_Zombies.empty() || _gInsPos.empty()) return;
    // Takes the templates in turn: with 3 of them and _temp at 0, the next picks are 1, 2, 0. The
    // turn is used up even if the spawn fails below.
    _temp = _temp + 1 >= static_cast<int>(gm->mlist_Zombies.size()) ? 0 : _temp + 1;
    zs::GameObject* area = _gInsPos[zs::Random::IntExclusive(0, static_cast<int>(_gInsPos.size()))].get();
    if (!area) return;
    zs::Vec3 at = RandomPointInBounds(SpawnAreaBounds(*area));
    zs::GameObject* z = gameObject().engine().Instantiate(gm->mlist_Zombies[_temp], at,
                                                          zs::QuatIdentity(), &transform());
    if (!z) return;
    if (auto* zc = z->GetComponent<ZombieController>()) {
        zc->mb_CanRespondinStart = true;
        // Six of the ten equally likely values, 0 to 5, make a crawler: 60 %.
        zc->Is_Crawl = zs::Random::IntInclusive(0, 9) < 6;
        zc->m_TextureType = _temp % 2 == 0 ? ZombieController::e_TextureType::Texture_1
                                           : ZombieController::e_TextureType::Texture_2;
        zc->Call_InitialSetup();
    }
    // Listed even without a ZombieController, so it still counts toward the limit.
    mlsit_ZombiesinLevel.emplace_back(z);
}

// Draws each axis on its own, so the point lies in the box but may fall outside the shape of a
// rotated or irregular area.
zs::Vec3 LevelInfo::RandomPointInBounds(const Bounds& b) {
    return {zs::Random::Real(b.min.x, b.max.x), zs::Random::Real(b.min.y, b.max.y),
            zs::Random::Real(b.min.z, b.max.z)};
}
