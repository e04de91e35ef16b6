/*
 * Checks when states change: which conditions let a transition through, how exit times split a
 * frame, and how triggers are used up. The tests set parameters, step the engine and read back the
 * state's name and normalised time. After setting a parameter they run at least a frame before
 * reading the state, since transitions are taken while the animator steps. The last tests cover
 * the state info and what survives when the animator or its object is switched off and on.
 */
#include <functional>

#include <gtest/gtest.h>

#include "AnimTestKit.h"

namespace zs::test {
namespace {

struct ConditionCase {
    const char* name;
    // JSON put inside the `when` list, so it may hold several conditions separated by commas.
    const char* condition;
    std::function<void(Animator&)> set;
    bool moves;
};

class ConditionKinds : public AnimFixture, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionKinds, DecideTheTransition) {
    const std::string json = std::string(R"({"name": "Cond", "parameters": [
        {"name": "T", "type": "trigger"}, {"name": "B", "type": "bool"},
        {"name": "I", "type": "int"}, {"name": "F", "type": "float"}],
      "layers": [{"name": "Base", "states": [
        {"name": "A", "clip": {"length": 1, "loop": true},
         "transitions": [{"to": "B", "when": [)") + GetParam().condition + R"(]}]},
        {"name": "B", "clip": {"length": 1, "loop": true}}]}]})";
    Play(FromText(json));
    GetParam().set(*animator);
    Frames(1);
    EXPECT_EQ(State(), GetParam().moves ? "B" : "A");
}

const auto kSetT = [](Animator& a) { a.SetTrigger("T"); };
const auto kNothing = [](Animator&) {};
auto Bool(bool v) { return [v](Animator& a) { a.SetBool("B", v); }; }
auto Int(int v) { return [v](Animator& a) { a.SetInteger("I", v); }; }
auto Float(float v) { return [v](Animator& a) { a.SetFloat("F", v); }; }

