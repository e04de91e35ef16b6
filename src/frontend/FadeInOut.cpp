/*
 * Waits out the delay, then runs two chained alpha tweens, the first one's completion starting the
 * second. The dip takes 0.25 + 0.15 + 0.25 = 0.65 s after the delay.
 */
#include "frontend/FadeInOut.h"

#include "platform/engine/Reflect.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

zs::Ref<FadeInOut> FadeInOut::_instance;

ZS_REFLECT(FadeInOut) {
    t.field("FadeImage", &FadeInOut::FadeImage);
    t.op("Call_Fade", &FadeInOut::Call_Fade);
}

void FadeInOut::Awake() { _instance = this; }

void FadeInOut::Call_Fade(float delay) { StartCoroutine(Fade(delay)); }

zs::Sequence FadeInOut::Fade(float delay) {
    co_await zs::seconds(delay);
    FadeTo(1, 0, true);
}

void FadeInOut::FadeTo(float alpha, float delay, bool thenBack) {
    zs::GameObject* target = FadeImage.get();
    zs::Image* image = target ? target->GetComponent<zs::Image>() : nullptr;
    if (!image) return;
    zs::TweenDef d;
    d.time = 0.25f;
    d.delay = delay;
    d.ease = zs::EaseType::linear;
    zs::Ref<zs::Image> img = image;
    // Starts from the current alpha, so a call made during a fade does not jump back to 0.
    zs::Tween::Value(target, image->alpha(), alpha, d, [img](float a) {
        if (img) img->SetAlpha(a);
    }, [this, thenBack] {
        // Passing false ends the chain after the return fade.
        if (thenBack) FadeTo(0, 0.15f, false);
    }, this);
}
