/*
 * Start schedules Toggle by name, first after m_Period and then at that interval. Toggle flips the
 * active state of the first child.
 */
#include "app/SandboxBlinker.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

namespace zs {

ZS_REFLECT(SandboxBlinker) {
    t.field("m_Period", &SandboxBlinker::m_Period);
    t.field("m_Toggles", &SandboxBlinker::m_Toggles);
    t.op("Toggle", &SandboxBlinker::Toggle);
}

void SandboxBlinker::Start() { InvokeRepeating("Toggle", m_Period, m_Period); }

void SandboxBlinker::Toggle() {
    // Without a child nothing is switched, counted or logged.
    if (transform().childCount() == 0) return;
    GameObject& light = transform().GetChild(0)->gameObject();
    light.SetActive(!light.activeSelf());
    ++m_Toggles;
    Log::Infof("{}: light {}", gameObject().name(), light.activeSelf() ? "on" : "off");
}

}  // namespace zs
