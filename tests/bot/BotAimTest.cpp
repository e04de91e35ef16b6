// How far the bot drags the look to bring a point under the crosshair. The camera looks along
// the arc's direction from where it is, and a wall test may have pulled it off its home on the
// arc (to the character's head height, before a wall behind): the pitch is then aimed from
// the camera, not from the aim centre, or a crawler's head far off stays under or over it.

#include <gtest/gtest.h>

#include <cmath>

#include "app/BotAim.h"
#include "gameplay/Camfollow.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"

namespace zs::test {
namespace {

constexpr float kPi = 3.14159265f;

class BotAimPitch : public ::testing::Test {
protected:
    BotAimPitch() {
        Log::SetEcho(false);
        rig = engine.CreateObject("Rig")->AddComponent<Camfollow>();
        rig->_centre = {0, 1.9f, 0};
        rig->_angle = 1.4f;
        rig->roty = 0;  // facing +z
        camera = engine.CreateObject("Camera")->AddComponent<Camera>();
        rig->_cameraobj = camera;
    }
    // Height of the shot line at the point's ground distance once the drag is applied: the
    // camera looks at elevation (arc angle - pi/2).
    float LineHeightAt(Vec3 point) {
        const Vec2 drag = BotAim::DragToward(*rig, point);
        const float angle = rig->_angle + drag.y * Time::fixedDeltaTime() * rig->RotateSpeed * Camfollow::kLookFactor;
        const Vec3 from = camera->transform().position();
        return from.y + std::tan(angle - kPi / 2) * (point.z - from.z);
    }
    Engine engine;
    Camfollow* rig = nullptr;
    Camera* camera = nullptr;
};

// Aimed already: a point on the shot line needs no pitch drag, wherever the camera is.
TEST_F(BotAimPitch, APointOnTheShotLineNeedsNoPitch) {
    const float e = rig->_angle - kPi / 2;  // the look's elevation
    const Vec3 look{0, std::sin(e), std::cos(e)};
    struct Case {
        const char* what;
        Vec3 camera;
    };
    const Case cases[] = {
        {"on its home on the arc", rig->_centre - 3.2f * Vec3(0, -std::cos(rig->_angle), std::sin(rig->_angle))},
        {"pulled in to head height, 1 m behind", {0, 1.6f, -1}},
    };
    for (const Case& c : cases) {
        camera->transform().SetPosition(c.camera);
        EXPECT_NEAR(BotAim::DragToward(*rig, c.camera + look * 20.0f).y, 0, 0.5f) << c.what;
    }
}

// Pulled in, the camera stays where the wall test put it: the drag brings its line onto a
// crawler's head far off.
TEST_F(BotAimPitch, APulledInCameraIsAimedFromWhereItIs) {
    camera->transform().SetPosition({0, 1.6f, -1});
    const Vec3 crawlerHead{0, 0.4f, 20};
    EXPECT_NEAR(LineHeightAt(crawlerHead), crawlerHead.y, 0.05f);
}

TEST_F(BotAimPitch, AHeadAboveThePitchRangeIsOutOfReach) {
    camera->transform().SetPosition({0, 1.6f, -1});
    EXPECT_TRUE(BotAim::InPitchReach(*rig, {0, 1.7f, 10}));    // a walker's head
    EXPECT_FALSE(BotAim::InPitchReach(*rig, {0, 3.5f, 0.5f}));  // a special's, at arm's length
}

// The aim centre sits over the character's right shoulder and swings round its axis as it
// turns: the yaw the drag asks for puts the shot line (along that yaw, through the swung
// centre) on the point, near or far, so the aim settles instead of chasing the centre.
TEST_F(BotAimPitch, TheYawPutsTheShoulderLineOnThePointNearOrFar) {
    GameObject* character = engine.CreateObject("Character");
    rig->Mainplayerobj = character;
    constexpr float kShoulder = 0.6f;
    const Vec3 points[] = {{-0.3f, 1.2f, 0.9f}, {0.8f, 1.2f, 0.7f}, {-1.5f, 1.5f, -0.5f}, {3, 1.5f, 12}};
    for (const Vec3& p : points) {
        rig->roty = 0;
        rig->_centre = {kShoulder, 1.9f, 0};
        const float yaw = glm::radians(BotAim::DragToward(*rig, p).x * Camfollow::kLookFactor);
        // The character turned to it: the centre is off the axis to its new right.
        const Vec3 right(std::cos(yaw), 0, -std::sin(yaw)), forward(std::sin(yaw), 0, std::cos(yaw));
        const Vec3 centre = right * kShoulder;
        const Vec3 to = Vec3(p.x, 0, p.z) - centre;
        EXPECT_NEAR(glm::dot(to, right), 0, 0.02f) << p.x << ", " << p.z << ": the line passes beside it";
        EXPECT_GT(glm::dot(to, forward), 0) << p.x << ", " << p.z << ": the line points away from it";
    }
}

}  // namespace
}  // namespace zs::test
