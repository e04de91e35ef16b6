// "AnimCount" per state and body kind, and that the shipped controllers play a clip for
// every number the zombie can set.
#include <set>

#include "GameplayTestKit.h"

namespace gameplay_test {
namespace {

using State = ZombieController::e_ZombieState;

struct NumberCase {
    Body body;
    State state;
    int lo, hi;         // every draw within, every value drawn
    const char* clip;   // animator state name prefix
};

std::string CaseName(const NumberCase& c) {
    // Indexed by the enum's value, so the names must stay in the order of e_ZombieState.
    static const char* states[] = {"None", "Idle", "Walk", "Run", "Attack", "Hit", "Dead"};
    return std::string(BodyName(c.body)) + "_" + states[static_cast<int>(c.state)];
}

class AnimNumbers : public GameplayFixture, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(AnimNumbers, DrawEveryNumberOfTheRangeAndPlayItsClip) {
    const NumberCase& c = GetParam();
    ZombieController* z = MakeZombie(c.body);
    std::set<int> seen;
    // 60 draws make a gap unlikely: if the five walk numbers are equally likely, one given number
    // is missed with a chance of 0.8^60, about 1.5 in a million. The fixed seed makes the result
    // repeatable.
    for (int i = 0; i < 60; ++i) {
        // Each draw from a fresh start: a hit clip ends on its own, and a crawler ends its hit
        // by a timer, so a draw must not meet what the one before left running.
        z->m_ZombieState = State::None;
        z->CancelInvoke();
        z->m_Animator->Rebind();
        // Has to follow the reset to None, since setting the state a zombie is already in draws no
        // number.
        z->SetAnimState(c.state);
        const int n = AnimCount(*z);
        ASSERT_GE(n, c.lo);
        ASSERT_LE(n, c.hi);
        EXPECT_EQ(z->_rand, n);
        EXPECT_EQ(z->m_ZombieState, c.state);
        seen.insert(n);
        Frames(1);
        // The clip follows the number: a walker's draw of 4 must show Walk_4 after one frame.
        EXPECT_EQ(AnimState(*z), std::string(c.clip) + "_" + std::to_string(n));
    }
    // Draws outside the range have already failed, so five distinct values for 2 to 6 mean that
    // each was drawn.
    EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1);
}

// The numbers are per controller: 2 is a walk for a walker but the hit of a special body. Crawlers
// use 22 for both Walk and Run. Attack has no row, since setting that state on a walker leaves the
// number alone; AttackNumbers covers it.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimNumbers,
    ::testing::Values(NumberCase{Body::Walker, State::Idle, 0, 1, "Idle"},
                      NumberCase{Body::Walker, State::Walk, 2, 6, "Walk"},
                      NumberCase{Body::Walker, State::Run, 7, 9, "Run"},
                      NumberCase{Body::Walker, State::Hit, 14, 16, "Hit"},
                      NumberCase{Body::Crawler, State::Idle, 21, 21, "CrawlIdle"},
                      NumberCase{Body::Crawler, State::Walk, 22, 22, "Crawl"},
                      NumberCase{Body::Crawler, State::Run, 22, 22, "Crawl"},
                      NumberCase{Body::Crawler, State::Hit, 23, 23, "CrawlHit"},
                      NumberCase{Body::Special, State::Idle, 0, 0, "Idle"},
                      NumberCase{Body::Special, State::Walk, 1, 1, "Walk"},
                      NumberCase{Body::Special, State::Hit, 2, 2, "Hit"},
                      NumberCase{Body::Special, State::Dead, 3, 3, "Death"}),
    [](const auto& info) { return CaseName(info.param); });

struct AttackCase {
    Body body;
    int lo, hi;
};

class AttackNumbers : public GameplayFixture, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(AttackNumbers, CoverTheRangeAndPlayAnAttackClip) {
    const AttackCase& c = GetParam();
    ZombieController* z = MakeZombie(c.body);
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        const int n = z->AttackAnimNumber();
        ASSERT_GE(n, c.lo);
        ASSERT_LE(n, c.hi);
        seen.insert(n);
        // The number is passed to the animator here by hand, which leaves the zombie's state out
        // of the test.
        z->m_Animator->SetInteger("AnimCount", n);
        Frames(1);
        // Searches the whole name because the prefix can differ by body, as Crawl does in the
        // other table.
        EXPECT_NE(AnimState(*z).find("Attack"), std::string::npos) << AnimState(*z);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1);
}

INSTANTIATE_TEST_SUITE_P(Table, AttackNumbers,
                         ::testing::Values(AttackCase{Body::Walker, 10, 13},
                                           AttackCase{Body::Crawler, 24, 24},
                                           AttackCase{Body::Special, 4, 6}),
                         [](const auto& info) { return std::string(BodyName(info.param.body)); });

TEST_F(GameplayFixture, SameStateAgainKeepsTheNumber) {
    ZombieController* z = MakeZombie(Body::Walker);
    z->SetAnimState(State::Walk);
    const int first = AnimCount(*z);
    // Only a change of state may draw: walking has five numbers to pick from, yet 30 repeats must
    // leave the first in place.
    for (int i = 0; i < 30; ++i) z->SetAnimState(State::Walk);
    EXPECT_EQ(AnimCount(*z), first);
}

// Run changes nothing on a special body but the stored state; Dead changes nothing on a
// human one (the ragdoll takes over).
struct KeepCase {
    Body body;
    State before, state;
};
class KeepsNumber : public GameplayFixture, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(KeepsNumber, OnlyTheStateMoves) {
    const KeepCase& c = GetParam();
    ZombieController* z = MakeZombie(c.body);
    // Puts a known number in place first, for example 1 for a special body's walk, which the
    // second state must not replace.
    z->SetAnimState(c.before);
    const int before = AnimCount(*z);
    z->SetAnimState(c.state);
    EXPECT_EQ(z->m_ZombieState, c.state);
    EXPECT_EQ(AnimCount(*z), before);
}

INSTANTIATE_TEST_SUITE_P(Table, KeepsNumber,
                         ::testing::Values(KeepCase{Body::Special, State::Walk, State::Run},
                                           KeepCase{Body::Walker, State::Walk, State::Dead},
                                           KeepCase{Body::Walker, State::Walk, State::Attack}),
                         [](const auto& info) {
                             // Gives names such as walker_6 for Dead; body and state together must
                             // be unique among the rows.
                             return std::string(BodyName(info.param.body)) + "_" +
                                    std::to_string(static_cast<int>(info.param.state));
                         });

}  // namespace
}  // namespace gameplay_test
