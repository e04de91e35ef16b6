#pragma once
// Exact sweeps of a sphere or capsule against the simple convex shapes (internal). Bullet
// finds a sweep's first contact by conservative advancement over GJK, which costs most of a
// character controller's move; a sphere or capsule moved without turning has a closed form
// against a box, a sphere or a capsule.
//
// The surface that is exact is the one Bullet collides: a box is its inner box (the half
// extents less the margin) rounded by the margin, so its faces are where they are but its
// edges and corners are rounded by the margin (4 cm by default); a sphere or capsule is its
// centre or axis segment rounded by its radius. So the hits agree with what Bullet found,
// less its conservative advancement's stop of up to 1 mm short.

#include <btBulletCollisionCommon.h>

namespace zs {

struct SweepShapeHit {
    btScalar fraction = 1;          // along from → to
    btVector3 point{0, 0, 0};       // world, on the target's surface
    btVector3 normal{0, 1, 0};      // world, unit, from the target toward the moving shape
};

/// `moving` (a sphere or a capsule at `from`, translated to `to`) against `target` (a box,
/// sphere or capsule at `pose`): true when the answer is known, with `hits` and, on a hit,
/// the first contact in `hit`; false for other shapes and for a start with the moving shape's
/// core inside the target's (ask Bullet). As in Bullet, a move that starts touching or
/// overlapping the target hits it at fraction 0 with the normal that pushes out, unless the
/// move leaves along that normal.
bool SweepAgainstSimpleShape(const btConvexShape& moving, const btTransform& from, const btVector3& to,
                             const btCollisionShape& target, const btTransform& pose, bool& hits,
                             SweepShapeHit& hit);

}  // namespace zs
