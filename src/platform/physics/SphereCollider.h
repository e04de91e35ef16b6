#pragma once

#include "platform/physics/Collider.h"

namespace zs {

/// Sphere; the radius scales with the largest axis of the object's scale.
class SphereCollider : public Collider {
    ZS_COMPONENT(SphereCollider)
public:
    float radius() const { return radius_; }
    /// Radius in local space, m (default 0.5).
    void SetRadius(float radius);

    void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace zs
