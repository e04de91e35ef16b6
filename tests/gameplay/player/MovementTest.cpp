// Locomotion: crawling and prone firing, falls and landings, pushing obstacles.

#include "PlayerScene.h"

#include "platform/physics/Rigidbody.h"

namespace player_test {
namespace {

TEST_F(PlayerScene, WalksAlongTheCameraYawAtTheStanceSpeed) {
    Seconds(0.5f);
    script->SetAxis("Vertical", 1);
    struct Row {
        Playercontrol::Playerstates stance;
        float speed;
    };
    using S = Playercontrol::Playerstates;
    // The character faces +z with an unturned camera, so walking forward must show up in z and
    // leave x alone. The three stances together cover about 8 units, well inside the floor, which
    // reaches 30 units from its centre.
    for (Row r : {Row{S::Normal, 5}, Row{S::Crouch, 2}, Row{S::Prone, 1}}) {
        Enter(r.stance);
        // Lets the change of stance take hold before the starting point is taken, so the measured
        // second holds one speed.
        Frames(5);
        const zs::Vec3 from = CharacterPos();
        Seconds(1);
        const zs::Vec3 moved = CharacterPos() - from;
        EXPECT_NEAR(moved.z, r.speed, 0.1f * r.speed);
        EXPECT_NEAR(moved.x, 0, 0.02f);
    }
}

TEST_F(PlayerScene, ProneFiringStopsCrawlingAndReleasingLetsItCrawlAgain) {
    Seconds(0.5f);
    pc->Pronenow();
    script->SetAxis("Vertical", 1);
    Seconds(1);
    EXPECT_GT(anim->GetFloat("Vertical"), 0.9f);
    EXPECT_EQ(anim->GetLayerWeight(2), 0) << "crawling shows the base layer";

    pc->IsFireing = true;
    Frames(1);
    // Taken one frame after firing begins, so movement from that frame doesn't count against the
    // standstill.
    const zs::Vec3 stopped = CharacterPos();
    Seconds(2);
    EXPECT_LT(glm::distance(CharacterPos(), stopped), 1e-4f);
    EXPECT_LT(anim->GetFloat("Vertical"), 0.02f) << "the legs settle";
    EXPECT_EQ(anim->GetLayerWeight(2), 1) << "the prone firing pose";

    pc->IsFireing = false;
    Seconds(1);
    // At the prone speed of 1 a full second would cover about 1 unit. Half of that is enough to
    // prove crawling resumed and leaves room for the start.
    EXPECT_GT(CharacterPos().z - stopped.z, 0.5f);
    EXPECT_EQ(anim->GetLayerWeight(2), 0);
}

struct FallCase {
    float drop;
    bool land;
};

class Falls : public PlayerScene, public ::testing::WithParamInterface<FallCase> {};

TEST_P(Falls, OnlyAFallOfMoreThanTenUnitsSetsLand) {
    // 1.05 is the height at which the scene places the character on the floor, so adding the drop
    // makes the fall that long.
    character->transform().SetPosition({0, 1.05f + GetParam().drop, 0});
    Seconds(3);
    EXPECT_NEAR(CharacterPos().y, 1.05f, 0.05f) << "on the floor again";
    EXPECT_FALSE(anim->GetBool("Fall"));
    EXPECT_EQ(anim->GetBool("Land"), GetParam().land);
    // Fallpos and Groundpos must span the real drop, since the landing rule depends on the length
    // of the fall.
    EXPECT_NEAR(pm->Fallpos - pm->Groundpos, GetParam().drop, 0.3f);
}

// 10.5 lies just above the ten-unit limit. 6 and 0.5 lie below it and must land without the flag.
INSTANTIATE_TEST_SUITE_P(Drops, Falls,
                         ::testing::Values(FallCase{12, true}, FallCase{10.5f, true},
                                           FallCase{6, false}, FallCase{0.5f, false}));

// A mass of 0 here means that no body is expected afterwards, just as an existingMass of 0 means
// none was there before.
struct PushCase {
    const char* tag;
    float existingMass;  // 0: no body before
    bool pushed;
    float mass;
};

class Pushing : public PlayerScene, public ::testing::WithParamInterface<PushCase> {};

TEST_P(Pushing, ObstaclesGetABodyOfMassThirtyAndAreShovedForward) {
    const PushCase& c = GetParam();
    // The crate is 1 unit deep, so its near face is at z 1.1. The character's radius is 0.4, which
    // leaves a gap of 0.7, crossed in about 0.14 seconds at the walking speed of 5.
    zs::GameObject* crate = Box("Crate", {0, 0.5f, 1.6f}, {1, 1, 1}, c.tag);
    if (c.existingMass > 0) crate->AddComponent<zs::Rigidbody>()->SetMass(c.existingMass);
    // A crate that starts with a body may settle first, so the starting position is taken after
    // this pause.
    Seconds(0.3f);
    const float before = crate->transform().position().z;
    script->SetAxis("Vertical", 1);
    Seconds(1);
    zs::Rigidbody* body = crate->GetComponent<zs::Rigidbody>();
    if (c.mass > 0) {
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->mass(), c.mass);
    } else {
        EXPECT_EQ(body, nullptr);
    }
    // Compares two booleans, so one line checks both that pushed crates moved and that the others
    // stayed within 0.001.
    EXPECT_EQ(crate->transform().position().z - before > 0.001f, c.pushed)
        << crate->transform().position().z - before;
}

// Obstacle_Crate shows that the tag needn't be exactly Obstacle. The row with mass 5 shows that an
// existing body keeps its own mass.
INSTANTIATE_TEST_SUITE_P(Tags, Pushing,
                         ::testing::Values(PushCase{"Obstacle", 0, true, 30},
                                           PushCase{"Obstacle_Crate", 0, true, 30},
                                           PushCase{"Obstacle", 5, true, 5},
                                           PushCase{"Wall", 0, false, 0}));

}  // namespace
}  // namespace player_test
