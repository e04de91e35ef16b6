/*
 * Gives the first lights in the set that can cast shadows a view and an atlas tile each, and
 * records the pairing both ways: the view holds the light's index, slotOfLight the view's.
 */
#include "platform/render/ShadowPlanner.h"

#include <algorithm>

#include "platform/render/CameraMatrices.h"

namespace zs {

void ShadowPlanner::Plan(const LightSet& lights, const QualitySettings& quality, ShadowFrame& out) {
    out.views.clear();
    out.slotOfLight.fill(-1);
    if (!quality.shadowMaps) return;
    const int most = std::min(quality.maxShadowedLights, ShadowFrame::kMaxViews);
    for (std::size_t i = 0; i < lights.local.size() && static_cast<int>(out.views.size()) < most; ++i) {
        const LightData& l = *lights.local[i];
        // Skipping ranges up to 0.1 keeps the far plane beyond the near plane at 0.05.
        if (!l.shadows || l.range <= 0.1f) continue;
        Vec3 dir = l.kind == LightKind::Spot && glm::length(l.direction) > 0 ? glm::normalize(l.direction) : Vec3(0, -1, 0);
        // The 4 degrees are a margin round the cone: a 75 degree spot gets a 79 degree view.
        const float fov = l.kind == LightKind::Spot ? std::clamp(l.spotAngle + 4, 10.0f, 150.0f) : kPointFieldOfView;
        // LookRotation needs an up that is not parallel to dir, and point lights look straight
        // down.
        const Vec3 up = std::abs(dir.y) > 0.99f ? kForward : kUp;
        const Mat4 pose = glm::translate(Mat4(1.0f), l.position) * glm::mat4_cast(LookRotation(dir, up));
        ShadowView v;
        v.light = static_cast<int>(i);
        v.viewProjection = CameraMatrices::Projection(fov, 1, 0.05f, l.range) * CameraMatrices::View(pose);
        const int slot = static_cast<int>(out.views.size());
        const float tile = 1.0f / ShadowFrame::kTiles;
        // Slots fill row by row: slot 3 is column 1, row 1, so x0 = y0 = 0.5.
        const float x0 = static_cast<float>(slot % ShadowFrame::kTiles) * tile;
        const float y0 = static_cast<float>(slot / ShadowFrame::kTiles) * tile;
        v.rect = Vec4(x0, y0, x0 + tile, y0 + tile);
        // Clip space -1..1 to the tile, depth to 0..1.
        const Mat4 bias = glm::translate(Mat4(1.0f), Vec3(x0 + tile * 0.5f, y0 + tile * 0.5f, 0.5f)) *
                          glm::scale(Mat4(1.0f), Vec3(tile * 0.5f, tile * 0.5f, 0.5f));
        v.toAtlas = bias * v.viewProjection;
        out.slotOfLight[i] = slot;
        out.views.push_back(v);
    }
}

}  // namespace zs
