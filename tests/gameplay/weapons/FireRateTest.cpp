// Rate of fire and the magazine, driven by the character's held fire button.

#include "WeaponScene.h"

namespace weapons_test {
namespace {

// Checks how often the gun fires while the trigger is held and how the shot counter leads to a
// reload. The cadence tests set the character's fire flag and let frames run, while the others
// call the gun directly and so are not bound by the cadence.
class FireRate : public WeaponScene, public ::testing::WithParamInterface<float> {};

TEST_P(FireRate, AHeldTriggerFiresTenShotsASecondAtAnyFrameRate) {
    const float frame = GetParam();
    pc->IsFireing = true;
    Seconds(0.5f, frame);  // the cadence settles after the first shot
    const int before = gun->FiredBullets;
    Seconds(1, frame);
    // At 25 frames a second a frame lasts 0.04 s. Waiting a full 0.1 s from each shot's frame
    // would fire every third frame, 0.12 s apart, and give about 8 shots; the time left over has
    // to carry on to the next shot.
    EXPECT_GE(gun->FiredBullets - before, 9);
    EXPECT_LE(gun->FiredBullets - before, 10);
}

INSTANTIATE_TEST_SUITE_P(Frames, FireRate, ::testing::Values(1.0f / 120, 1.0f / 60, 1.0f / 25));

TEST_F(WeaponScene, ALongFrameFiresOneShotAndTheCadenceRestartsFromThen) {
    pc->IsFireing = true;
    Frames(1);
    ASSERT_EQ(gun->FiredBullets, 1);
    // Half a second holds five intervals of 0.1 s, yet just one shot may come of it.
    Frames(1, 0.5f);  // the game hitched
    EXPECT_EQ(gun->FiredBullets, 2) << "no burst to catch up";
    // Three frames make 0.06 s, short of the interval; the three after them bring it to 0.12 s and
    // the third shot.
    Frames(3, 0.02f);
    EXPECT_EQ(gun->FiredBullets, 2) << "the next shot is 0.1 s after the late one";
    Frames(3, 0.02f);
    EXPECT_EQ(gun->FiredBullets, 3);
}

TEST_F(WeaponScene, TheShotThatEmptiesTheMagazineIsFiredAndThenStartsTheReload) {
    Ahead("Untagged");
    gun->MagazineSize = 2;
    gun->Firenow();
    EXPECT_FALSE(gun->Isreloading);
    gun->Firenow();
    EXPECT_EQ(Sounds().size(), 2u);
    EXPECT_EQ(Effects(WeaponManger::kImpactPool).size(), 2u);
    EXPECT_TRUE(gun->Isreloading);
    EXPECT_TRUE(pc->IsReloading);

    // While reloading only the counter moves.
    gun->Firenow();
    EXPECT_EQ(gun->FiredBullets, 3);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(Effects(WeaponManger::kImpactPool).size(), 2u);
    EXPECT_EQ(links.Count("AlertWave"), 2);

    Seconds(2.6f);
    EXPECT_FALSE(gun->Isreloading);
    EXPECT_EQ(gun->FiredBullets, 0);
}

TEST_F(WeaponScene, AttemptsOutsidePlayCountSoTheFirstShotsBackInPlayReloadEarly) {
    Ahead("Untagged");
    gun->MagazineSize = 5;
    links.inPlay = false;
    // The four attempts have no effect but to raise the counter to 4 of 5, so the next shot fills
    // the magazine.
    for (int i = 0; i < 4; ++i) gun->Firenow();
    EXPECT_EQ(gun->FiredBullets, 4);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_TRUE(Effects(WeaponManger::kImpactPool).empty());
    EXPECT_EQ(links.Count("AlertWave"), 0);

    links.inPlay = true;
    gun->Firenow();
    EXPECT_EQ(Sounds().size(), 1u);
    EXPECT_TRUE(gun->Isreloading) << "the first shot back in play empties the magazine";
}

TEST_F(WeaponScene, TheFireSoundPlaysOnTheGunsSourceWithAPitchFrom098To108) {
    for (int i = 0; i < 20; ++i) gun->Firenow();
    const auto played = Sounds();
    ASSERT_EQ(played.size(), 20u);
    // Both start outside the allowed range, so the first pitch replaces them.
    float low = 2, high = 0;
    for (const auto& p : played) {
        EXPECT_EQ(p.clip, "shot_rifle");
        low = std::min(low, p.pitch);
        high = std::max(high, p.pitch);
    }
    EXPECT_GE(low, 0.98f);
    EXPECT_LE(high, 1.08f);
    EXPECT_GT(high - low, 0.03f) << "the pitch varies from shot to shot";
}

}  // namespace
}  // namespace weapons_test
