/*
 * Turns anchors, pivot, offset and size into a rectangle in screen pixels, computed on demand. The
 * setters store a value and call Changed, which only bumps the transform version. The next getter
 * goes through layout, which compares the transform and screen versions with those of its cache
 * and runs Compute on a mismatch. Compute asks the parent for its layout first, so reading a deep
 * object also refreshes outdated parents.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"

namespace zs {

ZS_REFLECT(RectTransform) {
    t.property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin);
    t.property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax);
    t.property("pivot", &RectTransform::pivot, &RectTransform::SetPivot);
    t.property("anchoredPosition", &RectTransform::anchoredPosition,
               &RectTransform::SetAnchoredPosition);
    t.property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
}

void RectTransform::Awake() { Changed(); }

void RectTransform::Changed() {
    // Re-setting the local position bumps the version of this transform and its subtree,
    // which is what every cached rectangle below compares.
    transform().SetLocalPosition(transform().localPosition());
}

void RectTransform::SetAnchorMin(Vec2 v) { anchorMin_ = v; Changed(); }
void RectTransform::SetAnchorMax(Vec2 v) { anchorMax_ = v; Changed(); }
// Stores both anchors before the single Changed call, so the subtree is invalidated once.
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}
void RectTransform::SetPivot(Vec2 v) { pivot_ = v; Changed(); }
void RectTransform::SetAnchoredPosition(Vec2 v) { anchoredPosition_ = v; Changed(); }
void RectTransform::SetSizeDelta(Vec2 v) { sizeDelta_ = v; Changed(); }

Canvas* RectTransform::canvas() const { return GetComponentInParent<Canvas>(); }

// The reference points into the cache, and a later recompute overwrites what it refers to.
const RectTransform::Layout& RectTransform::layout() const {
    const std::uint64_t tv = transform().version();
    const unsigned sv = Screen::version();
    if (!cacheValid_ || tv != cachedTransform_ || sv != cachedScreen_) {
        cache_ = Compute();
        cachedTransform_ = tv;
        cachedScreen_ = sv;
        cacheValid_ = true;
    }
    return cache_;
}

RectTransform::Layout RectTransform::Compute() const {
    const Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const Transform* parentT = transform().parent();
    // Only the direct parent counts: an object under a plain Transform is laid out as if it had no
    // UI parent.
    const RectTransform* parent = parentT ? parentT->gameObject().GetComponent<RectTransform>() : nullptr;

    Layout out;
    if (!parent) {
        if (const Canvas* c = GetComponent<Canvas>()) {
            // A root canvas is the screen.
            const float s = c->scaleFactor();
            out.rect = {{0, 0}, screen};
            out.unit = out.parentUnit = {s, s};
            // The anchors, sizeDelta and local scale of a root canvas play no part: a 1920 pixel
            // wide screen with a scale factor of 2 is 960 units wide.
            out.size = screen / s;
            return out;
        }
    }
    // Without a UI parent the screen acts as a parent of scale 1.
    Rect parentRect{{0, 0}, screen};
    Vec2 parentSize = screen;
    Vec2 parentUnit{1, 1};
    if (parent) {
        const Layout& p = parent->layout();
        parentRect = p.rect;
        parentSize = p.size;
        parentUnit = p.unit;
    }
    const Vec3 local = transform().localPosition();
    const Vec3 scale = transform().localScale();
    // One axis as an example: a parent 200 units wide starts at pixel 0 with 2 pixels per unit.
    // Anchors of 0.5 give box 0 and anchorRef 100; an anchoredPosition of 10 puts the pivot at
    // pixel 220. A sizeDelta of 40 is 80 pixels, so with pivot 0.5 the rectangle runs from 180 to
    // 260.
    const Vec2 box = (anchorMax_ - anchorMin_) * parentSize;
    const Vec2 anchorRef = anchorMin_ * parentSize + box * pivot_;
    const Vec2 pivotPx = parentRect.min + (anchorRef + anchoredPosition_ + Vec2(local)) * parentUnit;

    out.parentUnit = parentUnit;
    out.unit = parentUnit * Vec2(scale);
    out.size = box + sizeDelta_;
    Vec2 sizePx = out.size * out.unit;
    Vec2 minPx = pivotPx - pivot_ * sizePx;
    // A negative scale or size mirrors the rectangle; keep min as the lower-left corner.
    for (int i = 0; i < 2; ++i) {
        // Only the rectangle is normalised; size and unit keep their sign.
        if (sizePx[i] < 0) {
            minPx[i] += sizePx[i];
            sizePx[i] = -sizePx[i];
        }
    }
    out.rect = {minPx, sizePx};
    return out;
}

}  // namespace zs
