#include "platform/render/Frustum.h"

namespace zs {

Frustum::Frustum(const Mat4& m) {
    // Rows of the matrix (glm is column-major): clip-space tests -w <= x, y, z <= w.
    auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vec4& p : planes_) p /= glm::length(Vec3(p));
}

bool Frustum::Intersects(Vec3 c, float radius) const {
    for (const Vec4& p : planes_)
        if (glm::dot(Vec3(p), c) + p.w < -radius) return false;
    return true;
}

}  // namespace zs
