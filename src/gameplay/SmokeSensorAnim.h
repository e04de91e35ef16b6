#pragma once
// A smoke sensor's indicator diode: its material's glow blinks on and off.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/MeshRenderer.h"

class SmokeSensorAnim : public zs::Component {
    ZS_COMPONENT(SmokeSensorAnim)
public:
    zs::Ref<zs::MeshRenderer> Diode;
    float EmissionIntensity = 4;
    float FlashingInterval = 1;

    void Start() override;
    void SwitchDiode();
};
