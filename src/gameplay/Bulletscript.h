#pragma once
// A projectile that hurts the player: each physics step it moves 2 m forward and looks
// 5 m ahead. Hitting the player costs 1 health; hitting anything else leaves a bullet
// impact facing out of the surface. Either way the projectile switches itself off.

#include "platform/engine/Component.h"
#include "platform/physics/RaycastHit.h"

class Bulletscript : public zs::Component {
    ZS_COMPONENT(Bulletscript)
  public:
    static constexpr float kStep = 2;   ///< m per physics step
    static constexpr float kAhead = 5;  ///< m of the look-ahead ray
    static constexpr int kImpactPool = 1;

    zs::RaycastHit hit;  ///< the last look-ahead's hit

    void FixedUpdate() override;
};
