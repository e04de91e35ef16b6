#pragma once
// How a root canvas maps layout units to screen pixels. ScaleWithScreenSize lays the UI out
// for a reference resolution and scales it to the real screen, following the width
// (match 0), the height (match 1) or a blend of both in log space, so a 2:1 phone and a
// 4:3 tablet keep the same layout up to the matched axis.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace zs {

class CanvasScaler : public Component {
    ZS_COMPONENT(CanvasScaler)
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    ScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode m);
    /// ConstantPixelSize: pixels per unit (> 0).
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float s);
    /// ScaleWithScreenSize: the resolution the layout is authored for (both > 0).
    Vec2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vec2 r);
    /// 0 follows the width, 1 the height; clamped to 0..1.
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m);

    /// The factor for the current screen size.
    float ScaleFactorFor() const;

    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

private:
    void Changed();

    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    float scaleFactor_ = 1;
    Vec2 reference_{1280, 720};
    float match_ = 0;
};

}  // namespace zs
