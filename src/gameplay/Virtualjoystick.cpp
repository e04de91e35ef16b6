/*
 * Turns a touch on the background image into a stick vector of length at most 1 and moves the knob
 * to match. A press runs the same path as a drag, so the stick answers on first contact. Release
 * sets the vector to zero, and the two axis readers then fall back to the input axes. PlaceKnob
 * works from inputvector, so it has to run after each change to it.
 */
#include "gameplay/Virtualjoystick.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflect.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

// Static, so all joysticks share one flag and one finger id: the latest press or release wins.
bool Virtualjoystick::IsJoystickdrag = false;
int Virtualjoystick::Fingerid = -1;

ZS_REFLECT(Virtualjoystick) {
    t.field("Bgimage", &Virtualjoystick::Bgimage);
    t.field("Joystickimage", &Virtualjoystick::Joystickimage);
    t.field("inputvector", &Virtualjoystick::inputvector);
    t.op("Horizontal", &Virtualjoystick::Horizontal);
    t.op("Vertical", &Virtualjoystick::Vertical);
}

namespace {
/// `screen` as a point of `rt`'s own space, relative to its pivot; false when the
/// rectangle is degenerate.
bool ScreenToLocal(const zs::RectTransform& rt, zs::Vec2 screen, zs::Vec2& local) {
    const zs::Vec2 unit = rt.unitScale();
    if (unit.x <= 0 || unit.y <= 0) return false;
    const zs::Rect r = rt.screenRect();
    // The inner sum is the pivot's screen position. For a rectangle from x 100 to 300 with pivot x
    // 1 and scale 2, a touch at 200 gives (200 - 300) / 2 = -50. OnDrag divides that by the local
    // width of 100 and gets -0.5, which maps to 0, the centre.
    local = (screen - (r.min + r.size * rt.pivot())) / unit;
    return true;
}
}  // namespace

void Virtualjoystick::Awake() {
    Bgimage = GetComponent<zs::Image>();
    if (transform().childCount() > 0)
        Joystickimage = transform().GetChild(0)->gameObject().GetComponent<zs::Image>();
}

float Virtualjoystick::Horizontal() const {
    // The fallback works per axis: a stick with x exactly 0 but z pushed still takes its
    // horizontal value from the input axis.
    return inputvector.x != 0 ? inputvector.x : zs::Input::GetAxis("Horizontal");
}

float Virtualjoystick::Vertical() const {
    return inputvector.z != 0 ? inputvector.z : zs::Input::GetAxis("Vertical");
}

void Virtualjoystick::OnPointerDown(const zs::PointerEventData& e) {
    OnDrag(e);
    IsJoystickdrag = true;
    // Index of the last touch: two touches give 1. With a touch count of 0 this is -1, the same
    // value as after release.
    Fingerid = zs::Input::touchCount() - 1;
}

void Virtualjoystick::OnDrag(const zs::PointerEventData& e) {
    zs::Image* bg = Bgimage.get();
    if (!bg) return;
    const zs::RectTransform& rt = bg->rectTransform();
    const zs::Vec2 size = rt.size();
    zs::Vec2 p;
    // Leaving here keeps the previous vector and knob position, and avoids dividing by a zero
    // size.
    if (size.x <= 0 || size.y <= 0 || !ScreenToLocal(rt, e.position, p)) return;
    p /= size;
    // With the pivot at the bottom-right corner, x runs -1..0 and y 0..1 across the image.
    inputvector = zs::Vec3(p.x * 2 + 1, 0, p.y * 2 - 1);
    // Limits the input to a circle: (1, 1) has length 1.41 and becomes about (0.71, 0.71). Shorter
    // vectors pass unchanged, so a slight push stays slight.
    if (glm::length(inputvector) > 1) inputvector = glm::normalize(inputvector);
    PlaceKnob();
}

void Virtualjoystick::OnPointerUp(const zs::PointerEventData&) {
    inputvector = zs::Vec3(0);
    PlaceKnob();
    IsJoystickdrag = false;
    Fingerid = -1;
}

void Virtualjoystick::PlaceKnob() {
    zs::Image* bg = Bgimage.get();
    zs::Image* knob = Joystickimage.get();
    if (!bg || !knob) return;
    // Full deflection puts the knob half a background away: at width 200, an x of 0.5 moves it by
    // 50.
    const zs::Vec2 half = bg->rectTransform().size() * 0.5f;
    knob->rectTransform().SetAnchoredPosition({inputvector.x * half.x, inputvector.z * half.y});
}
