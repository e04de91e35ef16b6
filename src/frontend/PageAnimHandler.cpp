/*
 * Awake collects the TweenHandlers below this object, and the two calls pass a forward or reverse
 * play to them in list order. Each reference is resolved at call time, and one that yields null is
 * skipped.
 */
#include "frontend/PageAnimHandler.h"

#include "frontend/TweenHandler.h"
#include "platform/engine/Reflect.h"

ZS_REFLECT(PageAnimHandler) {
    t.field("Tween_Objs", &PageAnimHandler::Tween_Objs);
    t.op("Call_TweenIn", &PageAnimHandler::Call_TweenIn);
    t.op("Call_TweenOut", &PageAnimHandler::Call_TweenOut);
}

void PageAnimHandler::Awake() {
    std::vector<TweenHandler*> found;
    gameObject().GetComponentsInChildren(found);
    // This replaces whatever the list held before, and handlers added to the page later are not
    // picked up.
    Tween_Objs.assign(found.begin(), found.end());
}

void PageAnimHandler::Call_TweenIn() {
    for (auto& h : Tween_Objs)
        if (TweenHandler* t = h.get()) t->Call_Anim();
}

void PageAnimHandler::Call_TweenOut() {
    for (auto& h : Tween_Objs)
        if (TweenHandler* t = h.get()) t->Reverse_Anim();
}
