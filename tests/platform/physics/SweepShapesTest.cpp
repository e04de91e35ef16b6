// The closed-form sweeps of a sphere or capsule against boxes, spheres and capsules: the first
// contact with the surface Bullet collides (a box's inner box rounded by its margin), starts
// in touch as Bullet reports them, and agreement with Bullet's own sweep.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "platform/physics/SweepShapes.h"

namespace zs::test {
namespace {

using V = btVector3;

// Distance of a point from the target's collision surface (negative inside), from its core
// and margin, written out here apart from the sweeps.
btScalar Surface(const btCollisionShape& shape, const btTransform& pose, const V& p) {
    const V local = pose.invXform(p);
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            return local.length() - static_cast<const btSphereShape&>(shape).getRadius();
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            V q(0, 0, 0);
            q[c.getUpAxis()] = std::clamp(local[c.getUpAxis()], -c.getHalfHeight(), c.getHalfHeight());
            return (local - q).length() - c.getRadius();
        }
        default: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            const V& e = box.getHalfExtentsWithoutMargin();
            V out(0, 0, 0);
            btScalar in = -1e30f;
            for (int i = 0; i < 3; ++i) {
                const btScalar q = std::abs(local[i]) - e[i];
                out[i] = std::max(q, btScalar(0));
                in = std::max(in, q);
            }
            return out.length() + std::min(in, btScalar(0)) - box.getMargin();
        }
    }
}

struct Caster {
    btScalar radius, halfHeight;  // half height 0: a sphere
    std::unique_ptr<btConvexShape> Make() const {
        if (halfHeight == 0) return std::make_unique<btSphereShape>(radius);
        return std::make_unique<btCapsuleShape>(radius, 2 * halfHeight);
    }
};

// Gap between the moving shape at `at` (upright) and the target surface: the nearest point of
// its axis by ternary search, the distance being convex along the axis.
btScalar Gap(const Caster& c, const V& at, const btCollisionShape& target, const btTransform& pose) {
    auto f = [&](btScalar y) { return Surface(target, pose, at + V(0, y, 0)); };
    btScalar lo = -c.halfHeight, hi = c.halfHeight;
    for (int i = 0; i < 80 && hi - lo > 1e-7f; ++i) {
        const btScalar a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
        if (f(a) < f(b)) hi = b;
        else lo = a;
    }
    return f((lo + hi) / 2) - c.radius;
}

struct Case {
    const char* name;
    Caster caster;
    V from, to;
    int target;  // 0 box, 1 sphere, 2 capsule along X
    V size;      // box half extents, or sphere / capsule radius and capsule half height
    btQuaternion turn;
    V at;
    bool hits;
    btScalar fraction;
    V normal;
};

std::unique_ptr<btCollisionShape> MakeTarget(int kind, const V& size) {
    if (kind == 0) return std::make_unique<btBoxShape>(size);
    if (kind == 1) return std::make_unique<btSphereShape>(size.x());
    return std::make_unique<btCapsuleShapeX>(size.x(), 2 * size.y());
}

const btQuaternion kNone = btQuaternion::getIdentity();
const btScalar kEdge = -0.96f * std::sqrt(2.0f) - 0.54f;   // a 45° box's rounded edge, capsule centre
const btScalar kCorner = -0.96f * std::sqrt(3.0f) - 0.54f;  // its corner turned toward -x

