// A shipped zombie steers round the others only near the player; far off it walks its path
// (the crowd still keeps bodies apart), steered every few frames, and it starts steering
// every frame once it has closed in.

#include "ShippedLevel.h"
#include "platform/nav/NavMeshAgent.h"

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

}  // namespace
}  // namespace shipped_test
