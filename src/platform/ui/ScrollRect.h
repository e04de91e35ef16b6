#pragma once
// A viewport showing part of a larger content rectangle, moved by dragging or by its
// scrollbars. Normalised position 0..1 per axis: horizontal 0 shows the content's left
// edge, 1 its right edge; vertical 0 its bottom, 1 its top. Movement is clamped to the
// content. Content smaller than the viewport stays at the left and top.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/input/PointerEvents.h"
#include "platform/ui/Listeners.h"

namespace zs {

class RectTransform;
class Scrollbar;

class ScrollRect : public Component, public DragHandler {
    ZS_COMPONENT(ScrollRect)
public:
    Ref<RectTransform> content;
    /// The visible window; the scroll rect's own rectangle when empty.
    Ref<RectTransform> viewport;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    bool horizontal = true;
    bool vertical = true;
    Listeners<Vec2> onValueChanged;

    float horizontalNormalizedPosition() const { return NormalizedOn(0); }
    float verticalNormalizedPosition() const { return NormalizedOn(1); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedOn(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedOn(1, v); }
    Vec2 normalizedPosition() const { return {NormalizedOn(0), NormalizedOn(1)}; }
    void SetNormalizedPosition(Vec2 v);

    void OnEnable() override;
    void OnDisable() override;
    /// The mouse wheel over the view scrolls it.
    void Update() override;
    /// Keeps the scrollbars' size and value in step with the content (its size may change).
    void LateUpdate() override;
    void OnDrag(const PointerEventData& e) override;

private:
    RectTransform* View() const;
    float NormalizedOn(int axis) const;
    void SetNormalizedOn(int axis, float v, bool fromScrollbar = false);
    void SyncScrollbars();
    void Subscribe();
    void Unsubscribe();

    Ref<Scrollbar> subscribedH_, subscribedV_;
    int hId_ = 0, vId_ = 0;
};

}  // namespace zs
