#pragma once
// A breathing scale: after `_delay`, x and y go to (_xx, _yy) and back without end.

#include "platform/engine/Component.h"
#include "platform/tween/EaseType.h"

class LoopScaleTweenAnim : public zs::Component {
    ZS_COMPONENT(LoopScaleTweenAnim)
public:
    float _xx = 1.1f;
    float _yy = 1.1f;
    float _time = 0.5f;
    float _delay = 0;
    zs::EaseType _easetype = zs::EaseType::linear;
    zs::LoopType _looptype = zs::LoopType::pingPong;

    void OnEnable() override;
    /// The delayed start.
    void StartLoop();
};
