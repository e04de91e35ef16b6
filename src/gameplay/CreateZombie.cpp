/*
 * Spawns one zombie at this object's position and enters it in the current wave. OnEnable hides
 * the marker mesh, picks the zombie's behaviour and schedules Ins_Zombie, which creates and sets
 * up the zombie after the delay. Outside a target-based level nothing is scheduled.
 */
#include "gameplay/CreateZombie.h"

#include "gameplay/GameManager.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/ZombieController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"
#include "platform/render/MeshRenderer.h"

ZS_REFLECT(CreateZombie) {
    t.field("_gZombietoCreate", &CreateZombie::_gZombietoCreate);
    t.field("_fDelaytoCreate", &CreateZombie::_fDelaytoCreate);
    t.field("Is_SplZmb", &CreateZombie::Is_SplZmb);
    t.field("_bRespondinStart", &CreateZombie::_bRespondinStart);
    t.field("_bCrawl", &CreateZombie::_bCrawl);
    t.field("_rnd", &CreateZombie::_rnd);
    t.field("GO", &CreateZombie::GO);
    t.op("Ins_Zombie", &CreateZombie::Ins_Zombie);
}

void CreateZombie::OnEnable() {
    if (auto* mesh = GetComponent<zs::MeshRenderer>()) mesh->SetEnabled(false);
    LevelInfo* level = GameManager::RunningLevel();
    if (!level || level->m_LevelType != LevelInfo::e_LevelType::TargetBased) return;
    _rnd = zs::Random::IntInclusive(0, 9);
    // One draw sets both flags, so exactly one is true: 0 to 4 gives _bRespondinStart, 5 to 9
    // gives _bCrawl. A special spawn forces the first on, so a draw of 7 there leaves both true.
    _bRespondinStart = _rnd < 5;
    _bCrawl = _rnd > 4;
    if (Is_SplZmb) _bRespondinStart = true;
    Invoke("Ins_Zombie", _fDelaytoCreate);
}

void CreateZombie::Ins_Zombie() {
    if (!_gZombietoCreate) {
        zs::Log::Errorf("CreateZombie '{}': no zombie template", gameObject().path());
        return;
    }
    zs::Engine& engine = gameObject().engine();
    zs::GameObject* z = engine.Instantiate(_gZombietoCreate);
    if (!z) return;
    z->transform().SetPosition(transform().position());  // the template keeps its own rotation
    GO = z;
    if (auto* zc = z->GetComponent<ZombieController>()) {
        // These choices are handed over before Call_InitialSetup runs, so the setup can use them.
        zc->mb_CanRespondinStart = _bRespondinStart;
        zc->Is_Crawl = _bCrawl;
        zc->m_TextureType = zs::Random::IntInclusive(0, 9) > 4
                                ? ZombieController::e_TextureType::Texture_2
                                : ZombieController::e_TextureType::Texture_1;
        zc->Call_InitialSetup();
    }
    z->transform().SetParent(&transform(), true);
    // Looked up again because the level may have changed during the delay; the zombie counts
    // toward the wave current now.
    LevelInfo* level = GameManager::RunningLevel();
    if (!level) return;
    if (LevelInfo::Waves* w = level->CurrentWave()) {
        // The list and both counters grow together, one entry per spawned zombie.
        w->mlsit_ZombiesinWave.emplace_back(z);
        w->_iZombiesinWave += 1;
        w->_tempCount += 1;
    }
}
