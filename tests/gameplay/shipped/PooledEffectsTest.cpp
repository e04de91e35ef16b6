// The shipped effect pools: an effect's first particles come from where it is shown, the
// first time (a new clone) and every time after (a reused one), and so do a grenade's flames.

#include "ShippedLevel.h"
#include "gameplay/Grenade.h"
#include "gameplay/Poolmanager.h"
#include "platform/render/ParticleSystem.h"

namespace shipped_test {
namespace {

// Particles of `effect` further than `tolerance` m from `at`.
int Astray(const zs::GameObject* effect, zs::Vec3 at, float tolerance = 0.05f) {
    const auto* ps = effect ? effect->GetComponent<zs::ParticleSystem>() : nullptr;
    if (!ps || ps->particleCount() == 0) return -1;
    int n = 0;
    for (const zs::Particle& p : ps->particles()) n += glm::distance(p.position, at) > tolerance;
    return n;
}

struct PoolCase {
    const char* name;
    int pool;
};

void PrintTo(const PoolCase& k, std::ostream* os) { *os << k.name; }

class PooledEffect : public ::testing::TestWithParam<PoolCase> {};

TEST_P(PooledEffect, StartsWhereItIsShownNewOrReused) {
    ShippedLevel s(2);
    Poolmanager* pool = Poolmanager::Obj.get();
    ASSERT_NE(pool, nullptr);
    const int index = GetParam().pool;
    const zs::Vec3 spots[] = {{3, 1, 4}, {-8, 0.5f, 10}, {12, 2, -6}};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Every object of the pool is in use once, then all are reused: play them all out.
        std::vector<zs::GameObject*> shown;
        for (int i = 0; i < pool->Allbulletobjects[index].Maximumvalue; ++i) {
            zs::GameObject* e = pool->GetPoolobjectAt(index, spots[round], zs::Quat(1, 0, 0, 0));
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(Astray(e, spots[round]), 0) << "object " << i;
            shown.push_back(e);
        }
        s.Run(2.5f);  // each switches itself off and returns to the pool
        for (zs::GameObject* e : shown) EXPECT_FALSE(e->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, PooledEffect,
                         ::testing::Values(PoolCase{"BloodHit", 0}, PoolCase{"BulletImpact", 1},
                                           PoolCase{"GrenadeExplosion", 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PooledEffects, AGrenadesFlamesStartAtTheGrenade) {
    ShippedLevel s(1);
    const zs::Vec3 spots[] = {{2, 0.2f, -15}, {-4, 0.2f, -12}, {6, 0.2f, -18}, {0, 0.2f, -10}, {3, 0.2f, -14}};
    for (const zs::Vec3& at : spots) {
        zs::GameObject* g = s.engine().Instantiate("Grenade", at, zs::Quat(1, 0, 0, 0));
        ASSERT_NE(g, nullptr);
        g->GetComponent<Grenade>()->Explode();  // the spent grenade goes at once
        // The flames just emitted (age 0) are the blast's own.
        int fresh = 0, astray = 0;
        for (const auto& e : Poolmanager::Obj->Allbulletobjects[Grenade::kEffectPool].Objectpool)
            if (const auto* ps = e ? e->GetComponent<zs::ParticleSystem>() : nullptr; ps && e->activeSelf())
                for (const zs::Particle& p : ps->particles())
                    if (p.age == 0) {
                        ++fresh;
                        astray += glm::distance(p.position, at) > 0.05f;
                    }
        EXPECT_GT(fresh, 0) << at.x << ", " << at.z;
        EXPECT_EQ(astray, 0) << at.x << ", " << at.z;
        s.Run(0.5f);
    }
}

}  // namespace
}  // namespace shipped_test
