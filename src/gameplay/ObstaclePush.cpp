/*
 * Shoves a tagged obstacle; a body added by the first push stays on the object, so later pushes
 * reuse it.
 */
#include "gameplay/ObstaclePush.h"

#include "gameplay/BlastDamage.h"
#include "platform/engine/GameObject.h"

#include "platform/physics/Rigidbody.h"

bool ObstaclePush::Push(zs::GameObject& other, zs::Vec3 walkerForward) {
    if (!BlastDamage::TagContains(other, "Obstacle")) return false;
    auto* rb = other.GetComponent<zs::Rigidbody>();
    if (!rb) {
        rb = other.AddComponent<zs::Rigidbody>();
        rb->SetMass(kMass);
    }
    // Only the direction counts, so walkerForward must not be zero.
    rb->AddForce(glm::normalize(walkerForward), zs::ForceMode::Impulse);
    return true;
}
