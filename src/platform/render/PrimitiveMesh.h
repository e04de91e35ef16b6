#pragma once
// CPU geometry of the unit primitives (RenderList.h gives their sizes). Built once per
// kind and uploaded to vertex buffers by the GL backend.
//
// Winding: every triangle (a, b, c) satisfies cross(b - a, c - a) · outward normal > 0.
// Seen from outside through the left-handed projection that runs clockwise on screen, so
// the GL backend culls with glFrontFace(GL_CW).

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/RenderList.h"

namespace zs {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
    float boundingRadius = 0;  // about the local origin
};

class PrimitiveMesh {
public:
    static MeshData Build(MeshKind kind);
    /// Radius of the sphere about the origin that holds the unit primitive.
    static float BoundingRadius(MeshKind kind);
};

}  // namespace zs
