/*
 * Picks a frame's lights in one pass, then sorts only as many local lights as will be kept.
 */
#include "platform/render/LightSelection.h"

#include <algorithm>

namespace zs {

void LightSelection::Select(const std::vector<LightData>& lights, Vec3 cameraPosition,
                            const Frustum& view, int maxLocal, LightSet& out) {
    // The output points into `lights`, so that vector must outlive `out` and stay unmodified.
    out.sun = nullptr;
    out.local.clear();
    for (const LightData& l : lights) {
        if (l.intensity <= 0 || glm::dot(l.colour, l.colour) <= 0) continue;
        if (l.kind == LightKind::Directional) {
            // On equal intensity the earlier light stays the sun.
            if (!out.sun || l.intensity > out.sun->intensity) out.sun = &l;
        } else if (l.range > 0 && view.Intersects(l.position, l.range)) {
            out.local.push_back(&l);
        }
    }
    auto distance2 = [&](const LightData* l) {
        const Vec3 d = l->position - cameraPosition;
        return glm::dot(d, d);
    };
    // A negative maxLocal counts as 0. With 20 candidates and a limit of 16, the nearest 16
    // remain.
    const auto keep = std::min<std::size_t>(out.local.size(), std::max(0, maxLocal));
    std::partial_sort(out.local.begin(), out.local.begin() + static_cast<std::ptrdiff_t>(keep),
                      out.local.end(), [&](const LightData* a, const LightData* b) {
                          return distance2(a) < distance2(b);
                      });
    out.local.resize(keep);
}

}  // namespace zs
