// A shipped level, once it runs, has made the storage its fight will clone into: the active
// gun's shells, an explosion effect for every explosive of the map, and the damage numbers
// its zombies and the gun can show at once. A clone made in the fight then allocates nothing.

#include "ShippedLevel.h"
#include "frontend/Text_Effect.h"
#include "gameplay/BarrelManager.h"
#include "gameplay/CreateZombie.h"
#include "gameplay/GameManager.h"
#include "gameplay/LandMineManager.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/WeaponManger.h"
#include "platform/engine/Templates.h"

namespace shipped_test {
namespace {

std::size_t Parked(ShippedLevel& s, const std::string& name) {
    const zs::Template* t = zs::Templates::Find(name);
    EXPECT_NE(t, nullptr) << name;
    return t ? s.engine().ParkedClones(t) : 0;
}

struct Case {
    const char* name;
    int level;
};

TEST(LevelStartStorage, TheShippedLevelsMakeWhatTheirFightClones) {
    for (const Case& c : {Case{"office, waves", 1}, Case{"car park, against the clock", 17}}) {
        SCOPED_TRACE(c.name);
        ShippedLevel s(c.level);
        const LevelInfo* level = GameManager::RunningLevel();
        ASSERT_NE(level, nullptr);

        WeaponManger* gun = WeaponManger::myScript.get();
        ASSERT_NE(gun, nullptr);
        ASSERT_NE(gun->shell, nullptr);
        EXPECT_GE(s.engine().ParkedClones(gun->shell) + gun->Bulletshells.size(),
                  static_cast<std::size_t>(WeaponManger::kMaxShells));

        std::size_t explosives = 0;
        for (const LandMineManager* m : s.engine().FindObjectsOfType<LandMineManager>())
            explosives += m->LandMineExpParticle == "Fx_Explosion";
        for (const BarrelManager* b : s.engine().FindObjectsOfType<BarrelManager>())
            explosives += b->BarrelExpParticle == "Fx_Explosion";
        EXPECT_GT(explosives, 0u) << "the map's mines";
        EXPECT_GE(Parked(s, "Fx_Explosion"), explosives);

        // As many numbers as the level keeps zombies (alive and one dying per template of a
        // timed level; every spawn point of a wave level), and a second of shots.
        std::size_t zombies = 0;
        if (level->m_LevelType == LevelInfo::e_LevelType::TimeBased) {
            zombies = LevelInfo::kMaxAlive + 1;
        } else {
            for (const LevelInfo::Waves& w : level->m_LevelData.m_Waves)
                if (const zs::GameObject* wave = w._gWaveObj.get())
                    for (const zs::Transform* point : wave->transform().children())
                        zombies += point->gameObject().GetComponent<CreateZombie>() != nullptr;
        }
        const Text_Effect* numbers = Text_Effect::_instance.get();
        ASSERT_NE(numbers, nullptr);
        EXPECT_GE(Parked(s, numbers->MainText), zombies + Text_Effect::kShotNumbers);
    }
}

}  // namespace
}  // namespace shipped_test
