/*
 * Builds the vertices, normals and indices of the unit primitives from a few shared pieces. Each
 * shape describes its surface as a grid function, which AddSheet samples and stitches into quads;
 * the cylinder adds its two caps as fans. Triangles go in through AddTriangle, which settles their
 * winding from the vertex normals, so a shape may list its corners in either order but must supply
 * outward normals.
 */
#include "platform/render/PrimitiveMesh.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace zs {
namespace {

constexpr int kSegments = 20;  // around Y
constexpr int kRings = 12;     // pole to pole (sphere, capsule)
constexpr float kPi = std::numbers::pi_v<float>;

// Adds the triangle, turned so that it faces along the vertices' normals; slivers at the
// poles (no area) are left out.
void AddTriangle(MeshData& m, std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    const auto& va = m.vertices[a];
    const auto& vb = m.vertices[b];
    const auto& vc = m.vertices[c];
    const Vec3 n = glm::cross(vb.position - va.position, vc.position - va.position);
    // The squared length of the cross product is four times the squared area, so this drops
    // triangles whose corners coincide, such as those where a whole ring meets at a pole.
    if (glm::dot(n, n) < 1e-12f) return;
    if (glm::dot(n, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// A (rows + 1) × (cols + 1) sheet of vertices from at(i, j), stitched into quads.
void AddSheet(MeshData& m, int rows, int cols,
              const std::function<MeshVertex(int, int)>& at) {
    // Taken before the vertices are added, so that several sheets can share one mesh. Indices are
    // 16-bit; the largest sheet here, the capsule, has 14 × 21 = 294 vertices.
    const auto base = static_cast<std::uint16_t>(m.vertices.size());
    for (int i = 0; i <= rows; ++i)
        for (int j = 0; j <= cols; ++j) m.vertices.push_back(at(i, j));
    auto idx = [&](int i, int j) {
        return static_cast<std::uint16_t>(base + i * (cols + 1) + j);
    };
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            AddTriangle(m, idx(i, j), idx(i + 1, j), idx(i + 1, j + 1));
            AddTriangle(m, idx(i, j), idx(i + 1, j + 1), idx(i, j + 1));
        }
}

Vec3 Around(float theta, float phi) {  // theta from +Y down, phi about Y
    return {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
}

void Box(MeshData& m) {
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // Any axis across the normal will do: X for the top and bottom faces, Y for the sides. The
        // cross product gives the other edge, and each face gets its own four vertices so that its
        // normals stay flat.
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        const Vec3 v = glm::cross(n, u);
        AddSheet(m, 1, 1, [&](int i, int j) {
            const Vec3 p = 0.5f * n + (i - 0.5f) * u + (j - 0.5f) * v;
            return MeshVertex{p, n};
        });
    }
}

// Capsule with a zero-length middle is the sphere.
void Capsule(MeshData& m, float radius, float halfMiddle) {
    const int half = kRings / 2;
    AddSheet(m, kRings + 1, kSegments, [&](int i, int j) {
        const int ring = i <= half ? i : i - 1;  // the equator ring twice: the straight band
        const float theta = kPi * static_cast<float>(ring) / kRings;
        const float phi = 2 * kPi * static_cast<float>(j) / kSegments;
        const Vec3 n = Around(theta, phi);
        const float offset = i <= half ? halfMiddle : -halfMiddle;
        return MeshVertex{radius * n + Vec3(0, offset, 0), n};
    });
}

void Cylinder(MeshData& m) {
    AddSheet(m, 1, kSegments, [](int i, int j) {
        const float phi = 2 * kPi * static_cast<float>(j) / kSegments;
        const Vec3 n{std::cos(phi), 0, std::sin(phi)};
        return MeshVertex{0.5f * n + Vec3(0, i == 0 ? 1.0f : -1.0f, 0), n};
    });
    for (float y : {1.0f, -1.0f}) {
        const Vec3 n{0, y, 0};
        const auto centre = static_cast<std::uint16_t>(m.vertices.size());
        m.vertices.push_back({Vec3(0, y, 0), n});
        // The caps have their own rim vertices because their normals differ from the side's. The
        // rim's last vertex repeats its first, so the final triangle, ending at centre + 21,
        // closes the circle without wrapping the index.
        for (int j = 0; j <= kSegments; ++j) {
            const float phi = 2 * kPi * static_cast<float>(j) / kSegments;
            m.vertices.push_back({Vec3(0.5f * std::cos(phi), y, 0.5f * std::sin(phi)), n});
        }
        for (int j = 0; j < kSegments; ++j)
            AddTriangle(m, centre, static_cast<std::uint16_t>(centre + 1 + j),
                        static_cast<std::uint16_t>(centre + 2 + j));
    }
}

// u and v must be unit vectors along the sheet and n its normal; the sheet is one-sided, facing n.
void Flat(MeshData& m, Vec3 u, Vec3 v, Vec3 n, float size) {
    AddSheet(m, 1, 1, [&](int i, int j) {
        return MeshVertex{size * ((i - 0.5f) * u + (j - 0.5f) * v), n};
    });
}

}  // namespace

MeshData PrimitiveMesh::Build(MeshKind kind) {
    MeshData m;
    switch (kind) {
        case MeshKind::Box: Box(m); break;
        case MeshKind::Sphere: Capsule(m, 0.5f, 0); break;
        case MeshKind::Capsule: Capsule(m, 0.5f, 0.5f); break;
        case MeshKind::Cylinder: Cylinder(m); break;
        case MeshKind::Plane: Flat(m, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 10); break;
        case MeshKind::Quad: Flat(m, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 1); break;
        case MeshKind::Count: break;
    }
    m.boundingRadius = BoundingRadius(kind);
    return m;
}

// Distances from the centre to the farthest corner, rounded up so the sphere never cuts into the
// shape. The cylinder's rim is at sqrt(1² + 0.5²) = 1.11803, hence 1.1181; the plane's corner is
// at sqrt(5² + 5²) = 7.07107, hence 7.0711.
float PrimitiveMesh::BoundingRadius(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box: return 0.8661f;
        case MeshKind::Sphere: return 0.5f;
        case MeshKind::Capsule: return 1.0f;
        case MeshKind::Cylinder: return 1.1181f;
        case MeshKind::Plane: return 7.0711f;
        case MeshKind::Quad: return 0.7072f;
        case MeshKind::Count: break;
    }
    return 0;
}

}  // namespace zs
