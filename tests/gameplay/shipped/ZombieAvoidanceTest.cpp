// A shipped zombie steers round the others only near the player; far off it walks its path
// (the crowd still keeps bodies apart), steered every few frames, and it starts steering
// every frame once it has closed in. A dead one leaves the crowd where it fell.

#include "ShippedLevel.h"
#include "DetourCrowd.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavSystem.h"

namespace shipped_test {
namespace {

using Quality = zs::NavMeshAgent::ObstacleAvoidance;

TEST(ZombieAvoidance, NearThePlayerOnlyAndOnceItClosesIn) {
    ShippedLevel s(2);
    s.Place({-10, 0, -18}, 90, 0.5f);
    ZombieController* near = s.Zombie({-6, 0, -18});
    ZombieController* far = s.Zombie({14, 0, -18});
    s.Run(0.2f);
    ASSERT_TRUE(near->m_Agent && far->m_Agent);
    EXPECT_EQ(near->m_Agent->obstacleAvoidanceType(), Quality::Low);
    EXPECT_EQ(far->m_Agent->obstacleAvoidanceType(), Quality::None);
    EXPECT_EQ(near->m_Agent->steerEvery, 1);
    EXPECT_GT(far->m_Agent->steerEvery, 1);
    for (int i = 0; i < 40 * 60 && far->_dist >= ZombieController::kAvoidDistance; ++i) s.Run(ShippedLevel::kFrame);
    ASSERT_LT(far->_dist, ZombieController::kAvoidDistance) << "never closed in";
    s.Run(ShippedLevel::kFrame);
    EXPECT_EQ(far->m_Agent->obstacleAvoidanceType(), Quality::Low);
    for (int i = 0; i < 10 * 60 && far->_dist >= 2 * ZombieController::kSteerStretch; ++i) s.Run(ShippedLevel::kFrame);
    s.Run(ShippedLevel::kFrame);
    EXPECT_EQ(far->m_Agent->steerEvery, 1);
}

// Its body is physics' then: the agent must not walk on under it (carrying the object, its
// shadow and voice, toward the player) nor stand in the living's way.
TEST(ZombieCrowd, ADeadZombieLeavesTheCrowdWhereItFell) {
    ShippedLevel s(2);
    s.Place({-10, 0, -18}, 90, 0.5f);
    ZombieController* z = s.Zombie({-4, 0, -18});
    s.Run(0.5f);
    zs::NavSystem* nav = zs::NavSystem::Of(s.engine());
    ASSERT_TRUE(nav && nav->crowd());
    const auto members = [&] {
        int n = 0;
        for (int i = 0; i < nav->crowd()->getAgentCount(); ++i) n += nav->crowd()->getAgent(i)->active;
        return n;
    };
    const int before = members();
    ASSERT_GT(glm::length(z->m_Agent->velocity()), 0.3f) << "not coming";
    z->CallDead();
    const zs::Vec3 fell = z->transform().position();
    s.Run(1.0f);
    EXPECT_EQ(members(), before - 1);
    EXPECT_LT(glm::distance(z->transform().position(), fell), 0.05f) << "walked on";
}

}  // namespace
}  // namespace shipped_test
