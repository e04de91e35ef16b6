// Agent speed per state: a crawler always crawls at 0.5 when running, whatever _fRunSpeed.
#include "GameplayTestKit.h"
#include "platform/nav/NavMeshAgent.h"

namespace gameplay_test {
namespace {

using State = ZombieController::e_ZombieState;

struct SpeedCase {
    Body body;
    State state;
    float speed;  // with _fWalkSpeed 1.2, _fRunSpeed 4, agent starting at 9
};

class AgentSpeed : public GameplayFixture, public ::testing::WithParamInterface<SpeedCase> {};

// The agent starts at 9, a value that neither speed field nor the crawl speed has, so an expected
// 9 means the state left the agent alone, as for Walker in Idle and Special in Run. An expected 0
// means it was stopped, as in Hit.
TEST_P(AgentSpeed, FollowsTheState) {
    const SpeedCase& c = GetParam();
    ZombieController* z = MakeZombie(c.body);
    auto* agent = z->gameObject().AddComponent<zs::NavMeshAgent>();
    z->m_Agent = agent;
    z->_fWalkSpeed = 1.2f;
    z->_fRunSpeed = 4;
    agent->SetSpeed(9);
    // No frame runs between this call and the check, so the call itself has to set the agent's
    // speed.
    z->SetAnimState(c.state);
    EXPECT_FLOAT_EQ(agent->speed(), c.speed);
}

INSTANTIATE_TEST_SUITE_P(Table, AgentSpeed,
                         ::testing::Values(SpeedCase{Body::Crawler, State::Run, 0.5f},
                                           SpeedCase{Body::Crawler, State::Walk, 1.2f},
                                           SpeedCase{Body::Walker, State::Run, 4},
                                           SpeedCase{Body::Walker, State::Walk, 1.2f},
                                           SpeedCase{Body::Walker, State::Hit, 0},
                                           SpeedCase{Body::Walker, State::Idle, 9},
                                           SpeedCase{Body::Special, State::Run, 9},
                                           SpeedCase{Body::Special, State::Hit, 0}),
                         [](const auto& info) {
                             // GoogleTest needs unique names, so the body is joined with the
                             // state's number; a second row with the same body and state would
                             // clash.
                             return std::string(BodyName(info.param.body)) + "_" +
                                    std::to_string(static_cast<int>(info.param.state));
                         });

}  // namespace
}  // namespace gameplay_test
