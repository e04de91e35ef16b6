#pragma once
// Exact sphere overlap tests against the simple convex shapes (internal). Bullet's own test
// builds a contact algorithm per shape and runs GJK on it; boxes, spheres and capsules have
// closed forms. A shape counts as its core grown by its margin, as Bullet sees it.

#include <btBulletCollisionCommon.h>

namespace zs {

/// How far past touching still counts (Bullet's algorithms report near misses; the world's
/// sphere overlap takes points up to this distance).
constexpr btScalar kSphereTouch = btScalar(1e-4);

/// Shapes SphereAgainstSimpleShape answers.
bool SphereAnswers(const btCollisionShape& shape);

/// Box, sphere or capsule: true when the answer is known and set in `touches`; false for
/// any other shape (ask Bullet).
bool SphereAgainstSimpleShape(const btVector3& centre, btScalar radius, const btCollisionShape& shape,
                              const btTransform& pose, bool& touches);

}  // namespace zs
