// The projectile that hurts the player.

#include "WeaponScene.h"
#include "gameplay/Bulletscript.h"

namespace weapons_test {
namespace {

// Flies one projectile along +z for a single physics step and checks what it leaves behind. Each
// row places the start so that the player, a wall or nothing lies ahead, and states the player's
// health, the number of impact effects and whether the projectile is still active.
struct BulletCase {
    const char* name;
    zs::Vec3 from;  // flying +z
    bool wall;      // a wall stands 5 m ahead of the start
    float health;
    int impacts;
    bool flying;  // still active after one physics step
};

std::ostream& operator<<(std::ostream& os, const BulletCase& c) {
    return os << c.name;
}

class BulletHits : public WeaponScene, public ::testing::WithParamInterface<BulletCase> {};

TEST_P(BulletHits, AProjectileHurtsThePlayerOrLeavesAnImpactAndSwitchesOff) {
    const BulletCase& c = GetParam();
    // The wall is 0.5 thick and centred 5 ahead, so its near face is at 4.75, where the impact is
    // expected. That is further than the 2 a free projectile covers in the step, yet the hit must
    // come within it.
    if (c.wall) Box("Wall", c.from + zs::Vec3(0, 0, 5), {2, 2, 0.5f});
    zs::GameObject* bullet = engine.CreateObject("Bullet");
    bullet->transform().SetPosition(c.from);
    bullet->AddComponent<Bulletscript>();
    Frames(1, 0.02f);  // one physics step

    EXPECT_EQ(bullet->activeSelf(), c.flying);
    EXPECT_EQ(pc->Health, c.health);
    const auto impacts = Effects(WeaponManger::kImpactPool);
    ASSERT_EQ(static_cast<int>(impacts.size()), c.impacts);
    if (c.flying) {
        // With nothing ahead it covers 2 m in 0.02 s, which is 100 m/s.
        EXPECT_NEAR(bullet->transform().position().z, c.from.z + 2, 1e-4f);
    }
    for (zs::GameObject* i : impacts) {
        EXPECT_NEAR(i->transform().position().z, c.from.z + 4.75f, 1e-3f);
        const zs::Vec3 facing = i->transform().forward();
        EXPECT_NEAR(glm::distance(facing, zs::Vec3(0, 0, -1)), 0, 1e-3f)
            << "facing out of the wall";
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, BulletHits,
                         ::testing::Values(BulletCase{"Player", {0, 1, -6}, false, 99, 0, false},
                                           BulletCase{"Wall", {10, 1, 0}, true, 100, 1, false},
                                           BulletCase{"Nothing", {10, 1, 0}, false, 100, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace weapons_test
