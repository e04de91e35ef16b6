#pragma once
// Press feedback: a quick squeeze and a bouncy return (0.1 s back).

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/input/PointerEvents.h"

class ButtonClickEffect : public zs::Component, public zs::PointerDownHandler {
    ZS_COMPONENT(ButtonClickEffect)
public:
    /// Its own object, taken when the scene starts.
    zs::Ref<zs::GameObject> _obj;

    void Start() override;
    void OnPointerDown(const zs::PointerEventData& e) override;
};
