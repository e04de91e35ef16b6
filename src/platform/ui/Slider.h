#pragma once
// A value between minValue and maxValue set by pressing or dragging along its track.
// The track is the fill rectangle's parent (the "fill area"), else the handle's parent,
// else the slider's own rectangle. The fill rectangle's anchors stretch to the value, the
// handle's anchors sit on it.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/input/PointerEvents.h"
#include "platform/ui/Listeners.h"
#include "platform/ui/Rect.h"

namespace zs {

class RectTransform;

class Slider : public Component, public PointerDownHandler, public DragHandler {
    ZS_COMPONENT(Slider)
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Listeners<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    bool interactable = true;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    Direction direction() const { return direction_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool on);
    void SetDirection(Direction d);

    float value() const { return value_; }
    /// Clamped to the range (rounded with wholeNumbers); listeners run when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// 0..1 along the range.
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void Awake() override;
    void OnEnable() override { UpdateVisuals(); }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    float Clean(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(Vec2 screenPoint);
    Rect TrackRect() const;
    void UpdateVisuals();
    bool Reversed() const;
    int Axis() const;

    float min_ = 0;
    float max_ = 1;
    bool whole_ = false;
    Direction direction_ = Direction::LeftToRight;
    float value_ = 0;
};

}  // namespace zs
