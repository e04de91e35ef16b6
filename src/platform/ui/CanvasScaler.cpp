/*
 * Holds the scaling settings of a canvas and computes its pixels-per-unit factor on request.
 * Setters store an accepted value and call Changed to trigger a new layout; ScaleFactorFor reads
 * the screen size on each call in ScaleWithScreenSize mode, so no factor is cached.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Screen.h"

namespace zs {

ZS_REFLECT(CanvasScaler) {
    t.property("uiScaleMode", &CanvasScaler::uiScaleMode, &CanvasScaler::SetUiScaleMode);
    t.property("scaleFactor", &CanvasScaler::scaleFactor, &CanvasScaler::SetScaleFactor);
    t.property("referenceResolution", &CanvasScaler::referenceResolution,
               &CanvasScaler::SetReferenceResolution);
    t.property("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight,
               &CanvasScaler::SetMatchWidthOrHeight);
}

void CanvasScaler::Changed() {
    // The canvas's subtree re-lays itself out when its transform version moves.
    transform().SetLocalPosition(transform().localPosition());
}

void CanvasScaler::SetUiScaleMode(ScaleMode m) { mode_ = m; Changed(); }

void CanvasScaler::SetScaleFactor(float s) {
    // Written as a negated test so that NaN, for which s > 0 is false, is rejected too.
    if (!(s > 0)) {
        Log::Errorf("CanvasScaler '{}': scaleFactor {} must be > 0; kept {}", gameObject().path(), s,
                    scaleFactor_);
        return;
    }
    scaleFactor_ = s;
    Changed();
}

void CanvasScaler::SetReferenceResolution(Vec2 r) {
    if (!(r.x > 0 && r.y > 0)) {
        Log::Errorf("CanvasScaler '{}': referenceResolution ({}, {}) must be positive; kept ({}, {})",
                    gameObject().path(), r.x, r.y, reference_.x, reference_.y);
        return;
    }
    reference_ = r;
    Changed();
}

void CanvasScaler::SetMatchWidthOrHeight(float m) {
    match_ = std::clamp(m, 0.0f, 1.0f);
    Changed();
}

float CanvasScaler::ScaleFactorFor() const {
    if (mode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    const float w = std::log2(static_cast<float>(Screen::width()) / reference_.x);
    const float h = std::log2(static_cast<float>(Screen::height()) / reference_.y);
    // Blending logarithms weighs doubling and halving equally: with reference 1280x720 on a
    // 2560x360 screen, w is 1 and h is -1, so match 0.5 gives a factor of 1, where averaging the
    // ratios 2 and 0.5 would give 1.25.
    return std::exp2(w + (h - w) * match_);
}

}  // namespace zs
