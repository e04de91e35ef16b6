#pragma once
// Which lights a frame shades with: the brightest directional light as the sun, and up to
// kMaxLocalLights point and spot lights, nearest to the camera first, among those whose
// range reaches into the view. Lights with no intensity or no range are left out: a
// disabled light is not in the list at all.

#include <vector>

#include "platform/render/Frustum.h"
#include "platform/render/RenderList.h"

namespace zs {

struct LightSet {
    const LightData* sun = nullptr;
    std::vector<const LightData*> local;  // nearest first
};

class LightSelection {
public:
    static constexpr int kMaxLocalLights = 16;
    static void Select(const std::vector<LightData>& lights, Vec3 cameraPosition,
                       const Frustum& view, int maxLocal, LightSet& out);
};

}  // namespace zs
