#pragma once
// Calls on press and release of a control (a fire button held down): `onDown` when a
// pointer goes down on the object, `onUp` when that pointer comes up, wherever it is then.
// Content binds operations to both by name, like a Button's onClick.

#include "platform/engine/Component.h"
#include "platform/input/PointerEvents.h"
#include "platform/ui/Listeners.h"

namespace zs {

class PressListeners : public Component, public PointerDownHandler, public PointerUpHandler {
    ZS_COMPONENT(PressListeners)
public:
    Listeners<> onDown;
    Listeners<> onUp;

    bool held() const { return held_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    /// A control hidden while held is released: nothing stays pressed behind a closed page.
    void OnDisable() override;

private:
    bool held_ = false;
};

}  // namespace zs
