// What one shot does to what it hits, and the alert it raises.

#include "WeaponScene.h"
#include "gameplay/BarrelManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/LandMineManager.h"
#include "gameplay/LevelInfo.h"

namespace weapons_test {
namespace {

// Fires one shot at a target and checks what its tag brings about: damage, blood, an impact mark,
// an armed mine or an exploded barrel. The table runs with the fake links, which count the alerts.
// The last tests use the default links and a real game manager, to follow the alert through to the
// zombies of the wave.
enum class Target { Nothing, Zombie, Box };

struct HitCase {
    const char* name;
    Target target;
    const char* tag;
    bool mine = false;    // the box carries a land mine
    bool barrel = false;  // the box carries a barrel (or time bomb)
    // Rows without a zombie keep -1, which is never compared.
    float health = -1;    // the zombie's health after the shot
    int blood = 0;
    int impacts = 0;
    bool mineArmed = false;
    bool barrelExploded = false;
};

std::ostream& operator<<(std::ostream& os, const HitCase& c) {
    return os << c.name;
}

class HitTable : public WeaponScene, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTable, TheHitObjectsTagDecidesTheEffectAndEveryHitAlertsTheWave) {
    const HitCase& c = GetParam();
    // Sets the damage to a known 20, so the body row must end at 80, while a head hit takes the
    // health to 0 whatever this value is.
    pc->Weapondamagevalues = {20};
    ZombieController* zombie = nullptr;
    LandMineManager* mine = nullptr;
    BarrelManager* barrel = nullptr;
    zs::GameObject* box = nullptr;
    if (c.target == Target::Zombie) zombie = ZombieAhead(c.tag);
    if (c.target == Target::Box) {
        box = Ahead(c.tag);
        if (c.mine) mine = box->AddComponent<LandMineManager>();
        if (c.barrel) barrel = box->AddComponent<BarrelManager>();
    }

    gun->Firenow();

