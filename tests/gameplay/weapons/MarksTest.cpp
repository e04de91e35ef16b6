// What a shot leaves for the renderer: a bullet hole where it struck a wall, blood on the
// floor under a zombie it hit, and a flash of light from the gun.

#include "WeaponScene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/engine/Time.h"
#include "platform/render/Decals.h"
#include "platform/render/LightFlashes.h"

namespace weapons_test {
namespace {

// Reads back the marks and flashes a shot leaves, without a renderer: the tests fire, then collect
// what would be drawn at the current game time.
class Marks : public WeaponScene {
  protected:
    // Both stores are static and outlive a scene, so they are emptied before and after each test;
    // otherwise the exact counts below would include another test's shots.
    Marks() {
        zs::Decals::Clear();
        zs::LightFlashes::Clear();
    }
    ~Marks() override {
        zs::Decals::Clear();
        zs::LightFlashes::Clear();
    }
    static std::vector<zs::DecalData> Now() {
        std::vector<zs::DecalData> out;
        zs::Decals::Collect(zs::Time::time(), out);
        return out;
    }
    static std::vector<zs::LightData> Flashes() {
        std::vector<zs::LightData> out;
        zs::LightFlashes::Collect(zs::Time::time(), out);
        return out;
    }
};

TEST_F(Marks, AWallShotLeavesAHoleOnItsFaceAndTheGunFlashes) {
    Ahead("Wall");
    gun->Firenow();
    const auto marks = Now();
    ASSERT_EQ(marks.size(), 1u) << "walls take no impact effect, but a hole";
    EXPECT_EQ(marks[0].kind, zs::DecalKind::BulletHole);
    // The box is centred 10 m ahead and its near face is 0.25 m closer, so the hole belongs at z =
    // 0 + 10 - 0.25 = 9.75.
    EXPECT_NEAR(marks[0].position.z, kAimFrom.z + kTargetDistance - 0.25f, 0.01f) << "on the face it hit";
    EXPECT_NEAR(glm::length(marks[0].normal - zs::Vec3(0, 0, -1)), 0, 1e-4f) << "facing the shooter";
    const auto flashes = Flashes();
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_LT(glm::distance(flashes[0].position, kAimFrom), 1.1f) << "at the gun";
    EXPECT_GT(flashes[0].range, 3);
}

TEST_F(Marks, AHoleGoesOnlyInWhatStaysPut) {
    zs::GameObject* crate = Ahead("Untagged");
    // The same kind of box as the second target below, except that it has a rigidbody; that alone
    // must keep the hole away.
    crate->AddComponent<zs::Rigidbody>()->SetMass(5);
    Frames(1);
    gun->Firenow();
    EXPECT_TRUE(Now().empty()) << "a loose crate would carry its hole off";
    // Both targets stand at the same spot, so the crate has to be gone before the next one is
    // placed.
    engine.Destroy(crate);
    Frames(1);
    Ahead("Untagged");
    Frames(1);
    gun->Firenow();
    // One mark in all also confirms that the crate's shot left nothing behind late.
    EXPECT_EQ(Now().size(), 1u);
}

TEST_F(Marks, AZombieHitLeavesBloodOnTheFloorUnderItAndAMissLeavesNothing) {
    gun->Firenow();  // nothing ahead
    EXPECT_TRUE(Now().empty());
    EXPECT_EQ(Flashes().size(), 1u) << "a miss still flashes";
    pc->Weapondamagevalues = {20};
    // Its feet on the floor, its body at the aim's height.
    ZombieController* zombie = ZombieAhead("Body", kAimFrom + zs::Vec3(0, -1.5f, kTargetDistance));
    zombie->transform().GetChild(0)->SetLocalPosition({0, 1.5f, 0});
    Frames(1);
    gun->Firenow();
    const auto marks = Now();
    // Exactly one mark: a zombie hit gives blood and no bullet hole.
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].kind, zs::DecalKind::Blood);
    EXPECT_NEAR(marks[0].position.y, zombie->transform().position().y, 0.01f) << "at the zombie's feet";
    EXPECT_EQ(marks[0].normal, zs::kUp);
}

}  // namespace
}  // namespace weapons_test
