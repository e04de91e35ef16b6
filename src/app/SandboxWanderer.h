#pragma once
// Sandbox: takes a random step on the ground every frame, so a run's state depends on the
// seed and a determinism check has something to catch.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace zs {

class SandboxWanderer : public Component {
    ZS_COMPONENT(SandboxWanderer)
public:
    float m_Step = 0.05f;  // metres per frame at most, per axis
    int m_Moves = 0;

    void Update() override;
    void Teleport(Vec3 position);
};

}  // namespace zs
