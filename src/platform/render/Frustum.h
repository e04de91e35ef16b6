#pragma once
// The six planes of a view-projection matrix, for culling bounding spheres.

#include <array>

#include "platform/engine/Math.h"

namespace zs {

class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);
    /// False only when the sphere lies wholly outside one plane.
    bool Intersects(Vec3 centre, float radius) const;

private:
    std::array<Vec4, 6> planes_;  // xyz inward normal, w distance; normalised
};

}  // namespace zs
