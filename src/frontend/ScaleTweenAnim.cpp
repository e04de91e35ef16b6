/*
 * Each activation that is allowed to play sets the final scale, tweens up to it from zero on x and
 * y, and counts the play.
 */
#include "frontend/ScaleTweenAnim.h"

#include "platform/engine/Reflect.h"
#include "platform/tween/Tween.h"

ZS_REFLECT(ScaleTweenAnim) {
    t.field("AnimTime", &ScaleTweenAnim::AnimTime);
    t.field("AnimDelay", &ScaleTweenAnim::AnimDelay);
    t.field("DefaultScaleValue", &ScaleTweenAnim::DefaultScaleValue);
    t.field("tweenType", &ScaleTweenAnim::tweenType);
    t.field("IsAnimOncePerSceneActive", &ScaleTweenAnim::IsAnimOncePerSceneActive);
    t.field("Animcount", &ScaleTweenAnim::Animcount);
}

void ScaleTweenAnim::OnEnable() {
    // The test comes before any change, so a skipped activation leaves the scale and running
    // tweens as they are.
    if (IsAnimOncePerSceneActive && Animcount > 0) return;
    zs::Tween::RemoveRunning(&gameObject());
    // A "from" tween ends at the scale the object has when it starts, so the final size must be
    // set first; z stays at this value throughout.
    transform().SetLocalScale(DefaultScaleValue);
    zs::TweenDef d;
    d.time = AnimTime;
    d.delay = AnimDelay;
    d.ease = tweenType;
    d.axes = zs::kAxisX | zs::kAxisY;
    zs::Tween::ScaleFrom(&gameObject(), {0, 0, 0}, d);
    ++Animcount;
}
