// The camera rig: the look drag, the joystick finger, the arc, walls behind the camera and
// the shake.

#include "PlayerScene.h"

#include "gameplay/CameraShake.h"

namespace player_test {
namespace {

constexpr float kYawPerPixel = 0.15f;

TEST_F(PlayerScene, TheJoystickFingerDoesNotTurnTheViewAndLiftingAnyFingerClearsTheMark) {
    // Finger 0 starts on the joystick and slides off it.
    script->Press(0, kStickCentre);
    for (int i = 1; i <= 10; ++i) {
        script->NextFrame();
        script->Move(0, kStickCentre + zs::Vec2(50.0f * i, 20.0f * i));
    }
    Frames(12);
    EXPECT_EQ(rig->Ignorevalue, 0);
    EXPECT_EQ(rig->roty, 0) << "the joystick finger turned the view";

    // Finger 1 is free: it turns the view while finger 0 is still held.
    script->Drag(1, kFreeSpot, kFreeSpot + zs::Vec2(100, 0), 5);
    Frames(3);
    EXPECT_GT(rig->roty, 0);
    Frames(5);  // finger 1 lifted: the mark is gone
    EXPECT_EQ(rig->Ignorevalue, -1);
    const float afterSecond = rig->roty;
    EXPECT_NEAR(afterSecond, 100 * kYawPerPixel, 1e-3f);

    // Finger 0, off the joystick now, turns the view when it moves.
    script->Move(0, kStickCentre + zs::Vec2(540, 200));
    Frames(3);
    EXPECT_NEAR(rig->roty - afterSecond, 40 * kYawPerPixel, 1e-3f);

    // The character turns toward the wanted yaw.
    Seconds(1);
    EXPECT_NEAR(character->transform().eulerAngles().y, rig->roty, 0.1f);
}

TEST_F(PlayerScene, TheRigDoesNothingOutsideGamePlay) {
    links.inPlay = false;
    const zs::Vec3 home = cameraHome->transform().localPosition();
    script->Drag(0, kFreeSpot, kFreeSpot + zs::Vec2(200, 100), 5);
    Frames(10);
    EXPECT_EQ(rig->roty, 0);
    EXPECT_EQ(cameraHome->transform().localPosition(), home);
}

// The drag is read once per frame: the same finger path turns the view as far at any
// frame rate.
class LookAtFrameRate : public PlayerScene, public ::testing::WithParamInterface<float> {};

TEST_P(LookAtFrameRate, TurnsByTheDragWhateverTheFrameRate) {
    const float dt = GetParam();
    rig->_angle = 1.5f;
    script->Drag(0, kFreeSpot, kFreeSpot + zs::Vec2(300, 40), 12);
    Frames(16, dt);
    EXPECT_NEAR(rig->roty, 300 * kYawPerPixel, 1e-3f);
    EXPECT_NEAR(rig->_angle, 1.5f + 0.02f * 40 * kYawPerPixel, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Rates, LookAtFrameRate,
                         ::testing::Values(1.0f / 30, 1.0f / 50, 1.0f / 60, 1.0f / 144));

class PitchClamp : public PlayerScene, public ::testing::WithParamInterface<float> {};

TEST_P(PitchClamp, StaysOnTheArcBetweenOneAndTwoRadians) {
    const float dy = GetParam();
    Seconds(4);  // the aim centre settles at the standing height
    script->Drag(0, kFreeSpot, kFreeSpot + zs::Vec2(0, dy), 20);
    Frames(24);
    const float limit = dy > 0 ? 2.0f : 1.0f;
    EXPECT_EQ(rig->_angle, limit);
    const zs::Vec3 centre = cameraTarget->transform().position();
    const zs::Vec3 home = cameraHome->transform().position();
    EXPECT_NEAR(glm::distance(home, centre), rig->Radius, 1e-2f);
    // Angle 1 looks down from above the aim centre, angle 2 up from below it.
    EXPECT_NEAR(home.y - centre.y, rig->Radius * std::cos(limit), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Drags, PitchClamp, ::testing::Values(4000.0f, -4000.0f));

struct WallCase {
    const char* tag;
    bool pulls;
};

class WallBehind : public PlayerScene, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallBehind, PullsTheCameraToHalfAUnitBeforeAWallAndLetsItBackSmoothly) {
    Seconds(4);  // the rig settles on the arc
    const zs::Transform& cam = camera->transform();
    const zs::Vec3 home = cameraHome->transform().position();
    const zs::Vec3 back = -cameraHome->transform().forward();
    // A wall 1 unit behind the camera, facing it.
    zs::GameObject* wall =
        Box("Behind", home + back * 1.1f, {8, 8, 0.2f}, GetParam().tag);
    wall->transform().SetRotation(zs::LookRotation(back));
    Seconds(2);
    const float toWall = glm::dot(cam.position() - home, back);
    if (!GetParam().pulls) {
        EXPECT_LT(glm::distance(cam.position(), home), 1e-3f) << "stays for " << GetParam().tag;
        return;
    }
    EXPECT_NEAR(toWall, 1.0f - 0.5f, 0.01f);

    engine.Destroy(wall);
    Frames(2);
    const float first = glm::distance(cam.position(), home);
    EXPECT_GT(first, 0.3f) << "returns gradually";
    Seconds(2);
    EXPECT_LT(glm::distance(cam.position(), home), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Tags, WallBehind,
                         ::testing::Values(WallCase{"Wall", true}, WallCase{"Untagged", true},
                                           WallCase{"Player", false}, WallCase{"Body", false},
                                           WallCase{"Head", false}),
                         [](const auto& info) { return std::string(info.param.tag); });

// Cast from the character's head (as the shipped rig casts them), the tests must reach the
// camera: a wall further behind the character than the front test reaches but nearer than
// the camera would otherwise leave the camera outside the room, looking at the wall's back.
TEST_F(PlayerScene, AWallBetweenTheCharacterAndTheCameraPullsTheCameraIn) {
    zs::Transform& ray = rig->RayPos->transform();
    ray.SetParent(&character->transform(), false);
    ray.SetLocalPosition({0, 0.8f, 0});
    Seconds(4);  // the rig settles on the arc
    const zs::Vec3 head = ray.position();
    const zs::Vec3 back = -character->transform().forward();
    zs::GameObject* wall = Box("Behind", head + back * 2.2f, {8, 8, 0.2f}, "Wall");  // face at 2.1
    wall->transform().SetRotation(zs::LookRotation(back));
    Seconds(2);
    EXPECT_NEAR(glm::dot(camera->transform().position() - head, back), 2.1f - 0.5f, 0.02f);
}

TEST_F(PlayerScene, CameraShakeStaysWithinItsAmountAndComesBackToRest) {
    zs::GameObject* holder = engine.CreateObject("Shaken");
    holder->transform().SetLocalPosition({1, 2, 3});
    auto* shake = holder->AddComponent<CameraShake>();
    float furthest = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        furthest = std::max(furthest,
                            glm::distance(holder->transform().localPosition(), zs::Vec3(1, 2, 3)));
    }
    EXPECT_GT(furthest, 0.1f);
    EXPECT_LE(furthest, shake->shakeAmount + 1e-5f);
    shake->SetEnabled(false);
    EXPECT_EQ(holder->transform().localPosition(), zs::Vec3(1, 2, 3));
}

}  // namespace
}  // namespace player_test
