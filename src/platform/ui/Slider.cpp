/*
 * Keeps a number inside a range and turns presses and drags into that number. A pointer position
 * becomes a fraction of the track, flipped for reversed directions, then a value that Set cleans,
 * stores, draws and reports. Set is the one place that assigns value_, so changes to the limits or
 * to rounding go through it too. Drawing runs the other way, from the stored value to a fraction
 * to anchors.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Reflect.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TrackMath.h"

namespace zs {

ZS_REFLECT(Slider) {
    t.property("minValue", &Slider::minValue, &Slider::SetMinValue);
    t.property("maxValue", &Slider::maxValue, &Slider::SetMaxValue);
    t.property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers);
    t.property("direction", &Slider::direction, &Slider::SetDirection);
    t.property("value", &Slider::value, &Slider::SetValue);
    t.field("interactable", &Slider::interactable);
    t.event("onValueChanged", &Slider::onValueChanged);
    t.field("fillRect", &Slider::fillRect);
    t.field("handleRect", &Slider::handleRect);
}

void Slider::Awake() { UpdateVisuals(); }

void Slider::SetMinValue(float v) { min_ = v; Set(value_, true); }
void Slider::SetMaxValue(float v) { max_ = v; Set(value_, true); }
void Slider::SetWholeNumbers(bool on) { whole_ = on; Set(value_, true); }
void Slider::SetDirection(Direction d) { direction_ = d; UpdateVisuals(); }

float Slider::Clean(float v) const {
    // The limits may come in either order, but std::clamp needs the lower one first. NaN is
    // replaced before the clamp, which would let it through.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return whole_ ? std::round(v) : v;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    const float clean = Clean(v);
    const bool changed = clean != value_;
    // Value and visuals are settled before listeners run, so a listener that reads the slider back
    // sees the new state.
    value_ = clean;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Swapped limits still work: from 10 to 0, value 2.5 gives
    // -7.5 / -10 = 0.75.
    return max_ == min_ ? 0.0f : std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * n); }

bool Slider::Reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}
int Slider::Axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

Rect Slider::TrackRect() const {
    // The parent is measured because the fill's own rectangle changes with the value.
    const RectTransform* track = ParentRectOf(fillRect.get());
    if (!track) track = ParentRectOf(handleRect.get());
    if (!track) track = GetComponent<RectTransform>();
    if (track) return track->screenRect();
    return {};
}

void Slider::SetFromPointer(Vec2 point) {
    if (!interactable || !CanvasGroup::InteractableAt(gameObject())) return;
    float n = TrackFraction(TrackRect(), point, Axis());
    // With RightToLeft, a press a quarter of the way from the left gives n = 0.25 and so 0.75 of
    // the range.
    SetNormalizedValue(Reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(const PointerEventData& e) { SetFromPointer(e.position); }
void Slider::OnDrag(const PointerEventData& e) { SetFromPointer(e.position); }

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = normalizedValue();
    if (RectTransform* f = fillRect.get()) {
        Vec2 lo = f->anchorMin(), hi = f->anchorMax();
        // Reversed at n = 0.75, the fill spans 0.25 to 1. The other axis keeps the anchors it had.
        lo[axis] = Reversed() ? 1 - n : 0;
        hi[axis] = Reversed() ? 1 : n;
        f->SetAnchors(lo, hi);
    }
    if (RectTransform* h = handleRect.get()) {
        Vec2 lo = h->anchorMin(), hi = h->anchorMax();
        lo[axis] = hi[axis] = Reversed() ? 1 - n : n;
        h->SetAnchors(lo, hi);
    }
}

}  // namespace zs
