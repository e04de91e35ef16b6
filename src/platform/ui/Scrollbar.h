#pragma once
// A handle sliding along a track: value 0..1 is the handle's position, size 0..1 its
// length as a share of the track (a ScrollRect sets it to the visible share of its
// content). Dragging moves the handle with the finger; a press on the track beside the
// handle jumps it there.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/input/PointerEvents.h"
#include "platform/ui/Listeners.h"
#include "platform/ui/Rect.h"

namespace zs {

class RectTransform;

class Scrollbar : public Component, public PointerDownHandler, public DragHandler {
    ZS_COMPONENT(Scrollbar)
public:
    enum class Direction { LeftToRight = 0, BottomToTop = 1 };

    Listeners<float> onValueChanged;
    Ref<RectTransform> handleRect;
    bool interactable = true;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return size_; }
    void SetSize(float s);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);

    void Awake() override;
    void OnEnable() override { UpdateVisuals(); }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    Rect TrackRect() const;
    int Axis() const { return direction_ == Direction::LeftToRight ? 0 : 1; }
    bool CanUse() const;
    void UpdateVisuals();

    float value_ = 0;
    float size_ = 0.2f;
    Direction direction_ = Direction::LeftToRight;
};

}  // namespace zs
