#pragma once
// Recast build of a tiled Detour navigation mesh from a world-space triangle soup; the built
// meshes of the last few inputs are kept and copied when the same input comes again.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/nav/NavBuildSettings.h"

class dtNavMesh;

namespace zs {

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct NavMeshBuildResult {
    NavMeshPtr mesh;      ///< null when the build failed or found nothing walkable
    std::string error;    ///< why, when mesh is null
    int tiles = 0;        ///< tiles holding polygons
    int polygons = 0;
};

/// Builds the mesh; triangles are three indices into `vertices` each. Input already built in
/// this process (the same vertices, triangles and settings but the crowd's capacity) gets a
/// copy of that mesh instead of a new Recast build.
NavMeshBuildResult BuildNavMesh(const std::vector<Vec3>& vertices, const std::vector<int>& triangles,
                                const NavBuildSettings& settings);

/// Recast builds run so far in this process, failed ones included (a copy is not a build).
int NavMeshBuildCount();
/// Forgets the meshes kept for reuse.
void ClearNavMeshCache();

}  // namespace zs
