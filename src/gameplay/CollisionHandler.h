#pragma once
// On the player's character: what its controller walks into and whose tag contains
// "Obstacle" is shoved along the character's forward (an impulse of length 1), and gets a
// rigid body of mass 30 first if it has none.

#include "platform/engine/Component.h"

class CollisionHandler : public zs::Component {
    ZS_COMPONENT(CollisionHandler)
public:
    void OnControllerColliderHit(const zs::ControllerHit& hit) override;
};
