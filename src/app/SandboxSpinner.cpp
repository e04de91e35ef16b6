/*
 * Rotates its object at a signed speed and counts a turn for every 360 degrees travelled,
 * whichever way it went.
 */
#include "app/SandboxSpinner.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

namespace zs {

ZS_REFLECT(SandboxSpinner) {
    t.field("m_DegreesPerSecond", &SandboxSpinner::m_DegreesPerSecond);
    t.field("m_Turns", &SandboxSpinner::m_Turns);
    t.field("m_Label", &SandboxSpinner::m_Label);
    t.op("Reverse", &SandboxSpinner::Reverse);
    t.op("SetSpeed", &SandboxSpinner::SetSpeed);
    t.op("AddTurns", &SandboxSpinner::AddTurns);
}

void SandboxSpinner::Update() {
    float step = m_DegreesPerSecond * Time::deltaTime();
    transform().Rotate(Vec3(0, step, 0));
    // Reversing does not undo progress: 200 degrees one way and 160 back make a turn.
    angle_ += std::fabs(step);
    // A long step can hold several turns: 800 degrees from 0 counts two and leaves 80.
    while (angle_ >= 360) {
        angle_ -= 360;
        ++m_Turns;
        Log::Infof("{}: turn {}", m_Label, m_Turns);
    }
}

int SandboxSpinner::AddTurns(int n) {
    m_Turns += n;
    return m_Turns;
}

}  // namespace zs
