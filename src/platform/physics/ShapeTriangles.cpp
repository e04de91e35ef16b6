/*
 * Appends primitive shapes as indexed triangles to vertex and index lists that the caller owns and
 * may already have filled. Each function notes the vertex count before adding its own points and
 * offsets its indices by it, so several shapes can share one pair of lists. Points are built in
 * local space and pass through the matrix with w = 1, so translation applies.
 */
#include "platform/physics/ShapeTriangles.h"

#include <cmath>

namespace zs::shapes {

void AppendBox(const Mat4& m, Vec3 h, std::vector<Vec3>& v, std::vector<int>& idx) {
    const int base = static_cast<int>(v.size());
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs of x, y and z: corner 5 (binary 101) is +x, -y, +z. The
        // face table relies on this numbering.
        Vec3 p{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        v.push_back(Vec3(m * Vec4(p, 1)));
    }
    // Counter-clockwise seen from outside (Recast takes +Y up, CCW winding as front).
    static const int kFaces[12][3] = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6},  // -Z +Z
                                      {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5},  // -X +X
                                      {0, 1, 5}, {0, 5, 4}, {2, 6, 7}, {2, 7, 3}}; // -Y +Y
    for (const auto& f : kFaces)
        for (int k : f) idx.push_back(base + k);
}

void AppendCapsule(const Mat4& m, int axis, float radius, float height, std::vector<Vec3>& v,
                   std::vector<int>& idx) {
    // A coarse lathe: rings from the bottom pole to the top pole. Enough to block and to
    // offer a walkable top to the navigation build.
    constexpr int kSides = 8, kCapRings = 2;
    // Half the length of the straight part: height 2 and radius 0.5 give 0.5. A height below twice
    // the radius clamps to 0, leaving a sphere.
    const float half = std::max(0.0f, height * 0.5f - radius);
    auto local = [&](float y, float r, float a) {
        Vec3 p{r * std::cos(a), y, r * std::sin(a)};
        if (axis == 0) p = {p.y, p.z, p.x};
        else if (axis == 2) p = {p.x, p.z, p.y};
        return Vec3(m * Vec4(p, 1));
    };
    std::vector<std::pair<float, float>> rings;  // (y, ring radius)
    for (int i = 1; i <= kCapRings; ++i) {
        // Angle from the pole, here 30 and 60 degrees; the pole and the equator are added
        // separately.
        float t = static_cast<float>(i) / (kCapRings + 1) * 1.5707964f;
        rings.push_back({-half - radius * std::cos(t), radius * std::sin(t)});
    }
    rings.push_back({-half, radius});
    rings.push_back({half, radius});
    // Counts down so the rings keep rising; the side strips join neighbours in this list.
    for (int i = kCapRings; i >= 1; --i) {
        float t = static_cast<float>(i) / (kCapRings + 1) * 1.5707964f;
        rings.push_back({half + radius * std::cos(t), radius * std::sin(t)});
    }
    const int bottom = static_cast<int>(v.size());
    v.push_back(local(-half - radius, 0, 0));
    const int first = static_cast<int>(v.size());
    for (auto [y, r] : rings)
        for (int s = 0; s < kSides; ++s) v.push_back(local(y, r, s * 6.2831853f / kSides));
    const int top = static_cast<int>(v.size());
    v.push_back(local(half + radius, 0, 0));
    const int n = static_cast<int>(rings.size());
    for (int s = 0; s < kSides; ++s) {
        // Wraps the last side back to the ring's first vertex.
        int s1 = (s + 1) % kSides;
        idx.insert(idx.end(), {bottom, first + s, first + s1});
        for (int r = 0; r + 1 < n; ++r) {
            int a = first + r * kSides, b = a + kSides;
            idx.insert(idx.end(), {a + s, b + s, b + s1, a + s, b + s1, a + s1});
        }
        int last = first + (n - 1) * kSides;
        idx.insert(idx.end(), {top, last + s1, last + s});
    }
}

}  // namespace zs::shapes
