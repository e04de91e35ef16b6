/*
 * Builds a Bullet cone-twist constraint inside the component's own storage on enable and registers
 * it with the PhysicsWorld, which adds it to the simulation in a later Sync, once both bodies are
 * in the world. The world holds a plain pointer to it, so the constraint has to be unregistered
 * before it is destroyed. OnDisable and the destructor both go through Release, and built_ makes
 * the second call do nothing.
 */
#include "platform/physics/CharacterJoint.h"

#include <algorithm>
#include <new>

#include <btBulletDynamicsCommon.h>
#include <glm/gtx/quaternion.hpp>

#include "platform/engine/ComponentPool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace zs {

struct CharacterJointLayout {
    static_assert(sizeof(btConeTwistConstraint) <= CharacterJoint::kStorage && alignof(btConeTwistConstraint) <= 16,
                  "CharacterJoint::storage_ must hold a btConeTwistConstraint");
    static_assert(sizeof(CharacterJoint) <= ComponentPool::kMaxPooled, "CharacterJoint must fit the component pool");
};

ZS_REFLECT(CharacterJoint) {
    t.field("connectedBody", &CharacterJoint::connectedBody);
    t.field("anchor", &CharacterJoint::anchor);
    t.field("axis", &CharacterJoint::axis);
    t.field("swingLimit", &CharacterJoint::swingLimit);
    t.field("twistLimit", &CharacterJoint::twistLimit);
    t.field("enableCollision", &CharacterJoint::enableCollision);
}

CharacterJoint::~CharacterJoint() { Release(); }

// Valid only while built_ is true. std::launder is needed because the object was placed into a
// byte array.
btTypedConstraint* CharacterJoint::Joint() const {
    return std::launder(reinterpret_cast<btConeTwistConstraint*>(const_cast<unsigned char*>(storage_)));
}

void CharacterJoint::OnEnable() {
    Rigidbody* own = gameObject().GetComponent<Rigidbody>();
    Rigidbody* other = connectedBody.get();
    PhysicsWorld* world = PhysicsWorld::Of(gameObject().engine());
    const char* problem = !world ? "no PhysicsWorld system in the engine"
                          : !own ? "no Rigidbody on its object"
                          : !other ? "no connectedBody"
                          : other == own ? "connectedBody is its own body"
                          : nullptr;
    if (problem) {
        Log::Errorf("CharacterJoint on '{}': {}; the joint is inert", gameObject().path(), problem);
        return;
    }
    // An axis too short to normalise falls back to X, so (0,0,0) gives (1,0,0) instead of NaNs;
    // (0,2,0) gives (0,1,0).
    const float length = glm::length(axis);
    const Vec3 twist = length > 1e-6f ? axis / length : Vec3(1, 0, 0);
    // Bullet's cone-twist joint twists about its frame's X axis. The frame in the connected
    // body is set from the poses when the joint takes hold.
    const btTransform inOwn = ToBt(anchor, glm::rotation(Vec3(1, 0, 0), twist));
    // The connected body is A and this one is B. HoldPose keeps B's frame and recomputes A's from
    // it, so the inOwn passed for A is overwritten before the joint enters the simulation.
    auto* joint = new (storage_) btConeTwistConstraint(*other->bulletBody(), *own->bulletBody(), inOwn, inOwn);
    built_ = true;
    const float swing = glm::radians(std::max(0.0f, swingLimit));
    joint->setLimit(swing, swing, glm::radians(std::max(0.0f, twistLimit)));
    world->AddJoint(other, own, joint, {.collide = enableCollision, .holdPose = true});
}

void CharacterJoint::OnDisable() { Release(); }

void CharacterJoint::Release() {
    if (!built_) return;
    built_ = false;
    // Objects go before the engine's systems, so the world, if any, is still there.
    if (PhysicsWorld* world = PhysicsWorld::Of(gameObject().engine())) world->RemoveJoint(Joint());
    // The virtual destructor runs the cone-twist one; there is nothing to delete, since the memory
    // belongs to the component.
    Joint()->~btTypedConstraint();
}

}  // namespace zs
