/*
 * Shoves objects tagged as obstacles, either directly through Push or when Touch feels a new one
 * ahead of a walker. Touch keeps its memory in the caller's Contact, so each walker needs its own.
 */
#include "gameplay/ObstaclePush.h"

#include <vector>

#include "gameplay/BlastDamage.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

bool ObstaclePush::Push(zs::GameObject& other, zs::Vec3 walkerForward) {
    if (!BlastDamage::TagContains(other, "Obstacle")) return false;
    auto* rb = other.GetComponent<zs::Rigidbody>();
    if (!rb) {
        rb = other.AddComponent<zs::Rigidbody>();
        rb->SetMass(kMass);
    }
    // The direction must not be zero, as it cannot be normalized.
    rb->AddForce(glm::normalize(walkerForward), zs::ForceMode::Impulse);
    return true;
}

zs::GameObject* ObstaclePush::Touch(const zs::GameObject& walker, Contact& contact) {
    static std::vector<zs::Collider*> near;  // main thread; kept warm
    const zs::Transform& t = walker.transform();
    const zs::Vec3 forward = t.forward();
    const zs::Vec3 at = t.position() + zs::kUp * kFeelHeight + forward * kFeelAhead;
    zs::Physics::OverlapSphereStatic(at, kFeelRadius, near);
    zs::GameObject* found = nullptr;
    for (zs::Collider* c : near) {
        zs::GameObject& other = c->gameObject();
        if (!BlastDamage::TagContains(other, "Obstacle")) continue;
        found = &other;
        break;
    }
    // Also ends here when nothing was touched before or now. Losing touch stores null, so coming
    // back to the same obstacle shoves it again.
    if (found == contact.last.get()) return nullptr;
    contact.last = found;
    if (found && Push(*found, forward)) return found;
    return nullptr;
}
