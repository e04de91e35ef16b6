/*
 * Stores a checked triangle mesh and turns it into a Bullet BVH shape on request. The reflected
 * setters also go through SetMesh, so the stored indices always fit the stored vertices. Each
 * shape owns a scaled copy of the arrays, so a new mesh reaches the simulation only when the world
 * builds another shape after ShapeChanged.
 */
#include "platform/physics/MeshCollider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Log.h"

#include "platform/physics/ColliderReflect.h"

namespace zs {

ZS_REFLECT(MeshCollider) {
    ReflectCommon(t);
    // Each setter checks its half against the other half already stored. On an empty collider
    // vertices must be set first: triangles would fail the range check.
    t.property("vertices", &MeshCollider::VerticesValue, &MeshCollider::SetVertices);
    t.property("triangles", &MeshCollider::TrianglesValue, &MeshCollider::SetTriangles);
}

namespace {

// The triangle arrays must outlive the BVH shape that reads them: they are a base of the
// shape class, so they are built first and freed last.
struct MeshData {
    std::vector<btVector3> points;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
    MeshData(const std::vector<Vec3>& v, const std::vector<int>& idx, Vec3 s) : indices(idx) {
        points.reserve(v.size());
        // Scale is baked into the points because a Bullet pose carries only rotation and
        // translation.
        for (Vec3 p : v) points.emplace_back(p.x * s.x, p.y * s.y, p.z * s.z);
        btIndexedMesh m;
        m.m_numTriangles = static_cast<int>(indices.size() / 3);
        m.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        m.m_triangleIndexStride = 3 * sizeof(int);
        m.m_numVertices = static_cast<int>(points.size());
        m.m_vertexBase = reinterpret_cast<const unsigned char*>(points.data());
        // btVector3 holds four scalars, so the stride must be its full size, not three floats.
        m.m_vertexStride = sizeof(btVector3);
        array.addIndexedMesh(m, PHY_INTEGER);
    }
};

struct OwnedMeshShape : private MeshData, public btBvhTriangleMeshShape {
    OwnedMeshShape(const std::vector<Vec3>& v, const std::vector<int>& idx, Vec3 s)
        : MeshData(v, idx, s), btBvhTriangleMeshShape(&array, true) {}
};

}  // namespace

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
    const int n = static_cast<int>(vertices.size());
    std::string bad;
    if (triangles.size() % 3 != 0)
        bad = "index count " + std::to_string(triangles.size()) + " is not a multiple of 3";
    // Stops at the first bad index: with 4 vertices, a leading index of 4 reports "index 0 is 4,
    // outside 0..3".
    for (std::size_t i = 0; bad.empty() && i < triangles.size(); ++i)
        if (triangles[i] < 0 || triangles[i] >= n)
            bad = "index " + std::to_string(i) + " is " + std::to_string(triangles[i]) +
                  ", outside 0.." + std::to_string(n - 1);
    if (!bad.empty()) {
        Log::Errorf("MeshCollider on '{}': {}; the mesh is left empty", gameObject().path(), bad);
        vertices.clear();
        triangles.clear();
    }
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(Vec3 scale) const {
    if (triangles_.empty()) return std::make_unique<btEmptyShape>();
    return std::make_unique<OwnedMeshShape>(vertices_, triangles_, scale);
}

void MeshCollider::AppendTriangles(std::vector<Vec3>& v, std::vector<int>& idx) const {
    // Taken before appending, so indices land after the caller's existing vertices: with 10
    // already there, index 2 becomes 12.
    const int base = static_cast<int>(v.size());
    const Mat4& m = transform().localToWorld();
    for (Vec3 p : vertices_) v.push_back(Vec3(m * Vec4(p + center(), 1)));
    for (int i : triangles_) idx.push_back(base + i);
}

}  // namespace zs
