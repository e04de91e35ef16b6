#pragma once
// A soft dark disc on the ground under its object (characters, zombies, loose props): the
// contact shadow that sets them on the floor, at every quality (shadow maps add the cast
// shadows at high). The disc lies at the object's origin, its feet, plus `height`.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/EnabledSet.h"

namespace zs {

class BlobShadow : public Component, public EnabledSetMember {
    ZS_COMPONENT(BlobShadow)
public:
    float radius = 0.45f;   // metres
    float strength = 0.6f;  // 0..1: how dark its centre is
    float height = 0.0f;    // metres above the origin

    static const std::vector<BlobShadow*>& AllEnabled();
    void OnEnable() override;
    void OnDisable() override;
    ~BlobShadow() override;
};

}  // namespace zs
