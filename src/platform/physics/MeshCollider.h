#pragma once

#include "platform/physics/Collider.h"

namespace zs {

/// Triangle mesh for static map geometry (or kinematic bodies). On a dynamic body it does
/// not collide with other meshes or static geometry: give dynamic bodies primitive colliders.
class MeshCollider : public Collider {
    ZS_COMPONENT(MeshCollider)
public:
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    /// Local-space vertices and three indices per triangle. Bad indices are reported and the
    /// mesh is left empty.
    void SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles);

    void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale) const override;

private:
    std::vector<Vec3> VerticesValue() const { return vertices_; }
    std::vector<int> TrianglesValue() const { return triangles_; }
    void SetVertices(std::vector<Vec3> v) { SetMesh(std::move(v), triangles_); }
    void SetTriangles(std::vector<int> t) { SetMesh(vertices_, std::move(t)); }
    std::vector<Vec3> vertices_;
    std::vector<int> triangles_;
};

}  // namespace zs
