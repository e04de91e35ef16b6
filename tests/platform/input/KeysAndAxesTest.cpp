/*
 * Checks how held keys become axes, buttons and one-frame edges, and how a hovering mouse is read.
 * Tests queue events on the scripted source, each Frame() plays one frame of them through the
 * input system, and the results are read from the static Input functions. Events queued without a
 * NextFrame() between them belong to the same scripted frame. The smoothing figures rest on the
 * default frame of 1/60 s.
 */
#include <gtest/gtest.h>

#include "InputTestKit.h"

namespace zs::test {
namespace {

// The raw field is the expected unsmoothed value, and the smoothed expectations are multiples of
// it.
struct AxisCase {
    const char* name;
    std::vector<Key> held;
    const char* axis;
    float raw;
};

class KeyAxes : public InputFixture, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(KeyAxes, FollowTheKeysSmoothly) {
    for (Key k : GetParam().held) script->HoldKey(k);
    const float raw = GetParam().raw;
    Frame();
    EXPECT_EQ(Input::GetAxisRaw(GetParam().axis), raw);
    EXPECT_NEAR(Input::GetAxis(GetParam().axis), raw * 3.0f / 60, 1e-5);  // 3 units/s
    // The axis moves 3/60 = 0.05 a frame, so ten frames in all bring it to half the raw value.
    for (int i = 0; i < 9; ++i) Frame();
    EXPECT_NEAR(Input::GetAxis(GetParam().axis), raw * 0.5f, 1e-5);
    // Thirty frames would give 1.5 without the cap. Exact comparison works because the value stops
    // on the raw value itself, as it later stops on zero.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(Input::GetAxis(GetParam().axis), raw);  // capped at the raw value
    for (Key k : GetParam().held) script->ReleaseKey(k);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw(GetParam().axis), 0.0f);
    EXPECT_NEAR(Input::GetAxis(GetParam().axis), raw * (1 - 3.0f / 60), 1e-5);  // eases back
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(Input::GetAxis(GetParam().axis), 0.0f);
}

// The last two rows expect zero throughout: opposite keys cancel out, and a vertical key does not
// leak into the horizontal axis.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyAxes,
    ::testing::Values(AxisCase{"D", {Key::D}, "Horizontal", 1}, AxisCase{"A", {Key::A}, "Horizontal", -1},
                      AxisCase{"RightArrow", {Key::Right}, "Horizontal", 1},
                      AxisCase{"LeftArrow", {Key::Left}, "Horizontal", -1},
                      AxisCase{"W", {Key::W}, "Vertical", 1}, AxisCase{"S", {Key::S}, "Vertical", -1},
                      AxisCase{"UpArrow", {Key::Up}, "Vertical", 1},
                      AxisCase{"DownArrow", {Key::Down}, "Vertical", -1},
                      AxisCase{"AandD", {Key::A, Key::D}, "Horizontal", 0},
                      AxisCase{"WdoesNotMoveHorizontal", {Key::W}, "Horizontal", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The release and the opposite press share one frame. Easing down from 1 would give 0.95; the
// expected -0.05 shows that the old value is dropped and the new direction starts from zero.
TEST_F(InputFixture, ReversingSnapsThroughZero) {
    script->HoldKey(Key::D);
    for (int i = 0; i < 30; ++i) Frame();
    ASSERT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    script->ReleaseKey(Key::D);
    script->HoldKey(Key::A);
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -3.0f / 60, 1e-5);
}

// An override skips the smoothing, so both readings show -0.4 on the first frame although D is
// held. The 7 is clamped to 1.
TEST_F(InputFixture, SetAxisOverridesTheKeysUntilCleared) {
    script->HoldKey(Key::D);
    script->SetAxis("Horizontal", -0.4f);
    script->SetAxis("Vertical", 7);
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), -0.4f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -0.4f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    script->ClearAxis("Horizontal");
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // The held D key takes over again. The axis restarts from zero instead of climbing from -0.4,
    // which would give -0.35.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 3.0f / 60, 1e-5);
}

TEST_F(InputFixture, JumpButtonAndKeysHaveOneFrameEdges) {
    script->HoldKey(Key::Space);
    script->HoldKey(Key::Escape);
    script->HoldKey(Key::Space);  // auto-repeat
    script->NextFrame();
    script->ReleaseKey(Key::Escape);
    // Skipping two frames leaves frame 2 without events, so Space stays held there with no edge.
    script->NextFrame(2);
    script->ReleaseKey(Key::Space);

    struct Want {
        bool held, down, up, escDown, escUp;
    };
    // One row per frame. In the row where Space is released, held is already false while up is
    // true.
    const Want frames[] = {{true, true, false, true, false},
                           {true, false, false, false, true},
                           {true, false, false, false, false},
                           {false, false, true, false, false},
                           {false, false, false, false, false}};
    for (std::size_t f = 0; f < std::size(frames); ++f) {
        Frame();
        EXPECT_EQ(Input::GetButton("Jump"), frames[f].held) << f;
        EXPECT_EQ(Input::GetButtonDown("Jump"), frames[f].down) << f;
        EXPECT_EQ(Input::GetButtonUp("Jump"), frames[f].up) << f;
        EXPECT_EQ(Input::GetKey(Key::Space), frames[f].held) << f;
        EXPECT_EQ(Input::GetKeyDown(Key::Escape), frames[f].escDown) << f;
        EXPECT_EQ(Input::GetKeyUp(Key::Escape), frames[f].escUp) << f;
    }
}

// The release is put off to the next frame; if both were applied at once, a quick tap would never
// show as down.
TEST_F(InputFixture, KeyTappedWithinOnePollIsDownThenUp) {
    script->HoldKey(Key::P);
    script->ReleaseKey(Key::P);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::P));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(Key::P));
    EXPECT_FALSE(Input::GetKey(Key::P));
}

TEST_F(InputFixture, UnknownAxisOrButtonLogsOnceAndReadsIdle) {
    // Both unknown names are read three times, yet one line each is expected, so reading a bad
    // name every frame does not flood the log.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
        EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    }
    int lines = 0;
    for (const LogLine& l : Log::Drain()) {
        EXPECT_TRUE(l.text.find("'Mouse X'") != std::string::npos ||
                    l.text.find("'Fire1'") != std::string::npos)
            << l.text;
        ++lines;
    }
    EXPECT_EQ(lines, 2);
}

// Moving without a press updates the position but creates no touch. Scripted coordinates come
// through unchanged, with no vertical flip.
TEST_F(InputFixture, MousePositionFollowsHover) {
    script->MoveMouse({12, 34});
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vec2(12, 34));
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace zs::test
