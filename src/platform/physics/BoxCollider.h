#pragma once

#include "platform/physics/Collider.h"

namespace zs {

/// Axis-aligned box in the object's local space.
class BoxCollider : public Collider {
    ZS_COMPONENT(BoxCollider)
public:
    Vec3 size() const { return size_; }
    /// Full edge lengths in local space, m (default 1, 1, 1).
    void SetSize(Vec3 size);

    void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale) const override;

private:
    Vec3 size_{1, 1, 1};
};

}  // namespace zs
