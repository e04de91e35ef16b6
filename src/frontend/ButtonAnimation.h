#pragma once
// Press feedback that works on the pause screen: a punch of the scale on the real-time
// clock.

#include "platform/engine/Component.h"
#include "platform/input/PointerEvents.h"

class ButtonAnimation : public zs::Component, public zs::PointerDownHandler, public zs::PointerUpHandler {
    ZS_COMPONENT(ButtonAnimation)
public:
    float valueX = -0.2f;
    float valueY = -0.2f;
    float timeValue = 0.5f;
    bool _pressed = false;

    void OnPointerDown(const zs::PointerEventData& e) override;
    void OnPointerUp(const zs::PointerEventData& e) override;
};
