/*
 * Starts a scale punch on press; release only clears the flag, so even a short tap plays the whole
 * punch.
 */
#include "frontend/ButtonAnimation.h"

#include "platform/engine/Reflect.h"
#include "platform/tween/Tween.h"

ZS_REFLECT(ButtonAnimation) {
    t.field("valueX", &ButtonAnimation::valueX);
    t.field("valueY", &ButtonAnimation::valueY);
    t.field("timeValue", &ButtonAnimation::timeValue);
    t.field("_pressed", &ButtonAnimation::_pressed);
}

void ButtonAnimation::OnPointerDown(const zs::PointerEventData&) {
    _pressed = true;
    zs::TweenDef d;
    d.time = timeValue;
    d.realTime = true;
    d.axes = zs::kAxisX | zs::kAxisY;
    // Negative amounts make the button dip inwards; z is not punched.
    zs::Tween::PunchScale(&gameObject(), {valueX, valueY, 0}, d);
}

void ButtonAnimation::OnPointerUp(const zs::PointerEventData&) { _pressed = false; }
