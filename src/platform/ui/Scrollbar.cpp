/*
 * Turns presses and drags along a track into a value from 0 to 1 and shows it by anchoring the
 * handle. The pointer handlers divide pixels by the free length, the part of the track the handle
 * does not cover, and call SetValue, which notifies listeners of a change. ScrollRect writes
 * through SetValueWithoutNotify instead.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Reflect.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TrackMath.h"

namespace zs {

ZS_REFLECT(Scrollbar) {
    t.property("value", &Scrollbar::value, &Scrollbar::SetValue);
    t.property("size", &Scrollbar::size, &Scrollbar::SetSize);
    t.property("direction", &Scrollbar::direction, &Scrollbar::SetDirection);
    t.field("interactable", &Scrollbar::interactable);
    t.field("handleRect", &Scrollbar::handleRect);
}

void Scrollbar::Awake() { UpdateVisuals(); }

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::Set(float v, bool notify) {
    const float clean = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    const bool changed = clean != value_;
    // Value and handle are up to date before listeners run, so a callback reads the new state.
    value_ = clean;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float s) {
    size_ = std::isnan(s) ? 0.0f : std::clamp(s, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

bool Scrollbar::CanUse() const { return interactable && CanvasGroup::InteractableAt(gameObject()); }

Rect Scrollbar::TrackRect() const {
    const RectTransform* track = ParentRectOf(handleRect.get());
    // With no track at all, the empty rectangle leaves a free length of 0 and the pointer handlers
    // return early.
    if (!track) track = GetComponent<RectTransform>();
    if (track) return track->screenRect();
    return {};
}

void Scrollbar::OnPointerDown(const PointerEventData& e) {
    if (!CanUse()) return;
    RectTransform* h = handleRect.get();
    if (h && h->Contains(e.position)) return;  // grabbing the handle: the drag moves it
    // Centre the handle on the press.
    const Rect track = TrackRect();
    const int axis = Axis();
    const float free = (1 - size_) * track.size[axis];
    if (free <= 0) return;
    // On a track of 100 pixels from 0 with size 0.2, a press at 50 gives (50 - 0 - 10) / 80 = 0.5.
    SetValue((e.position[axis] - track.min[axis] - size_ * track.size[axis] * 0.5f) / free);
}

void Scrollbar::OnDrag(const PointerEventData& e) {
    if (!CanUse()) return;
    const Rect track = TrackRect();
    const int axis = Axis();
    const float free = (1 - size_) * track.size[axis];
    // A handle as long as its track has nowhere to go; this also avoids dividing by zero.
    if (free <= 0) return;
    SetValue(value_ + e.delta[axis] / free);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = handleRect.get();
    if (!h) return;
    const int axis = Axis();
    Vec2 lo = h->anchorMin(), hi = h->anchorMax();
    // Value 0.5 and size 0.2 span 0.4 to 0.6 of the parent; value 1 ends exactly at 1. The other
    // axis keeps its anchors.
    lo[axis] = value_ * (1 - size_);
    hi[axis] = lo[axis] + size_;
    h->SetAnchors(lo, hi);
}

}  // namespace zs
