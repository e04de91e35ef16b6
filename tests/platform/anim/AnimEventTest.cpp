/*
 * Checks when animation events reach the receiver and what happens if a call goes wrong or changes
 * the animator while it runs. The tests play a controller on the fixture's animator, step the
 * engine, and compare the receiver's recorded calls with times worked out by hand. Recorded times
 * are normalised: they count clip lengths and keep growing over loops, so 2.5 is the middle of the
 * third loop. An event is expected at its own time even when the frame that passes it is long.
 */
#include <gtest/gtest.h>

#include "AnimTestKit.h"

namespace zs::test {
namespace {

// A run of equal frames; it moves the animation on by frames * dt * timeScale seconds.
struct Span {
    int frames;
    float dt;
    float timeScale;
};
struct PassCase {
    const char* name;
    std::vector<Span> timeline;
    int passes;  // the Idle event sits at 0.5 of a 1 s loop
};

class EventPasses : public AnimFixture, public ::testing::WithParamInterface<PassCase> {};

TEST_P(EventPasses, FireOncePerPassAtTheirTime) {
    Play(TestRig());
    for (const Span& s : GetParam().timeline) {
        engine.clock().timeScale = s.timeScale;
        Frames(s.frames, s.dt);
    }
    // Worked out from the cases: 160/60 = 2.67 s passes 0.5, 1.5 and 2.5, while 20/60 + 10/60 * 3
    // = 0.83 s passes 0.5 alone.
    ASSERT_EQ(receiver->Count("Step"), GetParam().passes);
    // The tolerance is far below a frame, so the time seen during the call must be the event's,
    // not the frame's end.
    for (std::size_t k = 0; k < receiver->calls.size(); ++k)
        EXPECT_NEAR(receiver->calls[k].time, 0.5 + static_cast<double>(k), 1e-9) << "pass " << k;
}

INSTANTIATE_TEST_SUITE_P(
    Timelines, EventPasses,
    ::testing::Values(PassCase{"steady60fps", {{160, 1.0f / 60, 1}}, 3},
                      PassCase{"longFrames", {{9, 0.3f, 1}}, 3},
                      PassCase{"fastThenSlow", {{60, 1.0f / 60, 2}, {80, 1.0f / 60, 0.5f}}, 3},
                      PassCase{"speedUpMidLoop", {{20, 1.0f / 60, 1}, {10, 1.0f / 60, 3}}, 1},
                      PassCase{"pausedThenResumed", {{120, 1.0f / 60, 0}, {40, 1.0f / 60, 1}}, 1},
                      PassCase{"paused", {{120, 1.0f / 60, 0}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimFixture, PausedAnimatorDoesNotMove) {
    Play(TestRig());
    Frames(10);
    const double before = Time();
    engine.clock().timeScale = 0;
    // This would start the move to Walk if time ran, so the state is checked as well as the time.
    animator->SetInteger("AnimCount", 2);
    Frames(30);
    EXPECT_EQ(Time(), before);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimFixture, FrameJumpingSeveralLoopsFiresEveryPassInOrder) {
    Play(FromText(R"({"name": "Short", "layers": [{"name": "Base", "states": [
        {"name": "Tick", "clip": {"length": 0.1, "loop": true},
         "events": [{"time": 0.7, "call": "Note", "arg": 1}, {"time": 0.2, "call": "Step"}]}]}]})"));
    Frames(4, 0.25f);  // 1 s: ten loops
    ASSERT_EQ(receiver->calls.size(), 20u);
    for (std::size_t i = 0; i < receiver->calls.size(); ++i) {
        const auto& c = receiver->calls[i];
        // Call i belongs to loop i / 2: i = 5 is the second call of loop 2, Note 1 at 2.7.
        EXPECT_EQ(c.what, i % 2 ? "Note 1" : "Step") << i;
        EXPECT_NEAR(c.time, static_cast<double>(i / 2) + (i % 2 ? 0.7 : 0.2), 1e-6) << i;
    }
}

TEST_F(AnimFixture, EventAtStartFiresOnEntryAndEachLoopAtEndOnceForAOneShot) {
    Play(FromText(R"({"name": "Ends", "parameters": [{"name": "Go", "type": "trigger"}],
      "layers": [{"name": "Base", "states": [
        {"name": "Loop", "clip": {"length": 1, "loop": true},
         "events": [{"time": 0, "call": "Step"}],
         "transitions": [{"to": "Once", "when": [{"param": "Go"}]}]},
        {"name": "Once", "clip": {"length": 0.5, "loop": false},
         "events": [{"time": 1, "call": "HitOver"}]}]}]})"));
    Frames(150);  // 2.5 s: entry, 1, 2
    EXPECT_EQ(receiver->Count("Step"), 3);
    animator->SetTrigger("Go");
    Frames(120);  // the one-shot ends after 0.5 s and holds its last frame
    EXPECT_EQ(receiver->Count("HitOver"), 1);
    EXPECT_EQ(State(), "Once");
    // Normalised time runs on past 1 while the pose holds, and that must not fire the end event
    // again.
    EXPECT_GT(Time(), 1.0);
}

TEST_F(AnimFixture, LayerOfWeightZeroFiresNoEvents) {
    Play(TestRig());
    Frames(60);
    EXPECT_EQ(receiver->Count("Note 7"), 0);
    animator->SetLayerWeight(1, 1);
    Frames(60);
    EXPECT_EQ(receiver->Count("Note 7"), 1);
    animator->SetTrigger("Fire");
    Frames(1);
    EXPECT_EQ(receiver->Count("Tag bang"), 1);  // Shoot's event at 0, on entry

    animator->SetLayerWeight(1, 3);
    EXPECT_EQ(animator->GetLayerWeight(1), 1.0f);
    Errors();
    animator->SetLayerWeight(7, 1);
    auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no layer 7"), std::string::npos) << errors[0];
}

TEST_F(AnimFixture, BadEventCallsAreLoggedAndTheFrameGoesOn) {
    Play(FromText(R"({"name": "Broken", "layers": [{"name": "Base", "states": [
        {"name": "A", "clip": {"length": 1, "loop": true}, "events": [
          {"time": 0.1, "call": "Nobody"}, {"time": 0.2, "call": "Note"},
          {"time": 0.3, "call": "Tag", "arg": 5}, {"time": 0.4, "call": "Scale", "arg": 2},
          {"time": 0.5, "call": "Step", "arg": "ignored"}]}]}]})"));
    Errors();
    // The third pass of the event at 0.5 falls at 2.5 s, the very end of this run, so fewer frames
    // would lose it.
    Frames(150);  // three passes of each
    EXPECT_EQ(receiver->Count("Scale 2.000000"), 3);
    EXPECT_EQ(receiver->Count("Step"), 3);
    auto errors = Errors();
    int noReceiver = 0, badArgs = 0;
    for (const auto& e : errors) {
        EXPECT_NE(e.find("'Broken'"), std::string::npos) << e;
        noReceiver += e.find("'Nobody' has no receiver") != std::string::npos;
        badArgs += e.find("event 'Note'") != std::string::npos ||
                   e.find("event 'Tag'") != std::string::npos;
    }
    EXPECT_EQ(noReceiver, 1);  // once per controller, not per pass
    // Note lacks its int and Tag gets a number for a string: two bad events, three passes each.
    EXPECT_EQ(badArgs, 6);
}

