// A zombie that dies on its way to the player stays where it fell: its agent no longer
// walks the body (a ragdoll's bones would be dragged across the floor after it, a special
// zombie's death would slide), while it keeps its place in the crowd until it is removed.

#include "ShippedLevel.h"
#include "platform/nav/NavMeshAgent.h"

namespace shipped_test {
namespace {

float Flat(zs::Vec3 a, zs::Vec3 b) { return glm::length(zs::Vec2(a.x - b.x, a.z - b.z)); }

TEST(ZombieDeath, TheBodyStaysWhereItFell) {
    for (const char* templ : {"Zombie_Walker_A", "Zombie_Runner", "Zombie_Special"}) {
        SCOPED_TRACE(templ);
        ShippedLevel s(2);
        s.Place({-10, 0, -18}, 90, 0.5f);
        ZombieController* z = s.Zombie({-2, 0, -18}, templ);
        s.Run(1.0f);
        ASSERT_FALSE(z->mb_isDead);
        ASSERT_GT(glm::length(z->m_Agent->velocity()), 0.3f) << "not walking yet";
        z->CallDead();
        const zs::Vec3 fell = z->transform().position();
        s.Run(1.5f);
        ASSERT_TRUE(z->m_Agent) << "removed before its time";
        EXPECT_LT(Flat(z->transform().position(), fell), 0.1f);
        EXPECT_TRUE(z->m_Agent->enabled()) << "still in the crowd";
    }
}

}  // namespace
}  // namespace shipped_test
