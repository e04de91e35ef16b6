// Damage, hit reactions and death: damage never kills directly; a zombie at 0 health dies at
// its next damage, when its hit reaction ends, or at once when its head is destroyed.
#include <vector>

#include "GameplayTestKit.h"
#include "gameplay/BlastDamage.h"
#include "gameplay/CheckMapobject.h"

namespace gameplay_test {
namespace {

using State = ZombieController::e_ZombieState;

// HitEnd stands for the end of the hit clip; amount counts only for Damage.
struct Step {
    enum Kind { Damage, HitEnd, DestroyHead } kind;
    float amount = 0;
};
Step Dmg(float d) { return {Step::Damage, d}; }
constexpr Step kHitEnd{Step::HitEnd};
constexpr Step kHead{Step::DestroyHead};

struct RuleCase {
    const char* name;
    // Whether the zombie is given its head and blood objects; without them Call_DestroyHead does
    // not kill.
    bool withHead;
    std::vector<Step> steps;
    float health;
    bool dead;
    State state;
};

class DamageRule : public GameplayFixture, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(DamageRule, HealthDeathAndState) {
    const RuleCase& c = GetParam();
    ZombieController* z = MakeZombie(Body::Walker);
    // Both objects exist in every row and only the links to them vary, so the closing checks also
    // prove that unlinked ones are left alone.
    zs::GameObject* head = MakePart(z->gameObject(), "Head", "Head");
    zs::GameObject* blood = MakePart(z->gameObject(), "Blood", "Untagged");
    blood->SetActive(false);
    if (c.withHead) {
        z->_gHead = head;
        z->_gBlood = blood;
    }
    // No frame runs between steps, so neither clip events nor timers can end a reaction; only the
    // listed steps count.
    for (const Step& s : c.steps) {
        if (s.kind == Step::Damage) z->ApplyDamege(s.amount, 0);
        if (s.kind == Step::HitEnd) z->MakeHitFalse();
        if (s.kind == Step::DestroyHead) z->Call_DestroyHead();
    }
    EXPECT_FLOAT_EQ(z->_fCurrentHealth, c.health);
    EXPECT_EQ(z->mb_isDead, c.dead);
    EXPECT_EQ(z->m_ZombieState, c.state);
    // Damage must alert the zombie; rows that start with another step are let through. Reading
    // front() needs at least one step in each row.
    EXPECT_TRUE(z->mb_Alerted || c.steps.front().kind != Step::Damage);
    EXPECT_EQ(head->activeSelf(), !(c.withHead && c.dead));
    EXPECT_EQ(blood->activeSelf(), c.withHead && c.dead);
}

// In belowZeroDiesAtNextDamage health goes 100, 40, -20 with the zombie still standing; the last
// hit kills and is not subtracted, so -20 stays. Destroying the head kills with health still at
// 100.
INSTANTIATE_TEST_SUITE_P(
    Table, DamageRule,
    ::testing::Values(
        RuleCase{"bodyShotToZeroStandsInHit", false, {Dmg(100)}, 0, false, State::Hit},
        RuleCase{"bodyShotToZeroDiesAtHitEnd", false, {Dmg(100), kHitEnd}, 0, true, State::Dead},
        RuleCase{"zeroHealthDiesAtNextDamage", false, {Dmg(100), Dmg(10)}, 0, true, State::Dead},
        RuleCase{"belowZeroDiesAtNextDamage", false, {Dmg(60), Dmg(60), Dmg(1)}, -20, true, State::Dead},
        RuleCase{"survivorGoesBackToAttack", false, {Dmg(40), kHitEnd}, 60, false, State::Attack},
        RuleCase{"deadIgnoresDamage", false, {Dmg(100), kHitEnd, Dmg(50)}, 0, true, State::Dead},
        RuleCase{"headDestroyedKillsAtOnce", true, {kHead}, 100, true, State::Dead},
        RuleCase{"noHeadObjectNoDeath", false, {kHead}, 100, false, State::None}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameplayFixture, HitEndClearsTheReactionAndTheAnimatorBool) {
    ZombieController* z = MakeZombie(Body::Walker);
    // Set beforehand so that the last check shows the hit sequence clearing it.
    z->mb_CanAttack = true;
    z->ApplyDamege(30, 0);
    EXPECT_TRUE(z->mb_Hitted);
    EXPECT_TRUE(z->m_Animator->GetBool("Hit"));
    z->MakeHitFalse();
    EXPECT_FALSE(z->mb_Hitted);
    EXPECT_FALSE(z->m_Animator->GetBool("Hit"));
    EXPECT_FALSE(z->mb_CanAttack);
}

// A crawler ends its own hit reaction 0.2 s later; a walker waits for its clip's event.
struct HitEndCase {
    Body body;
    bool hittedAfter;
};
class HitReaction : public GameplayFixture, public ::testing::WithParamInterface<HitEndCase> {};

TEST_P(HitReaction, EndsAfterPointTwoSecondsOnlyForCrawlers) {
    ZombieController* z = MakeZombie(GetParam().body);
    z->m_Animator->SetEnabled(false);  // no clip events: only the zombie's own timer counts
    z->ApplyDamege(10, 0);
    // The crawler's timer is due at 0.2 s: the checks fall after 9 frames (0.18 s) and 11 frames
    // (0.22 s).
    Seconds(0.18f);
    EXPECT_TRUE(z->mb_Hitted);
    Seconds(0.04f);
    EXPECT_EQ(z->mb_Hitted, GetParam().hittedAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, HitReaction,
                         ::testing::Values(HitEndCase{Body::Crawler, false}, HitEndCase{Body::Walker, true},
                                           HitEndCase{Body::Special, true}),
                         [](const auto& info) { return std::string(BodyName(info.param.body)); });

TEST_F(GameplayFixture, HitClipEndsTheReactionThroughItsEvent) {
    ZombieController* z = MakeZombie(Body::Walker);
    z->ApplyDamege(10, 0);
    Seconds(1.0f);  // hit clips are at most 0.8 s
    EXPECT_FALSE(z->mb_Hitted);
    // The same outcome as calling MakeHitFalse by hand, here reached through the running animator.
    EXPECT_EQ(z->m_ZombieState, State::Attack);
}

// A hit that lands before anything moved the animator on from the clip that just ended (the
// same hit clip drawn again) must still end: a zombie stuck in its reaction stands still for
// good, and its wave never clears.
class HitAgain : public GameplayFixture, public ::testing::WithParamInterface<Body> {};

TEST_P(HitAgain, RightAfterTheLastHitEndedStillEnds) {
    ZombieController* z = MakeZombie(GetParam());
    int sameClip = 0;
    for (int i = 0; i < 12; ++i) {
        const int before = AnimCount(*z);
        // Twelve hits of 1 leave 88 health, so none of them can end in death instead of recovery.
        z->ApplyDamege(1, 0);
        // A walker picks from hit numbers 14 to 16 and repeats one by chance; a special body has
        // only 2, so its hits repeat the clip.
        sameClip += AnimCount(*z) == before ? 1 : 0;
        // Stops as soon as the reaction ends, so the next hit lands with no frame between. The
        // limit of 120 frames is 2.4 s, three times the longest hit clip.
        for (int f = 0; f < 120 && z->mb_Hitted; ++f) Frames(1);
        ASSERT_FALSE(z->mb_Hitted) << "hit " << i << ", animation " << AnimCount(*z);
    }
    EXPECT_GT(sameClip, 0);  // the case itself came up
}

INSTANTIATE_TEST_SUITE_P(Table, HitAgain, ::testing::Values(Body::Walker, Body::Special),
                         [](const auto& info) { return std::string(BodyName(info.param)); });

struct DeathCase {
    Body body;
    // A walker's animator goes off at death, when the ragdoll takes over; a special body's stays
    // on to play death number 3.
    bool animatorOn;
    int animCount;  // -1: not checked
};
class Death : public GameplayFixture, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(Death, HidesTheMarkerAndRemovesTheZombieTwoSecondsLater) {
    ZombieController* z = MakeZombie(GetParam().body);
    zs::GameObject* icon = engine.CreateObject("Icon");
    z->gameObject().AddComponent<CheckMapobject>()->Iconobj = icon;
    zs::Ref<ZombieController> ref = z;
    z->ApplyDamege(100, 0);
    // Damage alone leaves the zombie standing at 0 health; ending the reaction is what kills it,
    // and the 2 s count starts here.
    z->MakeHitFalse();
    EXPECT_TRUE(z->mb_isDead);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_EQ(z->m_Animator->enabled(), GetParam().animatorOn);
    if (GetParam().animCount >= 0) {
        EXPECT_EQ(AnimCount(*z), GetParam().animCount);
    }
    Seconds(1.9f);
    ASSERT_TRUE(ref);
    Seconds(0.2f);
    EXPECT_FALSE(ref);
}

INSTANTIATE_TEST_SUITE_P(Table, Death,
                         ::testing::Values(DeathCase{Body::Walker, false, -1},
                                           DeathCase{Body::Special, true, 3}),
                         [](const auto& info) { return std::string(BodyName(info.param.body)); });

// Blasts hit every collider whose tag contains "Body": two of one zombie kill it.
TEST_F(GameplayFixture, BlastOnTwoBodyCollidersKillsOnTheSecond) {
    ZombieController* z = MakeZombie(Body::Walker);
    zs::GameObject* chest = MakePart(z->gameObject(), "Chest", "Body");
    // Sits two levels below the zombie under an untagged part, so the hit must find its zombie
    // beyond the direct parent. The tag contains Body without being equal to it.
    zs::GameObject* leg = MakePart(*MakePart(z->gameObject(), "Hips", "Untagged"), "Leg", "Body_Leg");
    BlastDamage::HitBody(*chest);
    EXPECT_FLOAT_EQ(z->_fCurrentHealth, 0);
    EXPECT_FALSE(z->mb_isDead);
    BlastDamage::HitBody(*leg);
    EXPECT_TRUE(z->mb_isDead);
}

TEST_F(GameplayFixture, BlastSkipsHeadsAndBodiesWithoutAZombie) {
    ZombieController* z = MakeZombie(Body::Walker);
    // A tag without Body in it is ignored, so health stays at 100.
    BlastDamage::HitBody(*MakePart(z->gameObject(), "Head", "Head"));
    EXPECT_FLOAT_EQ(z->_fCurrentHealth, 100);
    zs::GameObject* statue = engine.CreateObject("Statue");
    BlastDamage::HitBody(*MakePart(*statue, "Torso", "Body"));  // nothing to damage
    Frames(1);
}

}  // namespace
}  // namespace gameplay_test
