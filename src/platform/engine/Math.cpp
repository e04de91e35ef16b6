/*
 * Rotation and angle helpers over glm, which works in radians while callers here use degrees. Both
 * Euler conversions use the same axis order, so one undoes the other up to equivalent angles.
 */
#include "platform/engine/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/euler_angles.hpp>

namespace zs {

Quat QuatIdentity() { return Quat(1, 0, 0, 0); }

Quat EulerToQuat(Vec3 d) {
    Vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

static float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    // fmod keeps the sign: -90 stays -90 and becomes 270 here. Values a rounding error below 360
    // then read as 0.
    if (a < 0) a += 360.0f;
    if (a >= 359.9999f) a = 0;
    return a;
}

Vec3 QuatToEuler(Quat q) {
    float y, x, z;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    if (glm::length(forward) < 1e-6f) return QuatIdentity();
    Vec3 z = glm::normalize(forward);
    Vec3 x = glm::cross(up, z);
    // When up is parallel to forward the cross product vanishes, so another axis stands in: world
    // up, or world forward if z is itself nearly vertical.
    if (glm::length(x) < 1e-6f) x = glm::cross(std::abs(z.y) < 0.99f ? kUp : kForward, z);
    x = glm::normalize(x);
    Vec3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}

float Angle(Vec3 a, Vec3 b) {
    float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-9f || lb < 1e-9f) return 0;
    // Rounding can push the ratio just past 1, where acos would give NaN.
    float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float DeltaAngle(float a, float b) {
    // From 350 to 10 the raw difference is -340, which becomes 20, the short way round.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

}  // namespace zs
