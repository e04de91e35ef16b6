#pragma once
// Exact ray tests against the simple convex shapes (internal). Bullet casts a ray at a
// convex shape by iteration, which costs as much as the rest of a query; boxes and spheres
// have closed forms. Like Bullet, a ray that starts inside a shape does not hit it.

#include <btBulletCollisionCommon.h>

namespace zs {

struct RayShapeHit {
    btScalar fraction = 1;  // along from → to
    btVector3 normal{0, 1, 0};  // world, unit
};

/// Shapes RayAgainstSimpleShape answers.
bool IsSimpleShape(const btCollisionShape& shape);

/// The radius of a sphere about a simple shape's centre that holds all of it, margin included.
btScalar SimpleShapeRadius(const btCollisionShape& shape);

/// Box or sphere shapes: true when the answer is known (hit or miss) and set in `hit` on a
/// hit; false for any other shape (ask Bullet).
bool RayAgainstSimpleShape(const btVector3& from, const btVector3& to, const btCollisionShape& shape,
                           const btTransform& pose, bool& hits, RayShapeHit& hit);

}  // namespace zs
