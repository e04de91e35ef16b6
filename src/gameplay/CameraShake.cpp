#include "gameplay/CameraShake.h"

#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Transform.h"

ZS_REFLECT(CameraShake) { t.field("shakeAmount", &CameraShake::shakeAmount); }

namespace {
/// Uniform in the unit ball (rejection sampling: about two draws of three on average).
zs::Vec3 InsideUnitSphere() {
    for (;;) {
        const zs::Vec3 p(zs::Random::Real(-1, 1), zs::Random::Real(-1, 1), zs::Random::Real(-1, 1));
        if (glm::dot(p, p) <= 1) return p;
    }
}
}  // namespace

void CameraShake::OnEnable() { rest_ = transform().localPosition(); }

void CameraShake::Update() {
    transform().SetLocalPosition(rest_ + InsideUnitSphere() * shakeAmount);
}

// Left where the last frame put it, the camera would stay off its rest after every shake.
void CameraShake::OnDisable() { transform().SetLocalPosition(rest_); }
