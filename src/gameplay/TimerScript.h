#pragma once
// The on-screen counter: a countdown for levels against the clock, kills otherwise.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

class TimerScript : public zs::Component {
    ZS_COMPONENT(TimerScript)
public:
    static zs::Ref<TimerScript> _instance;

    float TimerTimeInSec = 0;
    int min = 0;
    int sec = 0;
    zs::Ref<zs::Text> Text_Timer;
    bool Is_RunTimer = false;

    void Awake() override;
    void Update() override;
    void ResetTimerFromVideo();
};
