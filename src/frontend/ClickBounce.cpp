#include "frontend/ClickBounce.h"

#include "platform/tween/Tween.h"

void PlayClickBounce(zs::GameObject* target, float backTime) {
    if (!target) return;
    zs::TweenDef down;
    down.time = 0.1f;
    down.ease = zs::EaseType::linear;
    zs::Tween::ScaleTo(target, zs::Vec3(0.9f), down);
    zs::TweenDef back;
    back.time = backTime;
    // Matches the squeeze's duration, so the return starts as it ends; both tweens are queued at
    // once. A null target does nothing.
    back.delay = 0.1f;
    back.ease = zs::EaseType::easeOutBounce;
    zs::Tween::ScaleTo(target, zs::Vec3(1), back);
}
