#pragma once
// Press feedback like ButtonClickEffect with a slower bounce back (0.25 s).

#include "platform/engine/Component.h"
#include "platform/input/PointerEvents.h"

class UIButtonClickAnimation : public zs::Component, public zs::PointerDownHandler {
    ZS_COMPONENT(UIButtonClickAnimation)
public:
    void OnPointerDown(const zs::PointerEventData& e) override;
};
