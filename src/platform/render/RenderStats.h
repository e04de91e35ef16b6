#pragma once
// What the last frame cost and drew; shown by the showcase and read by the benchmark.

#include <cstddef>

namespace zs {

struct RenderStats {
    int drawCalls = 0;        // all passes
    int meshDrawCalls = 0;
    std::size_t meshInstances = 0;  // drawn, after culling
    std::size_t culled = 0;
    std::size_t lights = 0;         // local lights shaded with
    std::size_t billboards = 0;
    std::size_t uiQuads = 0;
    std::size_t decals = 0;         // decals and blob shadows
    std::size_t shadowMaps = 0;     // lights drawn into the shadow atlas
    double collectMs = 0;   // sources filling the list (the scene walk)
    double submitMs = 0;    // batching and GL calls, until the swap
    double frameMs = 0;     // whole OnRender, swap and GPU wait included
};

}  // namespace zs
