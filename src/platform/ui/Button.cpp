/*
 * Turns pointer events into a tint and a click. State changes here update pressed_ or
 * interactable_ and then call ApplyTint, which derives the colour afresh; OnPointerClick goes
 * through Click, which checks the state again before it runs the listeners.
 */
#include "platform/ui/Button.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace zs {

ZS_REFLECT(Button) {
    t.property("interactable", &Button::interactable, &Button::SetInteractable);
    t.field("targetGraphic", &Button::targetGraphic);
    t.field("normalColor", &Button::normalColor);
    t.field("pressedColor", &Button::pressedColor);
    t.field("disabledColor", &Button::disabledColor);
    t.event("onClick", &Button::onClick);
    t.op("Click", &Button::Click);
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnEnable() { ApplyTint(); }

void Button::OnDisable() {
    // Cleared so that a button disabled while held does not come back in its pressed colour when
    // enabled again.
    pressed_ = false;
    ApplyTint();
}

void Button::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    ApplyTint();
}

bool Button::IsInteractable() const {
    return interactable_ && CanvasGroup::InteractableAt(gameObject());
}

void Button::Click() {
    if (IsInteractable() && isActiveAndEnabled()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    // No interactable check here, unlike the press, so a button blocked while held still drops its
    // pressed state.
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::ApplyTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    g->tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

}  // namespace zs