INSTANTIATE_TEST_SUITE_P(
    Kinds, ConditionKinds,
    ::testing::Values(
        ConditionCase{"triggerSet", R"({"param": "T"})", kSetT, true},
        ConditionCase{"triggerUnset", R"({"param": "T"})", kNothing, false},
        ConditionCase{"boolTrue", R"({"param": "B", "equals": true})", Bool(true), true},
        ConditionCase{"boolTrueUnset", R"({"param": "B", "equals": true})", kNothing, false},
        ConditionCase{"boolFalseByDefault", R"({"param": "B", "equals": false})", kNothing, true},
        ConditionCase{"boolFalseSetTrue", R"({"param": "B", "equals": false})", Bool(true), false},
        ConditionCase{"intEquals", R"({"param": "I", "equals": 3})", Int(3), true},
        ConditionCase{"intNotEquals", R"({"param": "I", "equals": 3})", Int(4), false},
        ConditionCase{"intGreater", R"({"param": "I", "greater": 3})", Int(4), true},
        ConditionCase{"intGreaterAtThreshold", R"({"param": "I", "greater": 3})", Int(3), false},
        ConditionCase{"intLess", R"({"param": "I", "less": 3})", Int(2), true},
        ConditionCase{"intLessAtThreshold", R"({"param": "I", "less": 3})", Int(3), false},
        ConditionCase{"floatGreater", R"({"param": "F", "greater": 0.5})", Float(0.6f), true},
        ConditionCase{"floatGreaterAtThreshold", R"({"param": "F", "greater": 0.5})", Float(0.5f), false},
        ConditionCase{"floatLess", R"({"param": "F", "less": 0.5})", Float(0.4f), true},
        ConditionCase{"floatLessAtThreshold", R"({"param": "F", "less": 0.5})", Float(0.5f), false},
        ConditionCase{"allMustHold", R"({"param": "I", "equals": 3}, {"param": "B", "equals": true})",
                      Int(3), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimFixture, AnyStateTransitionLeavesEveryStateButDoesNotRestartItsTarget) {
    Play(TestRig());
    animator->SetInteger("AnimCount", 2);
    Frames(10);
    ASSERT_EQ(State(), "Walk");
    animator->SetBool("Hit", true);
    Frames(1);
    ASSERT_EQ(State(), "Hit");
    Frames(18);  // still true every frame: the clip plays on
    // 1 + 18 frames of a 0.6 s clip: 19/60 / 0.6 = 0.528. Restarting Hit in each frame would leave
    // it at one frame, 0.028.
    EXPECT_NEAR(Time(), 19.0 / 60 / 0.6, 1e-4);
    // Hit holds its last frame until "Hit" is cleared, then leaves at its exit time.
    Frames(60);
    EXPECT_EQ(State(), "Hit");
    animator->SetBool("Hit", false);
    Frames(1);
    EXPECT_EQ(State(), "Idle");
    Frames(1);
    EXPECT_EQ(State(), "Walk");  // AnimCount is still 2; one transition per frame start
}

TEST_F(AnimFixture, ExitTimeHopsInsideTheFrameAndKeepsTheRest) {
    Play(TestRig());
    animator->SetLayerWeight(1, 1);
    animator->SetTrigger("Fire");
    Frames(1, 0.1f);
    ASSERT_EQ(State(1), "Shoot");
    // 0.1 s of the 0.4 s clip; the frame that takes the transition already plays the new state.
    EXPECT_NEAR(Time(1), 0.25, 1e-6);
    Frames(1, 0.32f);  // Shoot ends at 0.4 s; 0.02 s go to Aim
    EXPECT_EQ(State(1), "Aim");
    EXPECT_NEAR(Time(1), 0.02, 1e-6);
}

TEST_F(AnimFixture, LoopingExitTimeIsTestedOncePerLoop) {
    Play(FromText(R"({"name": "Loops", "parameters": [{"name": "Go", "type": "bool"}],
      "layers": [{"name": "Base", "states": [
        {"name": "A", "clip": {"length": 1, "loop": true},
         "transitions": [{"to": "B", "exitTime": 0.5, "when": [{"param": "Go", "equals": true}]}]},
        {"name": "B", "clip": {"length": 1, "loop": true}}]}]})"));
    Frames(1, 0.3f);
    Frames(1, 0.3f);  // 0.6: passed 0.5 with Go false
    animator->SetBool("Go", true);
    // Go became true at 0.6, after this loop's test at 0.5, so A has to run on to 1.5 even though
    // Go holds all the way.
    Frames(2, 0.3f);  // 1.2
    EXPECT_EQ(State(), "A");
    Frames(1, 0.3f);  // 1.5 passed at 1.5: B, with 0.0 s left over
    EXPECT_EQ(State(), "B");
    EXPECT_NEAR(Time(), 0.0, 1e-6);
}

TEST_F(AnimFixture, TriggerIsUsedByOneTransitionOnly) {
    Play(TestRig());
    animator->SetTrigger("Fire");
    EXPECT_TRUE(animator->GetBool("Fire"));
    // Layer 1 has weight 0 here, which silences its events but does not stop its transitions.
    Frames(1);
    EXPECT_EQ(State(1), "Shoot");
    EXPECT_FALSE(animator->GetBool("Fire"));
    Frames(30);  // back to Aim, and no second shot
    EXPECT_EQ(State(1), "Aim");

    // Set while no transition tests it: stays set until one does.
    animator->SetTrigger("Fire");
    Frames(1);
    ASSERT_EQ(State(1), "Shoot");
    animator->SetTrigger("Fire");
    // Shoot ends at 0.4 s, the waiting trigger starts it again, and after 31 frames, 0.52 s, the
    // second one is still playing.
    Frames(30);
    EXPECT_EQ(State(1), "Shoot");  // used on the way back to Aim
    Frames(30);
    EXPECT_EQ(State(1), "Aim");

    animator->SetTrigger("Fire");
    // Withdrawn before any frame has run, so no transition could use the trigger.
    animator->ResetTrigger("Fire");
    Frames(1);
    EXPECT_EQ(State(1), "Aim");
}

TEST_F(AnimFixture, StateInfoNamesLayerStateAndLength) {
    Play(TestRig());
    animator->SetFloat("Speed", 5);
    Frames(1);
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Run"));
    EXPECT_TRUE(info.IsName("Base.Run"));
    EXPECT_FALSE(info.IsName("Upper.Run"));
    EXPECT_FALSE(info.IsName("Base.Ru"));
    EXPECT_NEAR(info.length, 0.5f / 1.5f, 1e-6);
    EXPECT_TRUE(info.loop);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(9).name.empty());
}

TEST_F(AnimFixture, DisabledAnimatorIsFrozenAndResumes) {
    Play(TestRig());
    Frames(20);
    const double t = Time();
    animator->SetEnabled(false);
    animator->SetInteger("AnimCount", 2);
    // These 60 frames would carry the clip past the Step event at 0.5; the 20 before, 0.33 s, stop
    // short of it, so the count is zero.
    Frames(60);
    EXPECT_EQ(Time(), t);
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(receiver->Count("Step"), 0);
    animator->SetEnabled(true);
    // AnimCount, set while the animator was off, is kept and acts on the first frame.
    Frames(1);
    EXPECT_EQ(State(), "Walk");
}

TEST_F(AnimFixture, ReactivatedObjectStartsOverUnlessKeepingState) {
    Play(TestRig());
    animator->SetInteger("AnimCount", 2);
    Frames(10);
    object->SetActive(false);
    object->SetActive(true);
    // No frame has run since, so the reset of state, time and parameters happens in the switching
    // itself.
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(Time(), 0.0);
    EXPECT_EQ(animator->GetInteger("AnimCount"), 0);

    animator->keepStateOnDisable = true;
    animator->SetInteger("AnimCount", 2);
    Frames(10);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(State(), "Walk");
}

}  // namespace
}  // namespace zs::test
