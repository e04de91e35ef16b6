/*
 * Solves ray against box and ray against sphere directly, with the hit given as a fraction of the
 * segment and a world normal. RayAgainstSimpleShape picks the solver by shape type and leaves
 * other types to the caller.
 */
#include "platform/physics/RayShapes.h"

#include <cmath>
#include <limits>

namespace zs {
namespace {

// Slab test in the box's own space: the ray is inside the box between its latest entry and
// earliest exit over the three axes. From x -5 to 5 against half extent 1, x gives 0.4 and 0.6, so
// the hit is at 0.4 with normal -X.
bool RayBox(const btVector3& from, const btVector3& to, const btBoxShape& box, const btTransform& pose,
            RayShapeHit& hit) {
    const btTransform inv = pose.inverse();
    const btVector3 o = inv(from);
    // Only rotated, not normalized, so the slab times are fractions of the segment.
    const btVector3 d = inv.getBasis() * (to - from);
    const btVector3 h = box.getHalfExtentsWithMargin();
    btScalar enter = -std::numeric_limits<btScalar>::infinity();
    btScalar leave = std::numeric_limits<btScalar>::infinity();
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab would divide by about zero; it misses if it starts outside
        // the slab, otherwise the axis sets no limit.
        if (std::abs(d[i]) < btScalar(1e-12)) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        btScalar t0 = (-h[i] - o[i]) / d[i], t1 = (h[i] - o[i]) / d[i];
        btScalar s = -1;  // entering through the -h face
        if (t0 > t1) std::swap(t0, t1), s = 1;
        if (t0 > enter) enter = t0, axis = i, side = s;
        leave = std::min(leave, t1);
    }
    // A start inside the box makes enter negative and counts as a miss; axis stays -1 for a ray of
    // no length.
    if (axis < 0 || enter < 0 || enter > leave || enter > 1) return false;
    btVector3 n(0, 0, 0);
    n[axis] = side;
    hit.fraction = enter;
    hit.normal = pose.getBasis() * n;
    return true;
}

bool RaySphere(const btVector3& from, const btVector3& to, btScalar radius, const btTransform& pose,
               RayShapeHit& hit) {
    const btVector3 d = to - from, m = from - pose.getOrigin();
    // Terms of a·t² + 2b·t + c = 0. From x -5 to 5 against radius 1 at the origin: a 100, b -50, c
    // 24, disc 100, so t = (50 - 10) / 100 = 0.4.
    const btScalar a = d.dot(d), b = m.dot(d), c = m.dot(m) - radius * radius;
    if (c <= 0 || a <= 0) return false;  // starts inside, or no ray
    const btScalar disc = b * b - a * c;
    if (disc < 0) return false;
    const btScalar t = (-b - std::sqrt(disc)) / a;
    if (t < 0 || t > 1) return false;
    hit.fraction = t;
    hit.normal = (m + d * t) / radius;
    return true;
}

}  // namespace

bool IsSimpleShape(const btCollisionShape& shape) {
    const int type = shape.getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE;
}

// Call only for shapes IsSimpleShape accepts, since anything but a box is cast to a sphere. Half
// extents (1, 2, 2) give 3.
btScalar SimpleShapeRadius(const btCollisionShape& shape) {
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE)
        return static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin().length();
    return static_cast<const btSphereShape&>(shape).getRadius();
}

bool RayAgainstSimpleShape(const btVector3& from, const btVector3& to, const btCollisionShape& shape,
                           const btTransform& pose, bool& hits, RayShapeHit& hit) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            hits = RayBox(from, to, static_cast<const btBoxShape&>(shape), pose, hit);
            return true;
        case SPHERE_SHAPE_PROXYTYPE:
            hits = RaySphere(from, to, static_cast<const btSphereShape&>(shape).getRadius(), pose, hit);
            return true;
        default:
            return false;
    }
}

}  // namespace zs
