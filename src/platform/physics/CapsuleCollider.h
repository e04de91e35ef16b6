#pragma once

#include "platform/physics/Collider.h"

namespace zs {

/// Capsule along a local axis; `height` includes both caps.
class CapsuleCollider : public Collider {
    ZS_COMPONENT(CapsuleCollider)
public:
    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    /// Radius, m (default 0.5).
    void SetRadius(float radius);
    /// Full height with caps, m (default 2); never less than twice the radius.
    void SetHeight(float height);
    /// Axis of the capsule: 0 X, 1 Y (default), 2 Z.
    void SetDirection(int axis);

    void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale) const override;

    /// Radius and full height after the object's scale, m.
    static std::pair<float, float> Scaled(float radius, float height, int axis, Vec3 scale);
    static std::unique_ptr<btCollisionShape> MakeShape(float radius, float height, int axis);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace zs
