#pragma once
// A light that fails in short bursts every 6-10 s; each burst leaves it the other way round.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/render/Light.h"

class LightEffect : public zs::Component {
    ZS_COMPONENT(LightEffect)
public:
    zs::Ref<zs::Light> _lightComponent;
    float f_DelayTime = 0;
    float f_delayTargetTime = 0;
    bool isOn = true;

    void Awake() override;
    void Update() override;

private:
    zs::Sequence Burst();
};
