/*
 * Each pointer press starts a click bounce on the component's own object.
 */
#include "frontend/UIButtonClickAnimation.h"

#include "frontend/ClickBounce.h"
#include "platform/engine/Reflect.h"

ZS_REFLECT(UIButtonClickAnimation) {}

void UIButtonClickAnimation::OnPointerDown(const zs::PointerEventData&) {
    PlayClickBounce(&gameObject(), 0.25f);
}