TEST(SweepShapes, FirstContactIsOnTheRoundedSurface) {
    const Caster capsule{0.5f, 0.5f}, ball{0.3f, 0};
    const btScalar diag = 0.96f + 0.34f / std::sqrt(3.0f);
    const Case cases[] = {
        {"face", capsule, {0, 1, 0}, {4, 1, 0}, 0, {1, 2, 1}, kNone, {3, 1, 0}, true, 0.375f, {-1, 0, 0}},
        {"landing on a floor", capsule, {0, 3, 0}, {0, 0, 0}, 0, {5, 0.5f, 5}, kNone, {0, -0.5f, 0}, true, 2 / 3.0f, {0, 1, 0}},
        {"upright edge", capsule, {-5, 0, 0}, {0, 0, 0}, 0, {1, 1, 1}, btQuaternion(V(0, 1, 0), SIMD_PI / 4), {0, 0, 0},
         true, (5 + kEdge) / 5, {-1, 0, 0}},
        {"level edge across the axis", capsule, {0, 0, -5}, {0, 0, 0}, 0, {1, 1, 1}, btQuaternion(V(1, 0, 0), SIMD_PI / 4),
         {0, 0, 0}, true, (5 + kEdge) / 5, {0, 0, -1}},
        {"corner against the side", capsule, {-5, 0, 0}, {0, 0, 0}, 0, {1, 1, 1},
         shortestArcQuat(V(1, 1, 1).normalized(), V(-1, 0, 0)), {0, 0, 0}, true, (5 + kCorner) / 5, {-1, 0, 0}},
        {"ball onto a corner", ball, {3, 3, 3}, {0.5f, 0.5f, 0.5f}, 0, {1, 1, 1}, kNone, {0, 0, 0}, true,
         (3 - diag) / 2.5f, V(1, 1, 1).normalized()},
        // Passing a face 1 mm off misses; 2 mm in, the rounded edge catches it at a slant.
        {"passing a face", capsule, {-5, 0, 0.499f}, {5, 0, 0.499f}, 0, {1, 1, 1}, kNone, {0, 0, 2}, false, 1, {0, 0, 0}},
        {"grazing an edge", capsule, {-5, 0, 0.502f}, {5, 0, 0.502f}, 0, {1, 1, 1}, kNone, {0, 0, 2}, true,
         (5 - 0.96f - std::sqrt(0.54f * 0.54f - 0.538f * 0.538f)) / 10,
         V(-std::sqrt(0.54f * 0.54f - 0.538f * 0.538f), 0, -0.538f) / 0.54f},
        {"over the top", capsule, {0, 2.6f, 0}, {6, 2.6f, 0}, 0, {1, 1, 1}, kNone, {3, 0, 0}, false, 1, {0, 0, 0}},
        {"turned box missed", capsule, {-5, 0, 2.5f}, {5, 0, 2.5f}, 0, {1, 1, 1}, btQuaternion(V(0, 1, 0), 0.3f),
         {0, 0, 0}, false, 1, {0, 0, 0}},
        {"sphere on the top cap", capsule, {0, 1, 0}, {4, 1, 0}, 1, {0.5f, 0, 0}, kNone, {3, 1.8f, 0}, true,
         (3 - std::sqrt(0.91f)) / 4, {-std::sqrt(0.91f), -0.3f, 0}},
        {"level capsule's end", capsule, {0, 1, 0}, {4, 1, 0}, 2, {0.3f, 1, 0}, kNone, {3, 1, 0}, true, 0.3f, {-1, 0, 0}},
        // Starts in touch: pushed out along the nearest way, stopped at once unless leaving.
        {"starts in, moving in", capsule, {1.55f, 1, 0}, {3, 1, 0}, 0, {1, 2, 1}, kNone, {3, 1, 0}, true, 0, {-1, 0, 0}},
        {"starts in, moving out", capsule, {1.55f, 1, 0}, {0, 1, 0}, 0, {1, 2, 1}, kNone, {3, 1, 0}, false, 1, {0, 0, 0}},
        {"starts in, moving along", capsule, {1.55f, 1, 0}, {1.55f, 1, 3}, 0, {1, 2, 1}, kNone, {3, 1, 0}, false, 1,
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto moving = c.caster.Make();
        const auto target = MakeTarget(c.target, c.size);
        const btTransform pose(c.turn, c.at);
        bool hits = false;
        SweepShapeHit hit;
        ASSERT_TRUE(SweepAgainstSimpleShape(*moving, btTransform(kNone, c.from), c.to, *target, pose, hits, hit));
        ASSERT_EQ(hits, c.hits);
        const bool startsIn = Gap(c.caster, c.from, *target, pose) < 0;
        const btScalar until = hits ? hit.fraction : 1;
        for (int k = 0; k < 100 && !startsIn; ++k)
            ASSERT_GT(Gap(c.caster, c.from.lerp(c.to, until * k / 100), *target, pose), -1e-4f) << "passes in at " << k;
        if (!hits) continue;
        EXPECT_NEAR(hit.fraction, c.fraction, 1e-4f);
        EXPECT_GT(hit.normal.dot(c.normal.normalized()), 0.9999f) << hit.normal.x() << " " << hit.normal.y() << " "
                                                                  << hit.normal.z();
        const V centre = c.from.lerp(c.to, hit.fraction);
        if (!startsIn) {
            EXPECT_NEAR(Gap(c.caster, centre, *target, pose), 0, 1e-4f);
        }
        EXPECT_NEAR(Surface(*target, pose, hit.point), 0, 1e-4f);
        // The point touches the moving shape where the normal leaves the target.
        const V axis(centre.x(), std::clamp(hit.point.y(), centre.y() - c.caster.halfHeight,
                                            centre.y() + c.caster.halfHeight), centre.z());
        if (!startsIn) {
            EXPECT_NEAR((hit.point - axis).length(), c.caster.radius, 1e-3f);
        }
    }
}

TEST(SweepShapes, CoresOverlappingAndOtherShapesAreLeftToBullet) {
    btCapsuleShape capsule(0.5f, 1);
    btBoxShape box(V(1, 1, 1));
    btCylinderShape cylinder(V(1, 1, 1));
    bool hits = false;
    SweepShapeHit hit;
    const btTransform start(btQuaternion::getIdentity(), V(0.5f, 0, 0));
    EXPECT_FALSE(SweepAgainstSimpleShape(capsule, start, V(3, 0, 0), box, btTransform::getIdentity(), hits, hit));
    const btTransform away(btQuaternion::getIdentity(), V(-5, 0, 0));
    EXPECT_FALSE(SweepAgainstSimpleShape(capsule, away, V(5, 0, 0), cylinder, btTransform::getIdentity(), hits, hit));
    EXPECT_FALSE(SweepAgainstSimpleShape(cylinder, away, V(5, 0, 0), box, btTransform::getIdentity(), hits, hit));
}

TEST(SweepShapes, AgreeWithBulletsSweepOnRandomMoves) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1, 1), size(0.4f, 2.0f), radius(0.1f, 0.8f);
    int hits = 0, misses = 0, starts = 0, disagree = 0;
    constexpr int kMoves = 4000;
    // Draws in a fixed order: the order of a call's arguments is unspecified (GCC and clang
    // differ), and the cases must be the same whichever compiler built the test. Last
    // coordinate first, as GCC evaluated the arguments when the tolerances were set.
    auto draw3 = [&](auto& d) {
        const float z = d(rng), y = d(rng), x = d(rng);
        return V(x, y, z);
    };
    for (int i = 0; i < kMoves; ++i) {
        const Caster caster{radius(rng), i % 4 == 3 ? 0 : std::max(0.0f, u(rng))};
        const auto moving = caster.Make();
        const int kind = i % 3;
        V extent;
        if (kind == 0) {
            extent = draw3(size);
        } else {
            const float half = size(rng) * 0.5f, r = radius(rng);
            extent = V(r, half, 0);
        }
        const auto target = MakeTarget(kind, extent);
        const V origin = draw3(u);
        const float angle = 3 * u(rng);
        const V axis = draw3(u).normalized();
        const btTransform pose(btQuaternion(axis, angle), origin);
        const V from = pose.getOrigin() + 3.5f * draw3(u);
        const V to = pose.getOrigin() + 3.5f * draw3(u);
        const btScalar len = (to - from).length();
        const std::string what = "move " + std::to_string(i) + " against " + target->getName();

        bool ours = false;
        SweepShapeHit hit;
        const btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
        if (!SweepAgainstSimpleShape(*moving, start, to, *target, pose, ours, hit)) continue;  // cores overlap
        btCollisionObject object;
        object.setCollisionShape(target.get());
        object.setWorldTransform(pose);
        btCollisionWorld::ClosestConvexResultCallback bullet(from, to);
        btCollisionWorld::objectQuerySingle(moving.get(), start, end, &object, target.get(), pose, bullet, 0);

        if (ours) {
            ++(hit.fraction == 0 ? starts : hits);
            const V centre = from.lerp(to, hit.fraction);
            if (hit.fraction > 0) {
                EXPECT_NEAR(Gap(caster, centre, *target, pose), 0, 1e-3f) << what;
            }
            EXPECT_NEAR(Surface(*target, pose, hit.point), 0, 1e-3f) << what;
        } else {
            ++misses;
        }
        // Bullet advances until within 1 mm and at a slant now and then gives up early;
        // where both see a contact they must agree on where and which way.
        if (ours != bullet.hasHit()) {
            ++disagree;
            continue;
        }
        if (!ours) continue;
        // Bullet stops within 1 mm of the surface, which at a slant is further along the move.
        EXPECT_LE(bullet.m_closestHitFraction * len, hit.fraction * len + 1e-3f) << what;
        if (hit.fraction > 0) {
            EXPECT_LT(Gap(caster, from.lerp(to, bullet.m_closestHitFraction), *target, pose), 2e-3f)
                << what << ", along the normal " << hit.normal.dot((to - from) / len);
        }
        EXPECT_GT(hit.normal.dot(bullet.m_hitNormalWorld), 0.99f) << what;
        EXPECT_LT((hit.point - bullet.m_hitPointWorld).length(), 0.02f) << what;
    }
    EXPECT_GT(hits, kMoves / 10);
    EXPECT_GT(misses, kMoves / 10);
    EXPECT_GT(starts, kMoves / 100);
    EXPECT_LT(disagree, kMoves / 100);
}

}  // namespace
}  // namespace zs::test
