/*
 * Filters the controller's contacts by tag and pushes the obstacles that pass.
 */
#include "gameplay/CollisionHandler.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/PhysicsEvents.h"
#include "platform/physics/Rigidbody.h"

ZS_REFLECT(CollisionHandler) {}

void CollisionHandler::OnControllerColliderHit(const zs::ControllerHit& hit) {
    zs::GameObject* other = hit.gameObject;
    if (!other || other->tag().find("Obstacle") == std::string::npos) return;
    zs::Rigidbody* body = other->GetComponent<zs::Rigidbody>();
    // An obstacle that already has a body keeps its own mass.
    if (!body) {
        body = other->AddComponent<zs::Rigidbody>();
        body->SetMass(kObstacleMass);
    }
    // On a mass of 30 one impulse adds about 0.03 m/s, so speed builds up over repeated contacts.
    body->AddForce(transform().forward(), zs::ForceMode::Impulse);
}
