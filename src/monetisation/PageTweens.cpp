/*
 * Builds the shared entrances from one spring definition plus an axis mask. Each entrance ignores
 * a null object and puts it in a known state before starting its tween.
 */
#include "monetisation/PageTweens.h"

#include "platform/tween/Tween.h"

namespace zs::PageTweens {
namespace {
TweenDef Spring(float time, float delay, std::uint8_t axes) {
    TweenDef d;
    d.time = time;
    d.delay = delay;
    d.ease = EaseType::spring;
    d.axes = axes;
    return d;
}

// The panel is put at home first, because the slide ends where the panel stands; a panel caught
// mid-slide would otherwise settle off its place.
void SlideIn(GameObject* panel, Vec3 home, Vec3 from, std::uint8_t axis) {
    if (!panel) return;
    panel->transform().SetLocalPosition(home);
    Tween::MoveFrom(panel, from, Spring(0.4f, 0, axis));
}
}  // namespace

void SlideInFromX(GameObject* panel, float fromX, Vec3 home) { SlideIn(panel, home, {fromX, home.y, home.z}, kAxisX); }
void SlideInFromY(GameObject* panel, float fromY, Vec3 home) { SlideIn(panel, home, {home.x, fromY, home.z}, kAxisY); }

void GrowIn(GameObject* button, float delay, float time, bool reset) {
    if (!button) return;
    // Reopening a page mid-growth would otherwise take a half-grown scale as the final size.
    if (reset) {
        Tween::Stop(button);
        button->transform().SetLocalScale({1, 1, 1});
    }
    Tween::ScaleFrom(button, {0, 0, 1}, Spring(time, delay, kAxisX | kAxisY));
}

void GrowFromZero(GameObject* button, float delay, float time) {
    if (!button) return;
    Tween::Stop(button);
    button->transform().SetLocalScale({0, 0, 0});
    Tween::ScaleTo(button, {1, 1, 1}, Spring(time, delay, kAxesXYZ));
}

}  // namespace zs::PageTweens
