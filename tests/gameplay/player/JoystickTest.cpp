// The on-screen joystick and its keyboard fallback.

#include "PlayerScene.h"

#include "platform/ui/RectTransform.h"

namespace player_test {
namespace {

// The centre is (200, 150) and half the side is 100, so x is (at.x - 200) / 100 and z is (at.y -
// 150) / 100. For example (150, 100) gives (-0.5, -0.5).
struct StickCase {
    zs::Vec2 at;  // screen pixels; the background spans (100, 50)..(300, 250)
    float x, z;
};

class StickMapping : public PlayerScene, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickMapping, MapsTheBackgroundToMinusOneToOneAndPlacesTheKnob) {
    const StickCase& c = GetParam();
    script->Press(0, c.at);
    Frames(1);
    EXPECT_NEAR(stick->inputvector.x, c.x, 1e-4f);
    EXPECT_NEAR(stick->inputvector.z, c.z, 1e-4f);
    EXPECT_EQ(stick->inputvector.y, 0);
    const zs::Vec2 knob = stick->Joystickimage->rectTransform().anchoredPosition();
    // The knob is anchored at the background's centre, so its offset in pixels is the input times
    // the half side of 100, and zero is its resting place.
    EXPECT_NEAR(knob.x, c.x * 100, 1e-2f);
    EXPECT_NEAR(knob.y, c.z * 100, 1e-2f);
    EXPECT_TRUE(Virtualjoystick::IsJoystickdrag);
    EXPECT_EQ(Virtualjoystick::Fingerid, 0);

    // Starts a new frame, so that the release isn't in the same frame as the press.
    script->NextFrame();
    script->Release(0);
    Frames(2);
    EXPECT_EQ(stick->inputvector, zs::Vec3(0));
    EXPECT_EQ(stick->Joystickimage->rectTransform().anchoredPosition(), zs::Vec2(0));
    EXPECT_FALSE(Virtualjoystick::IsJoystickdrag);
    EXPECT_EQ(Virtualjoystick::Fingerid, -1);
}

// One over the square root of two. The corner point maps to about (0.9999, 0.9999), whose length
// of 1.41 is over 1, so it is scaled back to length 1.
constexpr float kDiag = 0.70710678f;

INSTANTIATE_TEST_SUITE_P(Points, StickMapping,
                         ::testing::Values(StickCase{{200, 150}, 0, 0},
                                           StickCase{{299, 150}, 0.99f, 0},
                                           StickCase{{100, 150}, -1, 0},
                                           StickCase{{200, 249}, 0, 0.99f},
                                           StickCase{{150, 100}, -0.5f, -0.5f},
                                           StickCase{{299.99f, 249.99f}, kDiag, kDiag}));

TEST_F(PlayerScene, ADragPastTheEdgeIsNormalised) {
    script->Press(0, {250, 150});
    script->NextFrame();
    // Raw x would be (500 - 200) / 100 = 3. The finger is far outside the background by now, yet
    // the drag still belongs to the joystick and the input is cut to length 1.
    script->Move(0, {500, 150});
    Frames(2);
    EXPECT_NEAR(stick->inputvector.x, 1, 1e-4f);
    EXPECT_NEAR(stick->inputvector.z, 0, 1e-4f);
}

TEST_F(PlayerScene, AnIdleAxisOfTheJoystickReportsTheKeyboard) {
    script->SetAxis("Horizontal", 0.5f);
    script->SetAxis("Vertical", -1);
    Frames(1);
    EXPECT_EQ(stick->Horizontal(), 0.5f);
    EXPECT_EQ(stick->Vertical(), -1);

    script->Press(0, {250, 150});  // right of centre, z exactly 0
    Frames(1);
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f) << "the joystick wins when off-centre";
    // The fallback works per axis: the finger is down and x is off-centre, but z is (150 - 150) /
    // 100 = 0, so Vertical() still gives the keyboard's -1.
    EXPECT_EQ(stick->Vertical(), -1) << "an exact 0 falls back to the axis";
}

}  // namespace
}  // namespace player_test
