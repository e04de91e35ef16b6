#pragma once
// Layout of a UI object inside its parent's rectangle.
//
// The anchors (0..1 of the parent's rectangle) give a reference box; the pivot (0..1 of
// this rectangle) is placed at the box's point at the pivot fraction, moved by
// anchoredPosition and by the transform's local position (tweens move UI objects through
// either). The size is the box's size plus sizeDelta; the transform's local scale scales
// the rectangle about the pivot and everything below it. Units are the canvas's: a root
// canvas spans the screen and turns units into pixels with its scale factor (see
// CanvasScaler). Rotation is not applied to rectangles.
//
// The screen rectangle is cached and recomputed when this transform or an ancestor changes
// (Transform::version) or the screen size does. Every setter here touches the transform
// so the subtree re-lays itself out.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/Rect.h"

namespace zs {

class Canvas;

class RectTransform : public Component {
    ZS_COMPONENT(RectTransform)
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);

    /// Rectangle on the screen in pixels.
    Rect screenRect() const { return layout().rect; }
    /// Size in this object's own units, before its scale (what sizeDelta adds to).
    Vec2 size() const { return layout().size; }
    /// Pixels per unit of the parent's space: a pixel delta divided by this is an
    /// anchoredPosition delta.
    Vec2 parentUnitScale() const { return layout().parentUnit; }
    /// Pixels per unit of this object's own space (includes its local scale).
    Vec2 unitScale() const { return layout().unit; }
    bool Contains(Vec2 screenPoint) const { return screenRect().Contains(screenPoint); }

    /// The nearest canvas at or above this object, or null.
    Canvas* canvas() const;

    void Awake() override;

private:
    struct Layout {
        Rect rect;
        Vec2 size{0, 0};
        Vec2 unit{1, 1};
        Vec2 parentUnit{1, 1};
    };
    const Layout& layout() const;
    Layout Compute() const;
    void Changed();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{0, 0};
    Vec2 sizeDelta_{100, 100};

    mutable Layout cache_;
    mutable std::uint64_t cachedTransform_ = 0;
    mutable unsigned cachedScreen_ = 0;
    mutable bool cacheValid_ = false;
};

}  // namespace zs
