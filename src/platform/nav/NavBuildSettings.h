#pragma once
// Parameters of a navigation mesh build, in metres and degrees. Content overrides them on
// the scene's NavMeshSurface; DefaultNavBuildSettings() gives values that suit humanoid
// agents on building-scale maps.

namespace zs {

struct NavBuildSettings {
    float cellSize = 0.2f;           ///< horizontal voxel size, m (0.1..0.5; smaller = finer, slower)
    float cellHeight = 0.1f;         ///< vertical voxel size, m (about cellSize / 2)
    float agentHeight = 1.8f;        ///< clearance an agent needs, m
    float agentRadius = 0.4f;        ///< walls are kept this far from the mesh edge, m
    float agentMaxClimb = 0.4f;      ///< tallest step walked up, m
    float agentMaxSlope = 45.0f;     ///< steepest walkable slope, degrees (0..90)
    float regionMinSize = 8;         ///< islands smaller than this² cells are dropped
    float regionMergeSize = 20;      ///< regions smaller than this² cells merge with neighbours
    float edgeMaxLength = 12;        ///< longest polygon edge along walls, m
    float edgeMaxError = 1.3f;       ///< contour simplification, cells (1.1..1.5)
    int vertsPerPoly = 6;            ///< 3..6
    float detailSampleDistance = 6;  ///< height detail sampling, cells (0 = none)
    float detailSampleMaxError = 1;  ///< cells
    int tileSize = 64;               ///< tile edge, cells; larger maps get several tiles
    int maxAgents = 256;             ///< crowd capacity
};

inline NavBuildSettings DefaultNavBuildSettings() { return {}; }

}  // namespace zs
