#pragma once
// Zombies and the player's character shove what they walk into: an object whose tag
// contains "Obstacle" gets a rigid body of mass 30 if it has none and an impulse along the
// walker's forward direction (length 1).
//
// Furniture is static and a zombie's bones are kinematic, and physics reports no contact
// between the two: a walking zombie feels ahead of its chest for obstacles instead
// (`Touch`), and shoves each once when it comes into touch.

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class ObstaclePush {
public:
    static constexpr float kMass = 30;
    static constexpr float kFeelHeight = 0.9f;  ///< m above the feet: the chest
    static constexpr float kFeelAhead = 0.3f;   ///< m in front of the walker's centre
    static constexpr float kFeelRadius = 0.3f;  ///< m
    static constexpr int kFeelEvery = 4;        ///< frames between a walker's feels

    /// False when `other` is no obstacle.
    static bool Push(zs::GameObject& other, zs::Vec3 walkerForward);

    /// The obstacle a walker last touched, so it is shoved when the touch begins.
    struct Contact {
        zs::Ref<zs::GameObject> last;
    };
    /// Feels in front of `walker` for an obstacle without a body (a static one: one with a
    /// body reports its contacts) and pushes it when the touch is new. Returns the one pushed.
    static zs::GameObject* Touch(const zs::GameObject& walker, Contact& contact);
};