TEST_F(AnimFixture, EventThatDisablesTheAnimatorStopsItAtOnce) {
    Play(FromText(R"({"name": "Stop", "layers": [{"name": "Base", "states": [
        {"name": "A", "clip": {"length": 0.1, "loop": true},
         "events": [{"time": 0.5, "call": "Step"}]}]}]})"));
    receiver->disableAnimatorOnStep = true;
    Frames(1, 0.3f);  // would pass the event three times
    EXPECT_EQ(receiver->Count("Step"), 1);
    // The clock stops at the event and drops the rest of the 0.3 s, which would have taken it to
    // 3.
    EXPECT_NEAR(Time(), 0.5, 1e-9);
}

TEST_F(AnimFixture, EventThatSwapsTheControllerEndsTheOldOnesStep) {
    // The only reference to the old controller is the animator's: the swap frees it
    // while its event is running.
    Play(FromText(R"({"name": "Old", "layers": [{"name": "Base", "states": [
        {"name": "A", "clip": {"length": 0.1, "loop": true},
         "events": [{"time": 0.5, "call": "Step"}, {"time": 0.6, "call": "HitOver"}]}]}]})"));
    receiver->swapOnStep = TestRig();
    auto* second = object->AddComponent<Receiver>();  // still to be called after the swap
    Frames(1, 0.3f);
    EXPECT_EQ(receiver->Count("Step"), 1);
    EXPECT_EQ(second->Count("Step"), 1);
    EXPECT_EQ(receiver->Count("HitOver"), 0);
    EXPECT_EQ(animator->controllerName(), "TestRig");
    Frames(40);
    EXPECT_EQ(State(), "Idle");
    // Exactly 40 frames on the new clock: it started at zero and got nothing of the frame in which
    // the swap took place.
    EXPECT_NEAR(Time(), 40.0 / 60, 1e-4);
}

}  // namespace
}  // namespace zs::test
