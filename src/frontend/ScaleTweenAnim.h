#pragma once
// On activation: grows from nothing (x and y) to DefaultScaleValue; optionally only on the
// first activation in a scene.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/tween/EaseType.h"

class ScaleTweenAnim : public zs::Component {
    ZS_COMPONENT(ScaleTweenAnim)
public:
    float AnimTime = 0.5f;
    float AnimDelay = 0;
    zs::Vec3 DefaultScaleValue{1, 1, 1};
    zs::EaseType tweenType = zs::EaseType::spring;
    bool IsAnimOncePerSceneActive = false;
    /// Plays so far; lives as long as the object.
    int Animcount = 0;

    void OnEnable() override;
};
