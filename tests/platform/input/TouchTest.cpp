/*
 * Checks the life of a touch, from press to end or cancel, and the rules for several fingers.
 * Tests queue presses, moves and releases on the scripted source, then step frame by frame and
 * compare the reported touches. A finger shows one phase per frame, and an ended or cancelled
 * touch is reported for one frame before it leaves the list. The last tests cover the order in
 * which systems read input and the answers given without an input system.
 */
#include <gtest/gtest.h>

#include "InputTestKit.h"

namespace zs::test {
namespace {

struct Seen {
    int finger;
    TouchPhase phase;
    Vec2 position;
    Vec2 delta;
};

TEST_F(InputFixture, TwoFingerDragGoesThroughEveryPhase) {
    script->Press(0, {100, 100});
    script->Press(1, {300, 100});
    script->NextFrame();
    script->Move(0, {110, 120});
    script->NextFrame();
    script->Move(0, {130, 120});
    script->Move(1, {280, 90});
    script->NextFrame();
    script->Release(0);
    script->Move(1, {270, 90});
    script->NextFrame();
    script->Cancel(1);

    using P = TouchPhase;
    // One row per frame, in list order. Deltas are measured from the previous frame, so 110 to 130
    // gives 20. An ended or cancelled touch keeps its last position with a zero delta, and once
    // finger 0 is gone, finger 1 moves up to index 0.
    const std::vector<std::vector<Seen>> frames{
        {{0, P::Began, {100, 100}, {0, 0}}, {1, P::Began, {300, 100}, {0, 0}}},
        {{0, P::Moved, {110, 120}, {10, 20}}, {1, P::Stationary, {300, 100}, {0, 0}}},
        {{0, P::Moved, {130, 120}, {20, 0}}, {1, P::Moved, {280, 90}, {-20, -10}}},
        {{0, P::Ended, {130, 120}, {0, 0}}, {1, P::Moved, {270, 90}, {-10, 0}}},
        {{1, P::Canceled, {270, 90}, {0, 0}}},
        {},
    };
    for (std::size_t f = 0; f < frames.size(); ++f) {
        Frame();
        // Stops the test on a wrong count, since the loop below indexes the touches by the
        // expected size.
        ASSERT_EQ(Input::touchCount(), static_cast<int>(frames[f].size())) << "frame " << f;
        for (std::size_t i = 0; i < frames[f].size(); ++i) {
            const Seen& want = frames[f][i];
            const Touch& got = Input::GetTouch(static_cast<int>(i));
            EXPECT_EQ(got.fingerId, want.finger) << "frame " << f << " touch " << i;
            EXPECT_EQ(got.phase, want.phase) << "frame " << f << " touch " << i;
            EXPECT_EQ(got.position, want.position) << "frame " << f << " touch " << i;
            EXPECT_EQ(got.deltaPosition, want.delta) << "frame " << f << " touch " << i;
        }
    }
}

// Three events for one finger arrive together, but each needs its own frame. The second tap waits
// until the end of the first has been reported.
TEST_F(InputFixture, PressAndReleaseInOnePollAreSeenOnTwoFrames) {
    script->Press(0, {5, 5});
    script->Release(0);
    script->Press(0, {9, 9});  // and a second tap right behind it
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(9, 9));
}

TEST_F(InputFixture, ScriptedTapIsDownOnOneFrameAndUpOnTheNext) {
    // Tap spreads its press and release over two frames by itself, so no NextFrame() is needed.
    script->Tap(3, {40, 60});
    Frame();
    ASSERT_NE(FindTouch(3), nullptr);
    EXPECT_EQ(FindTouch(3)->phase, TouchPhase::Began);
    Frame();
    ASSERT_NE(FindTouch(3), nullptr);
    EXPECT_EQ(FindTouch(3)->phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(script->pendingFrames(), 0u);
}

// A finger ignored when it lands stays ignored until it lifts. Finger 1 therefore yields nothing
// on the fourth frame, even though finger 0 has gone, and only the fresh press of finger 2 is
// reported on the fifth.
TEST_F(InputFixture, WithMultiTouchOffOnlyTheFirstFingerIsReported) {
    Input::SetMultiTouchEnabled(false);
    script->Press(0, {10, 10});
    script->Press(1, {50, 50});
    script->NextFrame();
    script->Move(1, {60, 60});
    script->NextFrame();
    script->Release(0);
    script->NextFrame();
    script->Move(1, {70, 70});  // still the ignored finger, though alone now
    script->NextFrame();
    script->Release(1);
    script->Press(2, {90, 90});
    // The third of these frames is the one where finger 0 lifts; its ended touch still counts.
    for (int f = 0; f < 3; ++f) {
        Frame();
        ASSERT_EQ(Input::touchCount(), 1) << "frame " << f;
        EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    }
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(InputFixture, SwitchingMultiTouchOffCancelsTheLaterFingersOnce) {
    script->Press(0, {10, 10});
    script->Press(1, {50, 50});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // Switched off in mid-gesture, finger 1 gets a single cancel so that its users can let go. The
    // cancel wins over the move queued for the same frame.
    Input::SetMultiTouchEnabled(false);
    script->Move(1, {55, 55});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

/// Stands in for the UI event system: records the touches it sees in its own input phase.
class TouchProbe : public EngineSystem {
public:
    // Starts at -1 so that a probe that never ran differs from one that saw no touches.
    int seen = -1;
    void OnInput(Engine&) override { seen = Input::touchCount(); }
};

TEST_F(InputFixture, SystemsAddedLaterReadThisFramesTouches) {
    // The input system was added during setup, so its input phase runs before the probe's. In the
    // opposite order the probe would still see the previous frame's count of zero.
    auto* probe = static_cast<TouchProbe*>(engine.AddSystem(std::make_unique<TouchProbe>()));
    script->Press(0, {1, 1});
    Frame();
    EXPECT_EQ(probe->seen, 1);
}

// Uses no fixture, so no engine or input system exists here, and the static functions must fall
// back to idle values.
TEST(InputIdle, WithoutAnInputSystemNothingIsPressed) {
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::GetKey(Key::Escape));
}

}  // namespace
}  // namespace zs::test
