#pragma once
// Builds a ragdoll on a skeleton: each listed bone gets a capsule collider and a rigid body,
// joined to its parent bone by a cone-twist or hinge joint. The bodies start kinematic, so
// the bones follow the animation; SetDynamic(true) lets them fall.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace zs {

class Rigidbody;
class Transform;

enum class RagdollJoint { ConeTwist, Hinge };

struct RagdollBone {
    Transform* bone = nullptr;  ///< gets the collider and body
    int parent = -1;            ///< index of the parent bone in the list; -1 for the root
    float radius = 0.1f;        ///< capsule radius, m
    float length = 0.3f;        ///< capsule length along the bone's local +Y from its origin, m
    float mass = 5;             ///< kg
    RagdollJoint joint = RagdollJoint::ConeTwist;
    float swing = 30;           ///< cone-twist: swing limit, degrees
    float twist = 20;           ///< cone-twist: twist limit, degrees
    Vec3 hingeAxis{1, 0, 0};    ///< hinge: axis in the bone's local space
    float hingeLow = -90;       ///< hinge limits, degrees
    float hingeHigh = 0;
};

class Ragdoll : public Component {
    ZS_COMPONENT(Ragdoll)
public:
    /// Adds colliders, bodies and joints for `bones` (the object must be active); false and a
    /// log line naming the bone when a bone or parent index is invalid.
    bool Build(const std::vector<RagdollBone>& bones);
    /// Dynamic bodies fall and tumble; kinematic ones follow their bones' transforms.
    void SetDynamic(bool dynamic);
    bool isDynamic() const { return dynamic_; }
    const std::vector<Ref<Rigidbody>>& bodies() const { return bodies_; }

private:
    std::vector<Ref<Rigidbody>> bodies_;
    bool dynamic_ = false;
};

}  // namespace zs
