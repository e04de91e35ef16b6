/*
 * Passes each controller hit that has an object to ObstaclePush, with the character's current
 * forward as the push direction; other hits are ignored.
 */
#include "gameplay/CollisionHandler.h"

#include "gameplay/ObstaclePush.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/PhysicsEvents.h"
#include "platform/physics/Rigidbody.h"

ZS_REFLECT(CollisionHandler) {}

void CollisionHandler::OnControllerColliderHit(const zs::ControllerHit& hit) {
    if (hit.gameObject) ObstaclePush::Push(*hit.gameObject, transform().forward());
}
