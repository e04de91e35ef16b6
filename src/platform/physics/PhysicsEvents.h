#pragma once
// Contact notifications handed to components after a physics step (Component.h). Event
// data is transient: valid during the call only; keep a Ref for anything you hold on to.

#include "platform/engine/Math.h"

namespace zs {

class Collider;
class Rigidbody;
class GameObject;
class CharacterController;

/// OnTriggerEnter: a trigger and another collider began to overlap.
struct TriggerEvent {
    Collider* collider = nullptr;      ///< the other collider
    GameObject* gameObject = nullptr;  ///< the other collider's object
    Collider* thisCollider = nullptr;  ///< the receiving side's collider
};

/// OnCollisionEnter: two solid colliders began to touch (at least one on a dynamic body).
struct CollisionEvent {
    Collider* collider = nullptr;      ///< the other collider
    GameObject* gameObject = nullptr;  ///< the other collider's object
    Rigidbody* rigidbody = nullptr;    ///< the other side's body, null when static
    Collider* thisCollider = nullptr;  ///< the receiving side's collider
    Vec3 point{0};                     ///< world contact point, m
    Vec3 normal{0, 1, 0};              ///< unit, from the other collider toward this one
    Vec3 relativeVelocity{0};          ///< other's velocity minus this one's at first touch, m/s
};

/// OnControllerColliderHit: a CharacterController::Move touched a collider.
struct ControllerHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;      ///< what was hit
    GameObject* gameObject = nullptr;  ///< the hit collider's object
    Rigidbody* rigidbody = nullptr;    ///< its body, null when static
    Vec3 point{0};                     ///< world contact point, m
    Vec3 normal{0, 1, 0};              ///< unit surface normal at the contact
    Vec3 moveDirection{0};             ///< unit direction of the move that hit
    float moveLength = 0;              ///< length of the whole requested move, m
};

}  // namespace zs
