#include "app/BotAim.h"

#include <algorithm>
#include <cmath>

#include "gameplay/Camfollow.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Screen.h"

namespace zs {
namespace {

constexpr float kPi = 3.14159265f;

float Wrap180(float deg) {
    deg = std::fmod(deg + 180.0f, 360.0f);
    if (deg < 0) deg += 360.0f;
    return deg - 180.0f;
}

float YawOf(Vec3 d) { return std::atan2(d.x, d.z) * 180.0f / kPi; }

// The camera home sits at arc angle a and looks down by pi/2 - a through the aim centre: the
// arc angle whose shot line passes through the point. A wall test may have moved the camera
// off the home (it keeps the home's rotation), so the line starts where the camera is.
float ArcAngleFor(const Camfollow& rig, Vec3 point) {
    const Camera* cam = rig._cameraobj.get();
    const Vec3 d = point - (cam ? cam->transform().position() : rig._centre);
    const float ground = std::max(0.3f, std::sqrt(d.x * d.x + d.z * d.z));
    return kPi / 2 + std::atan2(d.y, ground);
}

// The wanted yaw whose shot line goes through the point. The line runs along the yaw
// through the aim centre, which sits off the character's axis (over its shoulder) and
// swings with it as it turns: the yaw from the aim centre to a point up close is not the
// one that hits it (aimed so, the character turned, the centre swung and the aim chased it).
// With s the centre's side offset and D the point's distance from the axis, the line passes
// at s from the axis: the yaw is the bearing from the axis less asin(s / D).
float YawFor(const Camfollow& rig, Vec3 point) {
    const GameObject* player = rig.Mainplayerobj.get();
    if (!player) return YawOf(point - rig._centre);
    const Vec3 axis = player->transform().position();
    const float yaw = glm::radians(rig.roty);
    const Vec3 right(std::cos(yaw), 0, -std::sin(yaw));
    Vec3 off = rig._centre - axis, to = point - axis;
    off.y = to.y = 0;
    const float side = glm::dot(off, right), ground = glm::length(to);
    if (ground <= std::abs(side) + 0.05f) return YawOf(point - rig._centre);
    return YawOf(to) - glm::degrees(std::asin(side / ground));
}

}  // namespace

bool BotAim::InPitchReach(const Camfollow& rig, Vec3 point) {
    const float a = ArcAngleFor(rig, point);
    return a >= 1.0f && a <= 2.0f;
}

Vec2 BotAim::DragToward(const Camfollow& rig, Vec3 point) {
    const float yawError = Wrap180(YawFor(rig, point) - rig.roty);
    const float wantAngle = std::clamp(ArcAngleFor(rig, point), 1.0f, 2.0f);
    const float perPixelPitch = Time::fixedDeltaTime() * rig.RotateSpeed * Camfollow::kLookFactor;
    return {yawError / Camfollow::kLookFactor, (wantAngle - rig._angle) / perPixelPitch};
}

bool BotAim::OnCrosshair(const Camera& camera, Vec3 point, float radius) {
    const Vec3 s = camera.WorldToScreenPoint(point);
    if (s.z <= 0.1f) return false;
    const float focal = 0.5f * static_cast<float>(Screen::height()) /
                        std::tan(camera.fieldOfView * kPi / 360.0f);
    const float pixels = radius / s.z * focal;
    const Vec2 centre(Screen::width() * 0.5f, Screen::height() * 0.5f);
    return glm::length(Vec2(s.x, s.y) - centre) <= pixels;
}

float BotAim::OffAxis(const Camera& camera, Vec3 point) {
    const Vec3 f = camera.transform().forward();
    return std::abs(Wrap180(YawOf(point - camera.transform().position()) - YawOf(f)));
}

}  // namespace zs
