/*
 * Tests a sphere against a box, sphere or capsule by distance alone. The centre is taken into the
 * shape's own frame, the nearest point of the shape's core is found there, and the squared
 * distance is compared with the squared sum of the radii, which needs no square root.
 */
#include "platform/physics/SphereShapes.h"

namespace zs {

// Keep this list in step with the switch below.
bool SphereAnswers(const btCollisionShape& shape) {
    const int type = shape.getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

bool SphereAgainstSimpleShape(const btVector3& centre, btScalar radius, const btCollisionShape& shape,
                              const btTransform& pose, bool& touches) {
    // The inverse uses the transposed basis, so `pose` must be rigid, without scale.
    const btVector3 local = pose.invXform(centre);
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            const btVector3 half = box.getHalfExtentsWithoutMargin();
            btVector3 nearest = local;
            nearest.setMax(-half);
            nearest.setMin(half);
            // With inner half extent 0.46, margin 0.04 and radius 0.5, a centre at x = 1 is 0.54
            // from the core and reach is 0.5401: touching.
            const btScalar reach = radius + box.getMargin() + kSphereTouch;
            touches = (local - nearest).length2() <= reach * reach;
            return true;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar reach = radius + static_cast<const btSphereShape&>(shape).getRadius() + kSphereTouch;
            touches = local.length2() <= reach * reach;
            return true;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const int up = capsule.getUpAxis();
            const btScalar h = capsule.getHalfHeight();
            btVector3 nearest(0, 0, 0);
            nearest[up] = btClamped(local[up], -h, h);
            const btScalar reach = radius + capsule.getRadius() + kSphereTouch;
            touches = (local - nearest).length2() <= reach * reach;
            return true;
        }
        default: return false;
    }
}

}  // namespace zs
