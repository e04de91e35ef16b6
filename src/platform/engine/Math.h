#pragma once
// Vector types and the conventions of the world: +X right, +Y up, +Z forward; angles in
// degrees; Euler angles apply Z, then X, then Y (yaw last), normalised to [0, 360).

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zs {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};

Quat QuatIdentity();
Quat EulerToQuat(Vec3 degrees);
Vec3 QuatToEuler(Quat q);
Quat AngleAxis(float degrees, Vec3 axis);
/// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
float Angle(Vec3 a, Vec3 b);
float MoveTowards(float current, float target, float maxDelta);
float Clamp01(float v);
float LerpAngle(float a, float b, float t);
/// Smallest signed difference b - a in degrees, in (-180, 180].
float DeltaAngle(float a, float b);

}  // namespace zs
