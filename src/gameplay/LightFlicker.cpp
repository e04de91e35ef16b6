/*
 * Moves the intensity in a straight line from _lastIntensity to _targetIntensity over
 * AccelerateTime seconds, then draws a new target and begins again. Start takes the light's own
 * intensity as the first starting point.
 */
#include "gameplay/LightFlicker.h"

#include <cmath>

#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"

ZS_REFLECT(LightFlicker) {
    t.field("MinLightIntensity", &LightFlicker::MinLightIntensity);
    t.field("MaxLightIntensity", &LightFlicker::MaxLightIntensity);
    t.field("AccelerateTime", &LightFlicker::AccelerateTime);
    t.field("_targetIntensity", &LightFlicker::_targetIntensity);
    t.field("_lastIntensity", &LightFlicker::_lastIntensity);
    t.field("_timePassed", &LightFlicker::_timePassed);
}

void LightFlicker::Start() {
    light_ = GetComponent<zs::Light>();
    if (auto* l = light_.get()) _lastIntensity = l->intensity;
    Step();
}

void LightFlicker::FixedUpdate() { Step(); }

void LightFlicker::Step() {
    zs::Light* l = light_.get();
    if (!l) return;
    _timePassed += zs::Time::fixedDeltaTime();
    // The cap at 1 keeps the ramp from overshooting. From 0.6 to 1.0, 0.075 s out of 0.15 s gives
    // f = 0.5 and intensity 0.8; a time of 0 jumps straight to the target.
    const float f = AccelerateTime > 0 ? std::min(1.0f, _timePassed / AccelerateTime) : 1.0f;
    l->intensity = _lastIntensity + (_targetIntensity - _lastIntensity) * f;
    if (std::abs(l->intensity - _targetIntensity) < Tolerance) {
        _lastIntensity = l->intensity;
        _targetIntensity = zs::Random::Real(MinLightIntensity, MaxLightIntensity);
        _timePassed = 0;
    }
}
