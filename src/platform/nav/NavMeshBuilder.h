#pragma once
// Recast build of a tiled Detour navigation mesh from a world-space triangle soup.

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

/// Builds the mesh; triangles are three indices into `vertices` each.
NavMeshBuildResult BuildNavMesh(const std::vector<Vec3>& vertices, const std::vector<int>& triangles,
                                const NavBuildSettings& settings);

}  // namespace zs
