/*
 * Keeps the angle as the walker's state and derives position and facing from it afresh in each
 * fixed step, so rounding never pulls the object off its circle.
 */
#include "app/ShowcaseWalker.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

namespace zs {

ZS_REFLECT(ShowcaseWalker) {
    t.field("radius", &ShowcaseWalker::radius);
    t.field("speed", &ShowcaseWalker::speed);
    t.field("angle", &ShowcaseWalker::angle);
}

void ShowcaseWalker::FixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    const float step = speed * dt;
    // Arc length over radius gives radians: 0.022 m at radius 4 is 0.0055, about 0.315 degrees. A
    // zero radius would divide by zero.
    angle = std::fmod(angle + glm::degrees(step / radius), 360.0f);
    phase += step * 3.2f;
    const float a = glm::radians(angle);
    const Vec3 at = centre + radius * Vec3(std::cos(a), 0, std::sin(a));
    const Vec3 heading(-std::sin(a), 0, std::cos(a));  // the way it travels
    transform().SetPositionAndRotation(at, LookRotation(speed >= 0 ? heading : -heading));
}

}  // namespace zs
