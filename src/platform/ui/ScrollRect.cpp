/*
 * Shows part of a content rectangle through a view and turns a 0..1 position per axis into the
 * content's anchored position. Drags, the wheel, scrollbar listeners and the setters all end in
 * SetNormalizedOn, which clamps, moves the content and invokes onValueChanged. No position is
 * stored: NormalizedOn works it out from the two screen rectangles each time. LateUpdate copies it
 * back to the scrollbars, so content moved or resized elsewhere shows there too.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Reflect.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace zs {

ZS_REFLECT(ScrollRect) {
    t.field("content", &ScrollRect::content);
    t.field("viewport", &ScrollRect::viewport);
    t.field("horizontalScrollbar", &ScrollRect::horizontalScrollbar);
    t.field("verticalScrollbar", &ScrollRect::verticalScrollbar);
    t.field("horizontal", &ScrollRect::horizontal);
    t.field("vertical", &ScrollRect::vertical);
    t.property("normalizedPosition", &ScrollRect::normalizedPosition, &ScrollRect::SetNormalizedPosition);
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

// With hidden = content length − view length (pixels), position v puts the content's low
// edge at view.min − v × hidden: v = 0 aligns the low edges, v = 1 the high ones.
float ScrollRect::NormalizedOn(int axis) const {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return 0;
    const Rect cr = c->screenRect(), vr = v->screenRect();
    const float hidden = cr.size[axis] - vr.size[axis];
    // Nothing to scroll: report left or top, where SetNormalizedOn puts small content. This also
    // keeps zero out of the division below.
    if (hidden <= 0) return axis == 0 ? 0.0f : 1.0f;
    // A view from 100, 200 long, over content from 0, 600 long: hidden is 400 and the position 100
    // / 400 = 0.25.
    return (vr.min[axis] - cr.min[axis]) / hidden;
}

// Each axis that moves invokes onValueChanged by itself, so the first call can see the new x with
// the old y.
void ScrollRect::SetNormalizedPosition(Vec2 v) {
    SetNormalizedOn(0, v.x);
    SetNormalizedOn(1, v.y);
}

void ScrollRect::SetNormalizedOn(int axis, float value, bool fromScrollbar) {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return;
    const Rect cr = c->screenRect(), vr = v->screenRect();
    const float hidden = cr.size[axis] - vr.size[axis];
    if (hidden <= 0) value = axis == 0 ? 0.0f : 1.0f;
    // std::clamp would let NaN through, and it would end up in the anchored position.
    value = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    const float wantMin = vr.min[axis] - value * hidden;
    // Turns screen pixels into the parent's units: 100 pixels at a scale of 2 add 50 to the
    // anchored position. A scale of 0 cannot be divided by, so nothing moves.
    const float unit = c->parentUnitScale()[axis];
    if (unit == 0) return;
    const float shift = (wantMin - cr.min[axis]) / unit;
    // A shift this small counts as no move, so setting the current position again does not invoke
    // the listeners.
    if (std::abs(shift) > 1e-4f) {
        Vec2 p = c->anchoredPosition();
        p[axis] += shift;
        c->SetAnchoredPosition(p);
        onValueChanged.Invoke(normalizedPosition());
    }
    // The scrollbar that caused the move already has its value; LateUpdate syncs both bars anyway.
    if (!fromScrollbar) SyncScrollbars();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c) return;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        RectTransform* v = View();
        if (!v) return;
        const float hidden = c->screenRect().size[axis] - v->screenRect().size[axis];
        if (hidden <= 0) continue;
        // Content follows the finger: a drag up moves it up, which lowers the position.
        const float now = NormalizedOn(axis);
        SetNormalizedOn(axis, now - e.delta[axis] / hidden);
    }
}

void ScrollRect::SyncScrollbars() {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return;
    const Rect cr = c->screenRect(), vr = v->screenRect();
    Scrollbar* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* s = bars[axis];
        if (!s) continue;
        s->SetSize(cr.size[axis] > 0 ? std::min(1.0f, vr.size[axis] / cr.size[axis]) : 1.0f);
        // Notifying here would run the listener from Subscribe and push the value back into the
        // content.
        s->SetValueWithoutNotify(NormalizedOn(axis));
    }
}

void ScrollRect::Update() {
    const Vec2 wheel = Input::mouseScrollDelta();
    if (wheel == Vec2(0, 0)) return;
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v || !v->Contains(Input::mousePosition())) return;
    // A notch moves a quarter of the view. A strip that scrolls sideways only takes the
    // wheel too: towards the user shows what lies right, as in a list that scrolls down.
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        const float turn = axis == 1 ? wheel.y : vertical ? wheel.x : wheel.x - wheel.y;
        const float hidden = c->screenRect().size[axis] - v->screenRect().size[axis];
        if (hidden <= 0 || turn == 0) continue;
        SetNormalizedOn(axis, NormalizedOn(axis) + turn * 0.25f * v->screenRect().size[axis] / hidden);
    }
}

void ScrollRect::LateUpdate() {
    if (horizontalScrollbar.get() != subscribedH_.get() || verticalScrollbar.get() != subscribedV_.get()) {
        Unsubscribe();
        Subscribe();
    }
    SyncScrollbars();
}

void ScrollRect::Subscribe() {
    // The listeners capture this, so they must be removed through Unsubscribe before the component
    // goes away.
    if (Scrollbar* h = horizontalScrollbar.get())
        hId_ = h->onValueChanged.Add([this](float v) { SetNormalizedOn(0, v, true); });
    if (Scrollbar* s = verticalScrollbar.get())
        vId_ = s->onValueChanged.Add([this](float v) { SetNormalizedOn(1, v, true); });
    subscribedH_ = horizontalScrollbar.get();
    subscribedV_ = verticalScrollbar.get();
}

void ScrollRect::Unsubscribe() {
    // The ids belong to the remembered bars; the public fields may already name others.
    if (Scrollbar* h = subscribedH_.get()) h->onValueChanged.Remove(hId_);
    if (Scrollbar* s = subscribedV_.get()) s->onValueChanged.Remove(vId_);
    subscribedH_.reset();
    subscribedV_.reset();
    hId_ = vId_ = 0;
}

void ScrollRect::OnEnable() {
    Subscribe();
    SyncScrollbars();
}

void ScrollRect::OnDisable() { Unsubscribe(); }

}  // namespace zs
