// Land mines, barrels, time bombs and furniture as they ship: the templates' bodies, the
// controller's contacts and a zombie's shove reach the components that act on them.

#include <algorithm>
#include <cmath>

#include "ShippedLevel.h"
#include "gameplay/LandMineManager.h"
#include "platform/physics/Rigidbody.h"

namespace shipped_test {
namespace {

constexpr int kCarPark = 2;  // level 2 plays the car park, with its barrels and mines
constexpr int kOffice = 1;

// Turns the view so the screen centre (the shot) passes through `point`.
void AimAt(ShippedLevel& s, zs::Vec3 point) {
    Camfollow* rig = s.cam();
    const zs::Vec3 d = point - rig->_centre;
    rig->roty = glm::degrees(std::atan2(d.x, d.z));
    rig->_angle = glm::half_pi<float>() + std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z));
    s.Run(1.5f);  // the character turns, the camera settles on the arc
}

void Fire(ShippedLevel& s, float seconds) {
    s.pc()->IsFireing = true;
    s.Run(seconds);
    s.pc()->IsFireing = false;
}

TEST(ShippedMines, WalkingOntoAMineSetsItOffAndItGoes) {
    ShippedLevel s(kCarPark);
    zs::Ref<zs::GameObject> mine = s.Object("Hazards/Mine_1");  // at (2, 0, 0)
    ASSERT_TRUE(mine);
    s.Place({2, 0, -1.6f}, 0, 0.3f);
    ZombieController* z = s.Zombie({4, 0, 1.5f});  // within the blast when it goes off near the ground
    ASSERT_NE(z, nullptr);
    s.input().SetAxis("Vertical", 1);
    float highest = 0;
    for (int i = 0; i < 60 && mine; ++i) {
        s.Run(ShippedLevel::kFrame);
        highest = std::max(highest, mine ? mine->transform().position().y : highest);
    }
    s.input().ClearAxis("Vertical");
    EXPECT_GT(highest, 0.3f) << "set off, it jumps";
    EXPECT_LT(highest, 2.0f) << "thrown out of its blast's reach";
    EXPECT_FALSE(mine) << "exploded and removed within a second";
    EXPECT_TRUE(z->mb_isDead);
}

TEST(ShippedMines, AMineWithNothingMovableInRangeIsStillRemoved) {
    ShippedLevel s(kCarPark);
    zs::Ref<zs::GameObject> mine = s.Object("Hazards/Mine_4");  // at (-2, 0, -14), on its own
    ASSERT_TRUE(mine);
    auto* m = mine->GetComponent<LandMineManager>();
    ASSERT_NE(m, nullptr);
    m->Explosion_Call();
    s.Run(0.45f);
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->tag(), "LandMine_Exp");
    s.Run(0.2f);
    EXPECT_FALSE(mine) << "an exploded mine stays, tagged " << (mine ? mine->tag() : "");
}

struct ShotCase {
    const char* name;
    bool timeBomb;  // a placed time bomb; else the car park's Barrel_1 at (-21, 0, 2.5)
};

void PrintTo(const ShotCase& k, std::ostream* os) { *os << k.name; }

class ShotExplosive : public ::testing::TestWithParam<ShotCase> {};

TEST_P(ShotExplosive, FliesKillsAroundItAndIsRemoved) {
    ShippedLevel s(kCarPark);
    zs::Ref<zs::GameObject> target;
    if (GetParam().timeBomb) {
        s.Place({-12, 0, -6}, 0);
        s.pc()->SetTimeBomb();
        s.Run(0.1f);
        ASSERT_FALSE(s.pc()->mlist_TimeBombs.empty());
        target = s.pc()->mlist_TimeBombs.back();
    } else {
        s.Place({-21.6f, 0, -4}, 0);
        target = s.Object("Hazards/Barrel_1");
    }
    ASSERT_TRUE(target);
    const zs::Vec3 at = target->transform().position();
    ZombieController* near = s.Zombie(at + zs::Vec3(2, 0, 1.5f));
    zs::Ref<zs::GameObject> nearRef = near ? &near->gameObject() : nullptr;
    AimAt(s, at + zs::Vec3(0, 0.12f, 0));
    Fire(s, 0.15f);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->tag(), "Untagged");
    auto* body = target->GetComponent<zs::Rigidbody>();
    ASSERT_NE(body, nullptr) << "nothing to throw";
    EXPECT_FALSE(body->isKinematic());
    s.Run(0.5f);
    EXPECT_GT(glm::distance(target ? target->transform().position() : at, at), 0.5f) << "the shell flies";
    EXPECT_TRUE(!nearRef || near->mb_isDead) << "a zombie 2.5 m away lives";
    s.Run(1.2f);
    EXPECT_FALSE(target) << "removed 1.5 s after the blast";
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShotExplosive,
                         ::testing::Values(ShotCase{"Barrel", false}, ShotCase{"TimeBomb", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShippedObstacles, AZombieWalkingIntoADeskShovesIt) {
    ShippedLevel s(kOffice);
    zs::Ref<zs::GameObject> desk = s.Object("Environment/Furniture/Desk_11");  // at (5, 0, -6)
    ASSERT_TRUE(desk);
    ASSERT_EQ(desk->GetComponent<zs::Rigidbody>(), nullptr);
    s.Place({5, 0, -9}, 0);
    ZombieController* z = s.Zombie({5.2f, 0, -5.15f});
    ASSERT_NE(z, nullptr);
    z->transform().SetEulerAngles({0, 180, 0});  // facing the desk and the player behind it
    s.Run(2);
    ASSERT_TRUE(desk);
    auto* body = desk->GetComponent<zs::Rigidbody>();
    ASSERT_NE(body, nullptr) << "never pushed";
    EXPECT_FLOAT_EQ(body->mass(), 30);
}

}  // namespace
}  // namespace shipped_test
