#pragma once
// The broadphase part of a ray query (internal). Bullet's own walk tests every tree node the
// whole ray passes, however near the first hit lies, and pays a virtual call per leaf; this
// one visits the same leaves in the same order but skips a node that begins beyond the
// nearest hit found so far, so a short or soon-blocked ray touches a few nodes only. The
// answer is Bullet's: the nearest hit, and among equally near ones the one Bullet finds.

#include <btBulletCollisionCommon.h>

namespace zs {

/// Casts from → to through `broadphase`'s objects into `result`, as
/// btCollisionWorld::rayTest does: each leaf goes to result.needsCollision, and those it
/// accepts to btCollisionWorld::rayTestSingle.
void WalkRay(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& result);

}  // namespace zs
