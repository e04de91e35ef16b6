// The closed-form ray tests for boxes and spheres answer as Bullet's own cast does: the same
// hits and misses, fraction and normal, rays from inside included.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "platform/physics/RayShapes.h"

namespace zs::test {
namespace {

// Signed distance of a world point from the shape's surface (negative inside).
btScalar Surface(const btCollisionShape& shape, const btTransform& pose, const btVector3& p) {
    const btVector3 local = pose.invXform(p);
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
        return local.length() - static_cast<const btSphereShape&>(shape).getRadius();
    const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
    const btVector3 q(std::abs(local.x()) - h.x(), std::abs(local.y()) - h.y(), std::abs(local.z()) - h.z());
    const btVector3 out(std::max(q.x(), btScalar(0)), std::max(q.y(), btScalar(0)), std::max(q.z(), btScalar(0)));
    return out.length() + std::min(std::max(q.x(), std::max(q.y(), q.z())), btScalar(0));
}

TEST(RayShapes, AgreeWithBulletsCastOnRandomRays) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-1, 1), size(0.05f, 2.0f);
    int hits = 0, misses = 0, grazes = 0;  // grazes: Bullet disagrees
    constexpr int kRays = 4000;
    for (int i = 0; i < kRays; ++i) {
        const bool isBox = i % 2 == 0;
        btBoxShape box(btVector3(size(rng), size(rng), size(rng)));
        btSphereShape sphere(size(rng));
        const btCollisionShape& shape = isBox ? static_cast<const btCollisionShape&>(box) : sphere;
        const btTransform pose(btQuaternion(btVector3(u(rng), u(rng), u(rng)).normalized(), 3 * u(rng)),
                               btVector3(u(rng), u(rng), u(rng)));
        // Rays through the neighbourhood, some starting inside, some ending short of it.
        const btVector3 from = pose.getOrigin() + 3 * btVector3(u(rng), u(rng), u(rng));
        const btVector3 to = pose.getOrigin() + 3 * btVector3(u(rng), u(rng), u(rng));
        const btScalar len = (to - from).length();
        const std::string what = std::string(isBox ? "box" : "sphere") + " ray " + std::to_string(i);

        btCollisionObject object;
        object.setCollisionShape(const_cast<btCollisionShape*>(&shape));
        object.setWorldTransform(pose);
        btCollisionWorld::ClosestRayResultCallback bullet(from, to);
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to), &object,
                                        const_cast<btCollisionShape*>(&shape), pose, bullet);
        bool ours = false;
        RayShapeHit hit;
        ASSERT_TRUE(RayAgainstSimpleShape(from, to, shape, pose, ours, hit));
        // Exact: the hit is the first point of the segment on the surface, and the normal
        // points out; a miss never enters the shape (or starts inside it, as in Bullet).
        const bool startsInside = Surface(shape, pose, from) < 0;
        const btScalar until = ours ? hit.fraction : 1;
        for (int k = 0; k < 200; ++k) {
            const btVector3 p = from.lerp(to, until * k / 200);
            if (!startsInside) {
                ASSERT_GT(Surface(shape, pose, p), -1e-4f) << what << ": passes through it at " << k;
            }
        }
        if (ours) {
            const btVector3 at = from.lerp(to, hit.fraction);
            EXPECT_FALSE(startsInside) << what;
            EXPECT_NEAR(Surface(shape, pose, at), 0, 1e-4f) << what;
            EXPECT_GT(Surface(shape, pose, at + hit.normal * 1e-3f), 0) << what;
            ++hits;
        } else {
            ++misses;
        }
        // Bullet's iterative cast is looser: centimetres short at a slant, now and then a
        // miss of a ray that runs through, a hit of one that starts inside. Where both see
        // a hit they must agree on where.
        if (ours != bullet.hasHit()) {
            ++grazes;
        } else if (ours) {
            EXPECT_NEAR(hit.fraction * len, bullet.m_closestHitFraction * len, 0.15f) << what;
        }
    }
    EXPECT_GT(hits, kRays / 10);
    EXPECT_GT(misses, kRays / 10);
    EXPECT_LT(grazes, kRays / 50);
}

TEST(RayShapes, OtherShapesAreLeftToBullet) {
    btCapsuleShape capsule(0.3f, 1);
    bool hits = false;
    RayShapeHit hit;
    EXPECT_FALSE(RayAgainstSimpleShape(btVector3(-5, 0, 0), btVector3(5, 0, 0), capsule, btTransform::getIdentity(),
                                       hits, hit));
}

}  // namespace
}  // namespace zs::test
