#include "frontend/ButtonClickEffect.h"

#include "frontend/ClickBounce.h"
#include "platform/engine/Reflect.h"

ZS_REFLECT(ButtonClickEffect) { t.field("_obj", &ButtonClickEffect::_obj); }

void ButtonClickEffect::Start() { _obj = &gameObject(); }

void ButtonClickEffect::OnPointerDown(const zs::PointerEventData&) {
    // Pressed before Start ran (same frame as the activation): use the object itself.
    PlayClickBounce(_obj ? _obj.get() : &gameObject(), 0.1f);
}
