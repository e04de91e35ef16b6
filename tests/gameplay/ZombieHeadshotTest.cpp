// Head shots (100 with flag 1) in a scene with the floating damage text: the head goes and
// the zombie dies at once, but only when it has a head object.
#include "GameplayTestKit.h"
#include "frontend/Text_Effect.h"

namespace gameplay_test {
namespace {

using State = ZombieController::e_ZombieState;

// withHead decides whether the zombie is told of its head object through _gHead; the test makes
// the object in either case. The health column shows that death does not simply follow health:
// toughWithHead dies with 300 - 100 = 200 left, while noHeadObject is down to 0 and still counts
// as alive, in the Hit state.
struct HeadshotCase {
    const char* name;
    bool withHead;
    float maxHealth;
    bool dead;
    float health;
};

class Headshot : public GameplayFixture, public ::testing::WithParamInterface<HeadshotCase> {};

TEST_P(Headshot, KillsAtOnceOnlyWithAHead) {
    const HeadshotCase& c = GetParam();
    // The kill needs this object in the scene: the last test fires the same shot without it and
    // gets a plain hit.
    engine.CreateObject("DamageText")->AddComponent<Text_Effect>();
    ZombieController* z = MakeZombie(Body::Walker);
    z->_fMaxHealth = z->_fCurrentHealth = c.maxHealth;
    zs::GameObject* head = MakePart(z->gameObject(), "Head", "Head");
    if (c.withHead) z->_gHead = head;
    z->ApplyDamege(100, 1);
    EXPECT_EQ(z->mb_isDead, c.dead);
    EXPECT_FLOAT_EQ(z->_fCurrentHealth, c.health);
    // Without withHead the child exists but is not assigned, so it has to stay active.
    EXPECT_EQ(head->activeSelf(), !c.withHead);
    EXPECT_EQ(z->m_ZombieState, c.dead ? State::Dead : State::Hit);
}

INSTANTIATE_TEST_SUITE_P(Table, Headshot,
                         ::testing::Values(HeadshotCase{"withHead", true, 100, true, 0},
                                           HeadshotCase{"toughWithHead", true, 300, true, 200},
                                           HeadshotCase{"noHeadObject", false, 100, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameplayFixture, HeadshotWithoutDamageTextIsABodyHit) {
    ZombieController* z = MakeZombie(Body::Walker);
    z->_gHead = MakePart(z->gameObject(), "Head", "Head");
    z->ApplyDamege(100, 1);
    EXPECT_FALSE(z->mb_isDead);
    EXPECT_TRUE(z->_gHead->activeSelf());
}

}  // namespace
}  // namespace gameplay_test
