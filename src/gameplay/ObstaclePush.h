#pragma once
// Zombies and the player's character shove what they walk into: an object whose tag
// contains "Obstacle" gets a rigid body of mass 30 if it has none and an impulse along the
// walker's forward direction (length 1).

#include "platform/engine/Math.h"

namespace zs {
class GameObject;
}

class ObstaclePush {
public:
    static constexpr float kMass = 30;
    /// False when `other` is no obstacle.
    static bool Push(zs::GameObject& other, zs::Vec3 walkerForward);
};
