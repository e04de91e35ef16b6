/*
 * Adds up frame time and, at an interval drawn once in Awake, starts Burst as a coroutine. A burst
 * lasts at most 0.8 s, so it is over before the next one is due.
 */
#include "gameplay/LightEffect.h"

#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"

ZS_REFLECT(LightEffect) {
    t.field("f_DelayTime", &LightEffect::f_DelayTime);
    t.field("f_delayTargetTime", &LightEffect::f_delayTargetTime);
    t.field("isOn", &LightEffect::isOn);
}

void LightEffect::Awake() {
    _lightComponent = GetComponent<zs::Light>();
    f_delayTargetTime = zs::Random::Real(6, 10);
}

void LightEffect::Update() {
    if (!_lightComponent) return;
    f_DelayTime += zs::Time::deltaTime();
    if (f_DelayTime >= f_delayTargetTime) {
        f_DelayTime = 0;
        StartCoroutine(Burst());
    }
}

zs::Sequence LightEffect::Burst() {
    const int steps = zs::Random::Value() < 0.5f ? 8 : 6;  // with probability 1/2 one more off-on
    for (int i = 0; i < steps; ++i) {
        if (auto* light = _lightComponent.get()) light->SetEnabled(i % 2 == 1);
        co_await zs::seconds(0.1f);
    }
    // Both step counts are even, so the blinking ends lit and isOn then decides: starting from
    // true, the first burst leaves the light on, the second off.
    if (auto* light = _lightComponent.get()) light->SetEnabled(isOn);
    isOn = !isOn;
}
