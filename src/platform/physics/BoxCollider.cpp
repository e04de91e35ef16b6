/*
 * Turns one stored edge-length vector into a Bullet box for collision and into triangles for
 * geometry consumers; only the triangles apply the collider's centre here.
 */
#include "platform/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/ColliderReflect.h"
#include "platform/physics/ShapeTriangles.h"

namespace zs {

ZS_REFLECT(BoxCollider) {
    ReflectCommon(t);
    t.property("size", &BoxCollider::size, &BoxCollider::SetSize);
}

void BoxCollider::SetSize(Vec3 size) {
    size_ = glm::abs(size);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vec3 scale) const {
    // Bullet takes half extents, floored at 1 mm so a flat box keeps thickness: size (2, 0, 1) at
    // scale (1, 1, -3) gives (1, 0.001, 1.5).
    return std::make_unique<btBoxShape>(ToBt(glm::max(size_ * glm::abs(scale) * 0.5f, Vec3(1e-3f))));
}

void BoxCollider::AppendTriangles(std::vector<Vec3>& v, std::vector<int>& idx) const {
    Mat4 m = glm::translate(transform().localToWorld(), center());
    shapes::AppendBox(m, size_ * 0.5f, v, idx);
}

}  // namespace zs
