#pragma once
// Sandbox: turns its object about Y and counts whole turns. Fields and operations of every
// kind the driver handles (float, int, string, arguments, a result).

#include <string>

#include "platform/engine/Component.h"

namespace zs {

class SandboxSpinner : public Component {
    ZS_COMPONENT(SandboxSpinner)
public:
    float m_DegreesPerSecond = 90;
    int m_Turns = 0;
    std::string m_Label = "spinner";

    void Update() override;
    void Reverse() { m_DegreesPerSecond = -m_DegreesPerSecond; }
    void SetSpeed(float degreesPerSecond) { m_DegreesPerSecond = degreesPerSecond; }
    /// Adds turns and returns the new count.
    int AddTurns(int n);

private:
    float angle_ = 0;  // since the last whole turn
};

}  // namespace zs
