/*
 * Gives each listed bone a kinematic capsule body, joins it to its parent's body, and later
 * switches the whole set between following the bones and falling. Build checks the list, adds the
 * components, syncs the world so the shapes exist, then makes the joints from the pose the bones
 * have at that moment. bodies_ runs parallel to the bone list, so a parent index addresses it
 * directly, and SetDynamic walks the same handles.
 */
#include "platform/physics/Ragdoll.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Math.h"
#include <glm/gtx/quaternion.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace zs {

ZS_REFLECT(Ragdoll) {
    t.property("isDynamic", &Ragdoll::isDynamic, &Ragdoll::SetDynamic);
}

namespace {

// A joint frame (world anchor and orientation) in a body's local space. Bullet's cone-twist
// twists about the frame's X axis; its hinge turns about Z.
btTransform FrameIn(const Rigidbody& body, Vec3 anchorWorld, Quat frameWorld) {
    // Inverse body pose times world frame gives the local frame: a body at (0, 1, 0), unrotated,
    // with an anchor at (0, 1.5, 0) yields (0, 0.5, 0).
    const Transform& t = body.transform();
    btTransform world = ToBt(anchorWorld, frameWorld);
    return ToBt(t.position(), t.rotation()).inverse() * world;
}

}  // namespace

bool Ragdoll::Build(const std::vector<RagdollBone>& bones) {
    PhysicsWorld* world = PhysicsWorld::Of(gameObject().engine());
    if (!world || !gameObject().activeInHierarchy()) {
        Log::Errorf("Ragdoll on '{}': needs an active object and a PhysicsWorld", gameObject().path());
        return false;
    }
    // The whole list is checked before anything is added, so a bad entry leaves every bone
    // untouched. The first bone can only have parent -1.
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const RagdollBone& b = bones[i];
        if (!b.bone || b.parent >= static_cast<int>(i) || b.parent < -1) {
            Log::Errorf("Ragdoll on '{}': bone {} has {} (parents must come before children)",
                        gameObject().path(), i, b.bone ? "parent index " + std::to_string(b.parent) : "no transform");
            return false;
        }
    }
    bodies_.clear();
    for (const RagdollBone& b : bones) {
        GameObject& go = b.bone->gameObject();
        auto* cap = go.AddComponent<CapsuleCollider>();
        cap->SetRadius(b.radius);
        // One radius is added at each end: length 0.3 and radius 0.1 give height 0.5 centred at y
        // 0.15, so the capsule spans -0.1 to 0.4.
        cap->SetHeight(b.length + 2 * b.radius);
        cap->SetCenter({0, b.length * 0.5f, 0});
        auto* rb = go.AddComponent<Rigidbody>();
        rb->SetMass(b.mass);
        rb->SetKinematic(true);
        bodies_.emplace_back(rb);
    }
    world->Sync();  // bodies get their shapes before the joints refer to them
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const RagdollBone& b = bones[i];
        if (b.parent < 0) continue;
        Rigidbody* child = bodies_[i].get();
        Rigidbody* parent = bodies_[b.parent].get();
        // The joint sits at the child bone's origin.
        const Vec3 anchor = b.bone->position();
        std::unique_ptr<btTypedConstraint> joint;
        if (b.joint == RagdollJoint::Hinge) {
            const Vec3 axis = glm::normalize(b.bone->rotation() * b.hingeAxis);
            // Both bodies get the same world frame, so the hinge angle is zero in the build pose
            // and the limits count from there. hingeAxis must not be zero, as it is normalized.
            const Quat frame = glm::rotation(Vec3(0, 0, 1), axis);
            auto hinge = std::make_unique<btHingeConstraint>(
                *parent->bulletBody(), *child->bulletBody(), FrameIn(*parent, anchor, frame),
                FrameIn(*child, anchor, frame));
            hinge->setLimit(glm::radians(b.hingeLow), glm::radians(b.hingeHigh));
            joint = std::move(hinge);
        } else {
            const Vec3 along = glm::normalize(b.bone->rotation() * kUp);
            // Bullet's twist axis is laid along the bone; the equal swing limits below make the
            // cone round.
            const Quat frame = glm::rotation(Vec3(1, 0, 0), along);
            auto cone = std::make_unique<btConeTwistConstraint>(
                *parent->bulletBody(), *child->bulletBody(), FrameIn(*parent, anchor, frame),
                FrameIn(*child, anchor, frame));
            cone->setLimit(glm::radians(b.swing), glm::radians(b.swing), glm::radians(b.twist));
            joint = std::move(cone);
        }
        world->AddJoint(parent, child, std::move(joint));
    }
    world->Sync();
    dynamic_ = false;
    return true;
}

void Ragdoll::SetDynamic(bool dynamic) {
    dynamic_ = dynamic;
    for (auto& r : bodies_)
        if (Rigidbody* rb = r.get()) {
            // This must come before SetVelocity, which ignores kinematic bodies. Handles whose
            // body is gone are skipped.
            rb->SetKinematic(!dynamic);
            if (dynamic) rb->SetVelocity(Vec3(0));
        }
}

}  // namespace zs
