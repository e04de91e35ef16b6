#pragma once
// Draws the eye to a button: `delayTime` after each activation, if it sits at its normal
// scale, it starts pulsing (a looping punch of the scale).

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

class ButtonHighLightScript : public zs::Component {
    ZS_COMPONENT(ButtonHighLightScript)
public:
    float delayTime = 2;
    float changeAmount = 0.1f;
    float totalTime = 0.25f;

    void OnEnable() override;

private:
    zs::Sequence WaitThenPulse();
    zs::SequenceHandle wait_;
};
