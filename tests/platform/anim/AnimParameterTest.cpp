/*
 * Checks how animator parameters are set and read, damped or not, and what is logged for a wrong
 * name, a wrong type or no controller. Damped sets get their time step as an argument, so those
 * tests need no frames at all. Log checks first empty the log, then compare the lines left by the
 * calls under test.
 */
#include <gtest/gtest.h>

#include "AnimTestKit.h"

namespace zs::test {
namespace {

struct DampCase {
    const char* name;
    float dampTime;
    float dt;
    int frames;
    float expected;
    float tolerance;
};

class Damping : public AnimFixture, public ::testing::WithParamInterface<DampCase> {};

TEST_P(Damping, ApproachesWithoutOvershoot) {
    Play(TestRig());
    const DampCase& c = GetParam();
    float last = 0;
    for (int i = 0; i < c.frames; ++i) {
        // Each call is one step of `dt` towards 1; 30 calls of 1/60 s with a damping time of 0.5 s
        // give 1 - 3e^-2 = 0.594.
        animator->SetFloat("Speed", 1, c.dampTime, c.dt);
        const float v = animator->GetFloat("Speed");
        EXPECT_GE(v, last) << "frame " << i;
        EXPECT_LE(v, 1.0f) << "frame " << i;
        last = v;
    }
    // Tolerance 0 in two cases asks for exact results: no damping time gives 1 at once, and a zero
    // step leaves 0.
    EXPECT_NEAR(last, c.expected, c.tolerance);
}

// A critically damped approach to 1 over t s with damping time T: 1 - (1 + 2t/T) e^(-2t/T).
INSTANTIATE_TEST_SUITE_P(
    Cases, Damping,
    ::testing::Values(DampCase{"halfSecondAt60fps", 0.5f, 1.0f / 60, 30, 0.594f, 0.01f},
                      DampCase{"playerStep", 0.5f, 2.0f / 60, 30, 0.908f, 0.01f},
                      DampCase{"settles", 0.5f, 1.0f / 60, 300, 1.0f, 1e-3f},
                      DampCase{"noDampTimeSetsAtOnce", 0, 1.0f / 60, 1, 1.0f, 0},
                      DampCase{"noTimeNoChange", 0.5f, 0, 10, 0.0f, 0},
                      DampCase{"longFrame", 0.05f, 0.33f, 3, 1.0f, 1e-3f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimFixture, PlainSetStopsADampedMove) {
    Play(TestRig());
    // Builds up speed that the plain set must clear.
    for (int i = 0; i < 10; ++i) animator->SetFloat("Speed", 1, 0.5f, 1.0f / 60);
    animator->SetFloat("Speed", 0.25f);
    EXPECT_EQ(animator->GetFloat("Speed"), 0.25f);
    animator->SetFloat("Speed", 0.25f, 0.5f, 1.0f / 60);  // no velocity left to carry it on
    EXPECT_EQ(animator->GetFloat("Speed"), 0.25f);
}

TEST_F(AnimFixture, UnknownOrMistypedParameterLogsOneLineNamingControllerAndParameter) {
    Play(TestRig());
    Errors();
    for (int i = 0; i < 3; ++i) {
        animator->SetFloat("Speeed", 2);
        animator->SetBool("Speed", true);
        EXPECT_EQ(animator->GetInteger("Nope"), 0);
    }
    EXPECT_TRUE(animator->GetBool("Fire") == false);  // triggers read as bools
    const auto errors = Errors();
    // Nine bad calls in the loop but three lines: each wrong parameter is logged once, in order of
    // first use.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("controller 'TestRig'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("no parameter named 'Speeed'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("parameter 'Speed' is a float"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("'Nope'"), std::string::npos) << errors[2];
    EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);
}

TEST_F(AnimFixture, AnimatorWithoutControllerLogsOnceAndStaysStill) {
    Errors();
    animator->SetTrigger("Fire");
    animator->SetFloat("Speed", 1);
    Frames(5);
    // Both sets and the five frames share a single line.
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_EQ(animator->layerCount(), 0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).name.empty());
}

}  // namespace
}  // namespace zs::test
