/*
 * Activation clears old tweens, sets the start alpha and then goes through the same fade that
 * callers can request directly.
 */
#include "frontend/FadeEffectHandler.h"

#include "platform/engine/Reflect.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

ZS_REFLECT(FadeEffectHandler) {
    t.field("_fademode", &FadeEffectHandler::_fademode);
    t.field("fadeAmount", &FadeEffectHandler::fadeAmount);
    t.field("fadeTime", &FadeEffectHandler::fadeTime);
    t.field("fadeDelay", &FadeEffectHandler::fadeDelay);
    t.op("RequestToFadeFrom", &FadeEffectHandler::RequestToFadeFrom);
}

void FadeEffectHandler::OnEnable() {
    // An earlier fade still running would keep writing its own alpha over the new one.
    zs::Tween::RemoveRunning(&gameObject());
    // Set at once so that the image does not show its old alpha during fadeDelay.
    if (auto* image = GetComponent<zs::Image>()) image->SetAlpha(_fademode == e_FadeMode::FadeIn ? 0.0f : 1.0f);
    RequestToFadeFrom(fadeTime, fadeDelay, fadeAmount);
}

void FadeEffectHandler::RequestToFadeFrom(float time, float delay, float amount) {
    zs::TweenDef d;
    d.time = time;
    d.delay = delay;
    d.ease = zs::EaseType::linear;
    // In fadeOut mode the default fadeAmount of 1 would run from 1 to 1, so that mode needs a
    // lower amount.
    const float from = _fademode == e_FadeMode::FadeIn ? 0.0f : 1.0f;
    zs::Tween::Value(&gameObject(), from, amount, d, [this](float a) {
        if (auto* image = GetComponent<zs::Image>()) image->SetAlpha(a);
    }, {}, this);
}
