/*
 * Keeps a radius, a full height and an axis, and derives both the Bullet capsule and the triangle
 * mesh from them through Scaled, so the two agree on size under any object scale. Setters clamp or
 * reject bad values before they announce a shape change.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Log.h"
#include <glm/gtc/matrix_transform.hpp>

#include "platform/physics/ColliderReflect.h"
#include "platform/physics/ShapeTriangles.h"

namespace zs {

ZS_REFLECT(CapsuleCollider) {
    ReflectCommon(t);
    t.property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius);
    t.property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight);
    t.property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

void CapsuleCollider::SetRadius(float r) {
    radius_ = std::max(0.0f, r);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = std::max(0.0f, h);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // The axis later indexes the scale vector in Scaled, so a value outside 0 to 2 must not be
    // stored.
    if (axis < 0 || axis > 2) {
        Log::Errorf("CapsuleCollider on '{}': direction {} is not 0, 1 or 2; kept {}",
                    gameObject().path(), axis, direction_);
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

std::pair<float, float> CapsuleCollider::Scaled(float radius, float height, int axis, Vec3 s) {
    s = glm::abs(s);
    float along = s[axis];
    // The larger cross-axis scale wins because a capsule stays round. Radius 0.5, height 2, axis 1
    // at scale (3, 1, 1) gives radius 1.5, and the height rises from 2 to 3, a sphere.
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float r = std::max(1e-3f, radius * across);
    return {r, std::max(2 * r, height * along)};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(float r, float h, int axis) {
    // Bullet's capsule height excludes the caps: radius 0.5 and full height 2 leave a cylinder of
    // 1.
    float cylinder = std::max(0.0f, h - 2 * r);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vec3 scale) const {
    auto [r, h] = Scaled(radius_, height_, direction_, scale);
    return MakeShape(r, h, direction_);
}

void CapsuleCollider::AppendTriangles(std::vector<Vec3>& v, std::vector<int>& idx) const {
    auto [r, h] = Scaled(radius_, height_, direction_, transform().lossyScale());
    // Translation and rotation only, since r and h already carry the scale.
    Mat4 m = glm::translate(Mat4(1), worldCenter()) * glm::mat4_cast(transform().rotation());
    shapes::AppendCapsule(m, direction_, r, h, v, idx);
}

}  // namespace zs
