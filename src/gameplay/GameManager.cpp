/*
 * Brings a level scene into play and holds its state for other code to read through _instance.
 * Awake publishes the instance, then arms and shows the chosen character; Start enters GamePlay,
 * places the player rig and makes the music, analytics and ad calls. The level's own content is
 * switched on separately by SetInitialProperties, which also sets what RunningLevel returns.
 * Character and level numbers count from 1 and go through At, so a missing entry is logged and
 * skipped.
 */
#include "gameplay/GameManager.h"

#include "frontend/SoundManager.h"
#include "frontend/Sounds.h"
#include "gameplay/Camfollow.h"
#include "gameplay/GunRack.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/Playercontrol.h"
#include "monetisation/AdManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/render/ParticleSystem.h"
#include "services/FirebaseAnalytics_HJ.h"
#include "state/StaticVariables.h"

zs::Ref<GameManager> GameManager::_instance;

ZS_REFLECT(GameManager) {
    t.field("m_GameState", &GameManager::m_GameState);
    t.field("mlist_Levels", &GameManager::mlist_Levels);
    t.field("mlist_Players", &GameManager::mlist_Players);
    t.field("mlist_Zombies", &GameManager::mlist_Zombies);
    t.field("mlist_LevelPos", &GameManager::mlist_LevelPos);
    t.field("scr_CurrentPlayer", &GameManager::scr_CurrentPlayer);
    t.field("scr_levelInfo", &GameManager::scr_levelInfo);
    t.field("_gPlayerObj", &GameManager::_gPlayerObj);
    t.field("_gSmokeEffect", &GameManager::_gSmokeEffect);
    t.field("_gEnvi", &GameManager::_gEnvi);
    t.field("_id", &GameManager::_id).range(0, 2147483647);  // an index; negative crashes
    t.op("SetInitialProperties", &GameManager::SetInitialProperties);
    t.op("Call_SmokeEffect", &GameManager::Call_SmokeEffect);
}

namespace {
// Index n - 1 of a per-item list, or null when the list is shorter: content may leave
// other maps' levels empty.
template <class T>
T* At(const std::vector<zs::Ref<T>>& list, int number) {
    // Number 0 and an empty slot give null too: in a list of 3, number 3 reads index 2 and number
    // 4 gives null.
    if (number < 1 || number > static_cast<int>(list.size())) return nullptr;
    return list[number - 1].get();
}
}  // namespace

void GameManager::Awake() {
    _instance = this;
    // The puffs first show when the fight is on: their particles get their room now.
    for (auto& puff : _gSmokeEffect)
        if (zs::GameObject* p = puff.get())
            if (auto* ps = p->GetComponent<zs::ParticleSystem>()) ps->ReserveParticles();
    if (auto* envi = _gEnvi.get()) envi->SetActive(true);
    const int character = StaticVariables::_iSelectedChar;
    if (zs::GameObject* player = At(mlist_Players, character)) {
        // The gun chosen in the shop, not the one the character was made with: a bought gun
        // is the gun the player fights with.
        GunRack::Arm(*player, StaticVariables::_iSelectedGun);
        player->SetActive(true);
        scr_CurrentPlayer = player->GetComponentInChildren<Playercontrol>(true);
    } else {
        zs::Log::Errorf("GameManager: no player object for character {} ({} in the scene)",
                        character, mlist_Players.size());
    }
}

void GameManager::Start() {
    m_GameState = e_GameState::GamePlay;
    const int level = StaticVariables::_iSelectedLevel;
    if (zs::GameObject* pos = At(mlist_LevelPos, level)) {
        if (auto* rig = _gPlayerObj.get()) rig->transform().SetPosition(pos->transform().position());
        // The start yaw goes to the camera rig, whose roty is the heading wanted for the
        // character; the player object itself only gets the position.
        if (auto* cam = Camfollow::_instance.get()) cam->roty = pos->transform().eulerAngles().y;
    } else {
        zs::Log::Errorf("GameManager: no start point for level {}", level);
    }
    if (auto* sm = SoundManager::Instance.get(); sm && sm->m_SoundManager) {
        sm->m_SoundManager->StopAllSounds();
        sm->m_SoundManager->PlayThemeBG(0, true);
    }
    if (auto* funnel = FirebaseAnalytics_HJ::_instance.get()) funnel->Call_IngameStartAnalytics(level);
    if (auto* ads = AdManager::instance.get()) ads->RunActions(PageType::InGame, 1, 0);
}

void GameManager::OnDestroy() {
    // Cleared only while it still points here: another manager may have woken and taken the place
    // before this one is destroyed.
    if (_instance.get() == this) _instance.reset();
}

void GameManager::SetInitialProperties() {
    LevelInfo* level = At(mlist_Levels, StaticVariables::_iSelectedLevel);
    if (!level) {
        zs::Log::Errorf("GameManager: level {} has no content in this scene",
                        static_cast<int>(StaticVariables::_iSelectedLevel));
        return;
    }
    // Set before the level is switched on, so components that wake with it already find it through
    // RunningLevel.
    scr_levelInfo = level;
    level->gameObject().SetActive(true);
}

void GameManager::Call_SmokeEffect(zs::Vec3 _pos) {
    if (_gSmokeEffect.empty()) return;
    // All go off first, so at most one puff of the list shows, and a puff used again gets a fresh
    // activation.
    for (auto& puff : _gSmokeEffect)
        if (auto* p = puff.get()) p->SetActive(false);
    // _id counts from 1 and wraps: with 3 puffs it goes 0, 1, 2, 3, 1. An empty slot still uses up
    // its turn and shows nothing.
    _id = _id >= static_cast<int>(_gSmokeEffect.size()) ? 1 : _id + 1;
    zs::GameObject* puff = _gSmokeEffect[_id - 1].get();
    if (!puff) return;
    puff->SetActive(true);
    if (auto* ps = puff->GetComponent<zs::ParticleSystem>()) ps->Play();
    puff->transform().SetPosition(_pos);
}

// Also false when no manager exists, so callers need no instance check of their own.
bool GameManager::InGamePlay() {
    GameManager* gm = _instance.get();
    return gm && gm->m_GameState == e_GameState::GamePlay;
}

LevelInfo* GameManager::RunningLevel() {
    GameManager* gm = _instance.get();
    return gm ? gm->scr_levelInfo.get() : nullptr;
}
