#pragma once
// Walks its object round a circle in fixed steps, as a rigid body would move, so the
// renderer's interpolation between fixed steps shows. Showcase only.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace zs {

class ShowcaseWalker : public Component {
    ZS_COMPONENT(ShowcaseWalker)
public:
    Vec3 centre{0, 0, 0};
    float radius = 4;
    float speed = 1.1f;  // metres per second
    float angle = 0;     // degrees round the circle
    float phase = 0;     // gait, radians

    void FixedUpdate() override;
};

}  // namespace zs
