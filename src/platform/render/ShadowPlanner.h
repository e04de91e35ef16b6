#pragma once
// Which lights get a shadow map this frame and from where they look: the nearest local
// lights marked to cast shadows (LightSelection orders them), up to the quality's number.
// A point light looks straight down (the maps' lamps hang from ceilings: what is below
// them is what they light), 140° wide; a spot light along its cone. Each view has its tile
// of one square depth atlas of 2 × 2 tiles.

#include <array>
#include <vector>

#include "platform/render/LightSelection.h"
#include "platform/render/RenderQuality.h"

namespace zs {

struct ShadowView {
    int light = -1;        // index in LightSet::local
    Mat4 viewProjection;   // the light's clip space
    Mat4 toAtlas;          // world to atlas uv (xy) and depth (z), 0..1
    Vec4 rect;             // its tile in atlas uv: x0, y0, x1, y1
};

struct ShadowFrame {
    static constexpr int kMaxViews = 4;
    static constexpr int kTiles = 2;  // across the atlas
    std::vector<ShadowView> views;
    std::array<int, LightSelection::kMaxLocalLights> slotOfLight{};  // -1: unshadowed
};

class ShadowPlanner {
public:
    static constexpr float kPointFieldOfView = 140;
    static void Plan(const LightSet& lights, const QualitySettings& quality, ShadowFrame& out);
};

}  // namespace zs
