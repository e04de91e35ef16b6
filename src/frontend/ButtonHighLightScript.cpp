/*
 * Each activation restarts a single delayed coroutine, which either starts the looping pulse or
 * ends quietly.
 */
#include "frontend/ButtonHighLightScript.h"

#include "platform/engine/Reflect.h"
#include "platform/tween/Tween.h"

ZS_REFLECT(ButtonHighLightScript) {
    t.field("delayTime", &ButtonHighLightScript::delayTime);
    t.field("changeAmount", &ButtonHighLightScript::changeAmount);
    t.field("totalTime", &ButtonHighLightScript::totalTime);
}

void ButtonHighLightScript::OnEnable() {
    // Without this, switching off and on within the delay could leave two waits pending.
    StopCoroutine(wait_);
    wait_ = StartCoroutine(WaitThenPulse());
}

zs::Sequence ButtonHighLightScript::WaitThenPulse() {
    co_await zs::seconds(delayTime);
    // An exact comparison: a button caught in the middle of another scale tween gets no pulse
    // until its next activation.
    if (transform().localScale() != zs::Vec3(1, 1, 1)) co_return;
    zs::TweenDef d;
    d.time = 2 * totalTime;
    d.loop = zs::LoopType::loop;
    zs::Tween::PunchScale(&gameObject(), zs::Vec3(changeAmount), d);
}
