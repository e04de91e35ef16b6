/*
 * Keeps one held flag so that onUp runs once per hold, at the release or at the disabling,
 * whichever comes first.
 */
#include "platform/ui/PressListeners.h"

#include "platform/engine/Reflect.h"

namespace zs {

ZS_REFLECT(PressListeners) {
    t.event("onDown", &PressListeners::onDown);
    t.event("onUp", &PressListeners::onUp);
}

void PressListeners::OnPointerDown(const PointerEventData&) {
    held_ = true;
    onDown.Invoke();
}

void PressListeners::OnPointerUp(const PointerEventData&) {
    if (!held_) return;
    // Cleared before the callbacks run, so one that disables this component does not invoke onUp
    // again.
    held_ = false;
    onUp.Invoke();
}

void PressListeners::OnDisable() {
    if (!held_) return;
    held_ = false;
    onUp.Invoke();
}

}  // namespace zs
