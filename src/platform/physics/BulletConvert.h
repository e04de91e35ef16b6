#pragma once
// glm <-> Bullet conversions, for the physics module's sources only.

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Math.h"

namespace zs {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform ToBt(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }

}  // namespace zs
