#pragma once
// Sandbox: switches its first child on and off on a delayed call, logging each switch, so
// waits for "active", "inactive" and a log line have something real to wait for.

#include "platform/engine/Component.h"

namespace zs {

class SandboxBlinker : public Component {
    ZS_COMPONENT(SandboxBlinker)
public:
    float m_Period = 0.5f;  // game seconds between switches
    int m_Toggles = 0;

    void Start() override;
    void Toggle();
};

}  // namespace zs
