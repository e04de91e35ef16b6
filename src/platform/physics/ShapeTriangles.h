#pragma once
// Triangle soups of the primitive shapes, in world space, for the navigation build.

#include <vector>

#include "platform/engine/Math.h"

namespace zs::shapes {

/// Box of half extents `half` under the world matrix `m` (rotation, translation, scale).
void AppendBox(const Mat4& m, Vec3 half, std::vector<Vec3>& v, std::vector<int>& idx);
/// Capsule along local `axis` (0 X, 1 Y, 2 Z): radius and full height (caps included), m.
void AppendCapsule(const Mat4& m, int axis, float radius, float height, std::vector<Vec3>& v,
                   std::vector<int>& idx);

}  // namespace zs::shapes
