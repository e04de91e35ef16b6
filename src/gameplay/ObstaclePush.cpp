#include "gameplay/ObstaclePush.h"

#include "gameplay/BlastDamage.h"
#include "platform/engine/GameObject.h"

#if __has_include("platform/physics/Rigidbody.h")
#include "platform/physics/Rigidbody.h"
#endif

bool ObstaclePush::Push(zs::GameObject& other, [[maybe_unused]] zs::Vec3 walkerForward) {
    if (!BlastDamage::TagContains(other, "Obstacle")) return false;
#if __has_include("platform/physics/Rigidbody.h")
    auto* rb = other.GetComponent<zs::Rigidbody>();
    if (!rb) {
        rb = other.AddComponent<zs::Rigidbody>();
        rb->SetMass(kMass);
    }
    rb->AddForce(glm::normalize(walkerForward), zs::ForceMode::Impulse);
#endif
    return true;
}
