/*
 * Builds a sphere both as a Bullet shape and as triangles, taking the radius times the largest
 * scale axis in each so that the two agree.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/physics/ColliderReflect.h"
#include "platform/physics/ShapeTriangles.h"

namespace zs {

ZS_REFLECT(SphereCollider) {
    ReflectCommon(t);
    t.property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

void SphereCollider::SetRadius(float r) {
    radius_ = std::max(0.0f, r);
    ShapeChanged();
}

namespace {
// Absolute values keep a mirrored scale from shrinking the radius: (-2, 1, 1) gives 2.
float MaxAxis(Vec3 s) { return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)}); }
}  // namespace

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vec3 scale) const {
    // The floor keeps the shape's radius above zero when the radius or the scale is 0.
    return std::make_unique<btSphereShape>(std::max(1e-3f, radius_ * MaxAxis(scale)));
}

void SphereCollider::AppendTriangles(std::vector<Vec3>& v, std::vector<int>& idx) const {
    // A capsule with no cylinder is a sphere; drop the object's scale for the true radius.
    Vec3 p = worldCenter();
    Mat4 m = glm::translate(Mat4(1), p) * glm::mat4_cast(transform().rotation());
    float r = radius_ * MaxAxis(transform().lossyScale());
    shapes::AppendCapsule(m, 1, r, 2 * r, v, idx);
}

}  // namespace zs
