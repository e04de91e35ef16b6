// The ray walk skips tree nodes beyond the nearest hit found so far: on crowded random
// worlds it must still answer exactly as Bullet's own ray test, hit for hit.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "platform/physics/RayWalk.h"

namespace zs::test {
namespace {

// A collision world filled from a seed, so a failure can be repeated. The dispatcher and the world
// take the addresses of the members above them, which fixes the order of these declarations.
struct RandomWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    // Picks a box, sphere, capsule or compound at random. The result is owned by shapes and stays
    // at its address when the vector grows, because only the unique_ptr moves.
    btCollisionShape* Shape(std::mt19937& rng) {
        std::uniform_real_distribution<float> size(0.1f, 3.0f), u(-1, 1);
        switch (rng() % 4) {
            case 0: shapes.push_back(std::make_unique<btBoxShape>(btVector3(size(rng), size(rng), size(rng)))); break;
            case 1: shapes.push_back(std::make_unique<btSphereShape>(size(rng))); break;
            case 2: shapes.push_back(std::make_unique<btCapsuleShape>(size(rng) * 0.3f, size(rng))); break;
            default: {  // a body of a few parts, as a zombie's bones
                auto compound = std::make_unique<btCompoundShape>(false);
                for (int i = 0; i < 5; ++i) {
                    shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.2f, 0.3f, 0.15f) * size(rng)));
                    // With w fixed at 1 the quaternion can't have zero length, so it can always be
                    // normalised.
                    compound->addChildShape(btTransform(btQuaternion(u(rng), u(rng), u(rng), 1).normalized(),
                                                        btVector3(u(rng), u(rng), u(rng))),
                                            shapes.back().get());
                }
                // The compound holds bare pointers to its parts, which stay owned by shapes. It is
                // pushed after them so that back() below returns the compound and not its last
                // part.
                shapes.push_back(std::move(compound));
            }
        }
        return shapes.back().get();
    }

    RandomWorld(unsigned seed, int count) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> place(-20, 20), u(-1, 1);
        for (int i = 0; i < count; ++i) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(Shape(rng));
            // Heights are squeezed to a fifth, within 4 m of zero, which crowds the objects so
            // that many rays pass several of them.
            o->setWorldTransform(btTransform(btQuaternion(u(rng), u(rng), u(rng), 1).normalized(),
                                             btVector3(place(rng), place(rng) * 0.2f, place(rng))));
            world.addCollisionObject(o.get());
            objects.push_back(std::move(o));
        }
        // Objects left alone settle into the broadphase's fixed tree (as static geometry
        // does: asleep, bounds not refreshed); those moved since stay in the moving one.
        // Rays must see both.
        world.setForceUpdateAllAabbs(false);
        for (auto& o : objects) o->setActivationState(ISLAND_SLEEPING);
        for (int step = 0; step < 4; ++step) world.performDiscreteCollisionDetection();
        // Moves one object in three. They are asleep, so the detection pass would not refresh
        // their bounds; updateSingleAabb does it and puts them back into the moving tree.
        for (std::size_t i = 0; i < objects.size(); i += 3) {
            btTransform t = objects[i]->getWorldTransform();
            t.setOrigin(t.getOrigin() + btVector3(u(rng), 0, u(rng)));
            objects[i]->setWorldTransform(t);
            world.updateSingleAabb(objects[i].get());
        }
        // One pass only: repeated passes would let the moved objects settle into the fixed tree
        // again.
        world.performDiscreteCollisionDetection();
    }
};

TEST(RayWalk, AnswersAsBulletsRayTestOnCrowdedWorlds) {
    for (unsigned seed : {1u, 2u, 3u}) {
        RandomWorld w(seed, 150);
        // Set 0 is the moving tree and set 1 the fixed one. If either were empty, the test would
        // pass without covering it.
        ASSERT_GT(w.broadphase.m_sets[0].m_leaves, 0);
        ASSERT_GT(w.broadphase.m_sets[1].m_leaves, 0);
        std::mt19937 rng(seed * 7);
        std::uniform_real_distribution<float> place(-25, 25);
        int hits = 0, misses = 0;
        for (int i = 0; i < 600; ++i) {
            // Long rays across the world, short ones, and axis-aligned ones (zero direction
            // components).
            btVector3 from(place(rng), place(rng) * 0.3f, place(rng)), to(place(rng), place(rng) * 0.3f, place(rng));
            // Every third ray is cut to a tenth of its length. The next line then flattens some
            // rays onto the x axis, and the two can combine: ray 7 is both short and axis-aligned.
            if (i % 3 == 1) to = from + (to - from) * 0.1f;
            if (i % 5 == 2) to.setY(from.y()), to.setZ(from.z());
            const std::string what = "seed " + std::to_string(seed) + " ray " + std::to_string(i);
            // Each side needs its own callback, because a callback stores the closest fraction so
            // far and uses it to reject later hits.
            btCollisionWorld::ClosestRayResultCallback bullet(from, to), ours(from, to);
            w.world.rayTest(from, to, bullet);
            WalkRay(w.broadphase, from, to, ours);
            ASSERT_EQ(ours.hasHit(), bullet.hasHit()) << what;
            if (!bullet.hasHit()) {
                // On a miss there is no object or normal to compare.
                ++misses;
                continue;
            }
            ++hits;
            EXPECT_EQ(ours.m_collisionObject, bullet.m_collisionObject) << what;
            // Compared for exact equality, without a tolerance: the walk may change which nodes
            // are visited, but not the result of the test on the object that is hit.
            EXPECT_EQ(ours.m_closestHitFraction, bullet.m_closestHitFraction) << what;
            EXPECT_EQ(ours.m_hitNormalWorld, bullet.m_hitNormalWorld) << what;
        }
        // Both outcomes must occur for each seed, or the comparison would have shown little.
        EXPECT_GT(hits, 0) << "seed " << seed;
        EXPECT_GT(misses, 0) << "seed " << seed;
    }
}

}  // namespace
}  // namespace zs::test
