/*
 * Each activation returns the scale to 1 and queues StartLoop by name; StartLoop then clears
 * running tweens on the object and starts the looping one.
 */
#include "frontend/LoopScaleTweenAnim.h"

#include "platform/engine/Reflect.h"
#include "platform/tween/Tween.h"

ZS_REFLECT(LoopScaleTweenAnim) {
    t.field("_xx", &LoopScaleTweenAnim::_xx);
    t.field("_yy", &LoopScaleTweenAnim::_yy);
    t.field("_time", &LoopScaleTweenAnim::_time);
    t.field("_delay", &LoopScaleTweenAnim::_delay);
    t.field("_easetype", &LoopScaleTweenAnim::_easetype);
    t.field("_looptype", &LoopScaleTweenAnim::_looptype);
    t.op("StartLoop", &LoopScaleTweenAnim::StartLoop);
}

void LoopScaleTweenAnim::OnEnable() {
    // A start still pending from an earlier activation is dropped, so switching the object off and
    // on within `_delay` leaves one queued start, not two.
    CancelInvoke("StartLoop");
    transform().SetLocalScale({1, 1, 1});
    Invoke("StartLoop", _delay);
}

void LoopScaleTweenAnim::StartLoop() {
    zs::Tween::RemoveRunning(&gameObject());
    // The removed tween may have stopped part way, so the scale is set to 1 again before the new
    // loop begins from it.
    transform().SetLocalScale({1, 1, 1});
    zs::TweenDef d;
    d.time = _time;
    d.ease = _easetype;
    d.loop = _looptype;
    d.axes = zs::kAxisX | zs::kAxisY;
    zs::Tween::ScaleTo(&gameObject(), {_xx, _yy, 1}, d);
}
