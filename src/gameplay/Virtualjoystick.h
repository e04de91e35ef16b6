#pragma once
// The on-screen joystick: a background image whose pivot is its bottom-right corner and a
// knob (the image of its first child). Feeds Playermovement; at rest it reports the
// keyboard / game pad axes instead.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/input/PointerEvents.h"
#include "platform/ui/Image.h"

class Virtualjoystick : public zs::Component,
                        public zs::PointerDownHandler,
                        public zs::DragHandler,
                        public zs::PointerUpHandler {
    ZS_COMPONENT(Virtualjoystick)
public:
    static bool IsJoystickdrag;
    static int Fingerid;

    zs::Ref<zs::Image> Bgimage;
    zs::Ref<zs::Image> Joystickimage;
    zs::Vec3 inputvector{0, 0, 0};  ///< x and z carry the input, each in [-1, 1]

    /// The joystick's x, or the "Horizontal" axis when that is exactly 0.
    float Horizontal() const;
    /// The joystick's z, or the "Vertical" axis when that is exactly 0.
    float Vertical() const;

    void Awake() override;
    void OnPointerDown(const zs::PointerEventData& e) override;
    void OnDrag(const zs::PointerEventData& e) override;
    void OnPointerUp(const zs::PointerEventData& e) override;

private:
    void PlaceKnob();
};
