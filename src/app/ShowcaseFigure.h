#pragma once
// A zombie-like figure of 16 primitives (a blob shadow, hips, leaning torso, head with glowing eyes and
// a mouth, arms reaching forward, hands, swinging legs, feet), for the renderer showcase
// and the render benchmark, until the game's own zombies draw.

#include <vector>

#include "platform/render/RenderList.h"

namespace zs {

struct FigureLook {
    Vec4 skin{0.48f, 0.58f, 0.42f, 1};
    Vec4 shirt{0.36f, 0.30f, 0.26f, 1};
    Vec4 trousers{0.20f, 0.23f, 0.32f, 1};
    Vec3 eyes{3.0f, 0.55f, 0.15f};  // emission
};

class ShowcaseFigure {
public:
    static constexpr int kParts = 16;
    /// `root` at the feet, facing +Z; `walkPhase` in radians drives the gait.
    static void Append(const Mat4& root, float walkPhase, const FigureLook& look,
                       std::vector<MeshInstance>& out);
};

}  // namespace zs
