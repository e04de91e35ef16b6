#pragma once
// Shakes its object (a camera, or an object holding one that nothing else moves) while
// enabled: each frame the object sits at its resting local position plus a random point
// within `shakeAmount`. Disabling it puts the object back at rest.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class CameraShake : public zs::Component {
    ZS_COMPONENT(CameraShake)
public:
    float shakeAmount = 0.7f;  ///< m

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    zs::Vec3 rest_{0};
};
