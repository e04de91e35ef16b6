#pragma once
// A pressable control. A click is a pointer that goes down and comes up on the same
// button while it is interactable (its own flag and every CanvasGroup above it); the
// listeners then run in the order added. The colour tint of targetGraphic (its own Image
// by default) shows normal, pressed and disabled states.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/input/PointerEvents.h"
#include "platform/ui/Listeners.h"

namespace zs {

class Graphic;

class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
    ZS_COMPONENT(Button)
public:
    Listeners<> onClick;
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    /// Own flag and the CanvasGroups above.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }

    /// Runs the listeners when interactable (the driver's and the keyboard's press).
    void Click();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    void ApplyTint();
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace zs
