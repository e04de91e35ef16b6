#pragma once
// CPU side of the 3D pass: culls the frame's mesh instances against the view and packs
// the visible ones into per-instance data, one draw batch per (material kind, mesh; each library mesh
// a mesh of its own). Opaque batches come first (lit, then unlit), each front to back so the depth test spares
// the fragments behind; transparent instances follow, back to front, in runs of the same
// mesh. The normal matrix is worked out here once per instance rather than per vertex.

#include <cstdint>
#include <vector>

#include "platform/render/RenderList.h"

namespace zs {

/// Per-instance vertex data, as the mesh shader reads it.
struct InstanceData {
    Vec4 model[4];   // columns
    Vec4 normal[3];  // inverse transpose of the model's 3 × 3, columns (w: surface, 0, 0)
    Vec4 colour;     // linear alpha, sRGB colour
    Vec4 emission;   // rgb; w 1 when unlit
};

struct DrawBatch {
    MeshKind mesh;
    MaterialKind material;
    std::uint32_t first;  // into instances()
    std::uint32_t count;
    std::uint16_t asset = 0;  // a MeshLibrary id drawn instead of `mesh` when not 0
};

class RenderBatcher {
public:
    /// `castersOnly`: the lit opaque instances that cast shadows (a shadow map's view).
    void Build(const std::vector<MeshInstance>& meshes, const Mat4& viewProjection,
               Vec3 cameraPosition, bool castersOnly = false);
    const std::vector<InstanceData>& instances() const { return instances_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }
    std::size_t culled() const { return culled_; }

private:
    std::vector<InstanceData> instances_;
    std::vector<DrawBatch> batches_;
    std::vector<std::uint32_t> visible_;
    std::vector<std::uint32_t> transparent_;
    std::vector<float> depth_;
    std::vector<std::uint32_t> counts_, offsets_;  // per (material, mesh slot); kept for their room
    std::size_t culled_ = 0;
};

}  // namespace zs
