#pragma once
// Shaped meshes by name (content/meshes/), beside the unit primitives. Content names a mesh
// on a MeshRenderer ("mesh": "Human_Head"); the renderer carries its id and the GL pass
// uploads each mesh once. Process-wide and main-thread only, like the material table.
//
// Geometry follows PrimitiveMesh's rules: position and normal per vertex, 16-bit indices,
// every triangle wound so cross(b - a, c - a) points out of the surface. Sizes are metres
// in the part's own frame (its transform usually carries no scale).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/PrimitiveMesh.h"

namespace zs {

class MeshLibrary {
public:
    using Id = std::uint16_t;  // 0: no asset (a primitive)
    /// Hard bounds a mesh file is held to, so a bad file cannot take the memory.
    static constexpr std::size_t kMaxMeshes = 1024;
    static constexpr std::size_t kMaxVertices = 65535;  // 16-bit indices
    static constexpr std::size_t kMaxIndices = 3 * 65535;

    /// Registers `data` under `name` (replacing a mesh of that name, which keeps its id).
    /// Returns 0 when the library is full.
    static Id Add(const std::string& name, MeshData data);
    /// 0 when no mesh has that name.
    static Id Find(std::string_view name);
    /// Null for 0 or an id never given out.
    static const MeshData* Get(Id id);
    static const std::string& Name(Id id);
    static float BoundingRadius(Id id);
    /// Ids run from 1 to Count().
    static std::size_t Count();
    /// Rises with every Add: the GL pass uploads what came since it last looked.
    static std::uint32_t Revision();
    static void Clear();
};

}  // namespace zs
