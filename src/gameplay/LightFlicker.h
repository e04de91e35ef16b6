#pragma once
// A light whose intensity wavers continuously between two values, at the physics rate.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Light.h"

class LightFlicker : public zs::Component {
    ZS_COMPONENT(LightFlicker)
public:
    float MinLightIntensity = 0.6f;
    float MaxLightIntensity = 1;
    float AccelerateTime = 0.15f;
    float _targetIntensity = 1;
    float _lastIntensity = 1;
    float _timePassed = 0;
    static constexpr double Tolerance = 0.0001;

    void Start() override;
    void FixedUpdate() override;

private:
    void Step();
    zs::Ref<zs::Light> light_;
};
