/*
 * Checks angle conversions against known directions, and the random helpers against their range
 * ends and their repeatability for a seed.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/engine/Math.h"
#include "platform/engine/Random.h"

namespace zs {
namespace {

TEST(Math, EulerRoundTripAndAxes) {
    struct Case {
        Vec3 euler;
        Vec3 forward;
    };
    // Angles are in degrees. In the last row y is -sin 30 = -0.5, and x and z are both cos 30 *
    // sin 45 = 0.6124.
    const Case cases[] = {{{0, 0, 0}, {0, 0, 1}},
                          {{0, 90, 0}, {1, 0, 0}},  // yaw right turns forward to +X
                          {{0, 180, 0}, {0, 0, -1}},
                          {{90, 0, 0}, {0, -1, 0}},  // pitch down
                          {{30, 45, 0}, {0.6124f, -0.5f, 0.6124f}}};
    for (const Case& c : cases) {
        Quat q = EulerToQuat(c.euler);
        Vec3 f = q * kForward;
        EXPECT_NEAR(glm::distance(f, c.forward), 0, 1e-3) << c.euler.x << "," << c.euler.y;
        Vec3 back = QuatToEuler(q);
        // Compares directions, not angles, because different Euler triples can describe the same
        // rotation.
        EXPECT_NEAR(glm::distance(EulerToQuat(back) * kForward, f), 0, 1e-4);
    }
    Quat look = LookRotation({1, 0, 1});
    EXPECT_NEAR(QuatToEuler(look).y, 45, 1e-3);
    // The result is the short signed turn: 350 to 10 passes through zero, giving 20 and not -340.
    EXPECT_NEAR(DeltaAngle(350, 10), 20, 1e-4);
    EXPECT_NEAR(DeltaAngle(10, 350), -20, 1e-4);
}

TEST(Random, InclusiveRangesHitBothEndsAndRepeatForASeed) {
    Random::Seed(42);
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i) ++seen[Random::IntInclusive(3, 5)];
    EXPECT_EQ(seen.size(), 3u);
    // An even spread gives about 1000 of each value, so 800 leaves room for chance.
    for (auto& [v, n] : seen) EXPECT_GT(n, 800) << v;
    EXPECT_EQ(Random::IntInclusive(4, 4), 4);
    EXPECT_EQ(Random::IntExclusive(0, 1), 0);
    float lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        float v = Random::Real(6, 10);
        ASSERT_GE(v, 6);
        ASSERT_LE(v, 10);
        lo = std::min(lo, Random::Value());
        hi = std::max(hi, Random::Value());
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    Random::Seed(7);
    int a = Random::IntInclusive(0, 1000000);
    Random::Seed(7);
    EXPECT_EQ(Random::IntInclusive(0, 1000000), a);
}

}  // namespace
}  // namespace zs