    // The alert depends on hitting something and not on what was hit: the plain wall row leaves no
    // effect but still counts one.
    EXPECT_EQ(links.Count("AlertWave"), c.target == Target::Nothing ? 0 : 1);
    if (zombie) {
        EXPECT_EQ(zombie->_fCurrentHealth, c.health);
    }
    const auto blood = Effects(WeaponManger::kBloodPool);
    const auto impacts = Effects(WeaponManger::kImpactPool);
    ASSERT_EQ(static_cast<int>(blood.size()), c.blood);
    ASSERT_EQ(static_cast<int>(impacts.size()), c.impacts);
    // The middle of the target lies at the target distance and its surface 0.25 nearer to the gun,
    // which is where the effects must appear.
    const zs::Vec3 front = kAimFrom + zs::Vec3(0, 0, kTargetDistance - 0.25f);
    for (zs::GameObject* b : blood)
        EXPECT_NEAR(glm::distance(b->transform().position(), front), 0, 1e-3f);
    for (zs::GameObject* i : impacts) {
        EXPECT_NEAR(glm::distance(i->transform().position(), front), 0, 1e-3f);
        // The gun's impact effect is turned by its up axis, so that axis has to point back at the
        // shooter.
        const zs::Vec3 up = i->transform().rotation() * zs::kUp;
        EXPECT_NEAR(glm::distance(up, zs::Vec3(0, 0, -1)), 0, 1e-3f)
            << "up along the surface normal";
    }
    if (mine) {
        // The shot only schedules the explosion, so the test looks for the pending call and not
        // for its outcome.
        EXPECT_EQ(mine->IsInvoking("Explosion"), c.mineArmed);
    }
    if (barrel) {
        // An exploded barrel shows by its tag, which turns to Untagged. Each barrel row starts
        // with another tag, so the change can only come from the shot.
        EXPECT_EQ(box->CompareTag("Untagged"), c.barrelExploded);
    }
    // The rest of the shot goes on whatever was hit.
    EXPECT_EQ(Sounds().size(), 1u);
}

// Fields left out of a row keep their defaults, so it names only what it expects beyond them. The
// two rows without a zombie show that the tag alone picks the effect: Body still bleeds with no
// one to hurt, and Head leaves nothing.
INSTANTIATE_TEST_SUITE_P(
    Tags, HitTable,
    ::testing::Values(
        HitCase{"Body", Target::Zombie, "Body", false, false, 80, 1, 0},
        HitCase{"Head", Target::Zombie, "Head", false, false, 0, 0, 0},
        HitCase{"LandMine", Target::Box, "LandMine_Exp", true, false, -1, 0, 0, true},
        HitCase{"Barrel", Target::Box, "Barrel_Exp", false, true, -1, 0, 1, false, true},
        HitCase{"TimeBomb", Target::Box, "TimeBomb", false, true, -1, 0, 1, false, true},
        HitCase{"Untagged", Target::Box, "Untagged", false, false, -1, 0, 1},
        HitCase{"Wall", Target::Box, "Wall", false, false, -1, 0, 0},
        HitCase{"BodyWithoutZombie", Target::Box, "Body", false, false, -1, 1, 0},
        HitCase{"HeadWithoutZombie", Target::Box, "Head", false, false, -1, 0, 0},
        // Only the first matching row acts: the mine goes off, the barrel stays.
        HitCase{"MineBeforeBarrel", Target::Box, "LandMine_Exp_Barrel_Exp", true, true, -1, 0, 0,
                true, false},
        HitCase{"Nothing", Target::Nothing, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The default links, with the scene's own level manager (or none).
class RunningLevel : public WeaponScene {
  protected:
    RunningLevel() { PlayerLinks::Use(nullptr); }
    // The instance is static, so it is cleared here to keep the next test from finding this one's
    // manager.
    ~RunningLevel() override { GameManager::_instance.reset(); }

    // The manager's and level's objects stay inactive: only the references matter here.
    GameManager* Manager() {
        zs::GameObject* go = engine.CreateObject("GameManager");
        // Switched off before the component is added, so the manager never sits on an active
        // object and cannot begin running a level of its own.
        go->SetActive(false);
        auto* gm = go->AddComponent<GameManager>();
        gm->m_GameState = GameManager::e_GameState::GamePlay;
        GameManager::_instance = gm;
        return gm;
    }
};

// Each of the two shots must still leave its impact and be counted, which shows that a missing
// manager or level skips the alert alone and not the rest of the shot.
TEST_F(RunningLevel, AShotBeforeTheLevelRunsHitsWithoutAWaveToAlert) {
    Ahead("Untagged");
    gun->Firenow();  // no level manager at all
    Manager();
    gun->Firenow();  // a manager, no level chosen yet
    EXPECT_EQ(Effects(WeaponManger::kImpactPool).size(), 2u);
    EXPECT_EQ(gun->FiredBullets, 2);
}

TEST_F(RunningLevel, AShotAtAWallAlertsEveryZombieOfTheCurrentWave) {
    Ahead("Wall");
    // Stands 20 to the side, out of the line of fire, so it can learn of the shot only through the
    // wave's list.
    ZombieController* inWave = ZombieAhead("Body", {20, 0, 0});
    GameManager* gm = Manager();
    zs::GameObject* levelObj = engine.CreateObject("Level");
    levelObj->SetActive(false);
    auto* level = levelObj->AddComponent<LevelInfo>();
    level->m_LevelData.m_Waves.resize(1);
    level->m_LevelData.m_Waves[0].mlsit_ZombiesinWave.emplace_back(&inWave->gameObject());
    gm->scr_levelInfo = level;
    // A frame passes first, and the zombie must still be calm after it, so the alert below is the
    // shot's doing.
    Frames(1);
    ASSERT_FALSE(inWave->mb_Alerted);

    gun->Firenow();
    EXPECT_TRUE(inWave->mb_Alerted);
}

}  // namespace
}  // namespace weapons_test
