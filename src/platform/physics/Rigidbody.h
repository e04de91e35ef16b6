#pragma once
// A simulated body. Dynamic bodies move under gravity, forces and contacts and write their
// pose back to the transform after each physics step; kinematic bodies follow their
// transform and push dynamic ones. Colliders on this object and on children without a
// nearer body form the body's shape; a kinematic body below a kinematic one lends its
// colliders to that one's shape while both stay kinematic (see PhysicsWorld).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class btRigidBody;
class btCollisionShape;

namespace zs {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,           ///< continuous, N: applied over the next physics step, uses mass
    Impulse,         ///< instant, N·s: velocity change = impulse / mass
    VelocityChange,  ///< instant, m/s: added to the velocity, ignores mass
    Acceleration,    ///< continuous, m/s²: applied over the next step, ignores mass
};

class Rigidbody : public Component {
    ZS_COMPONENT(Rigidbody)
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    /// kg, > 0 (default 1).
    void SetMass(float kg);
    bool isKinematic() const { return kinematic_; }
    /// Kinematic bodies follow their transform; switching back to dynamic keeps the pose.
    void SetKinematic(bool on);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    float drag() const { return drag_; }
    /// Linear damping per second, 0..1 in practice (default 0).
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    /// Angular damping per second (default 0.05).
    void SetAngularDrag(float d);

    /// World linear velocity, m/s.
    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    /// World angular velocity, rad/s.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 w);
    /// World position of the centre of mass (the object's origin), m.
    Vec3 worldCenterOfMass() const;

    /// Adds a force (see ForceMode for units). Ignored while kinematic.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// Adds a torque: N·m (Force), N·m·s (Impulse), rad/s (VelocityChange), rad/s² (Acceleration).
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// Blast at `centre`: strength falls off linearly from `force` at the centre to 0 at
    /// `radius` (no falloff when radius is 0; nothing beyond it). The push points from the
    /// centre lowered by `upwardsModifier` m to the centre of mass, so a positive modifier lifts.
    void AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    /// Continuous collision: a body moving more than `ccdMotionThreshold` m in one step is
    /// swept as a sphere of `ccdSweptSphereRadius` m and stopped at what it would pass
    /// through (small fast bodies: grenades, shells). 0 (default): off.
    float ccdMotionThreshold() const { return ccdThreshold_; }
    void SetCcdMotionThreshold(float m);
    float ccdSweptSphereRadius() const { return ccdRadius_; }
    void SetCcdSweptSphereRadius(float m);

    bool IsSleeping() const;
    void WakeUp();

    /// The Bullet body (benchmarks, tools); null before the first enable.
    btRigidBody* bulletBody() const { return body_.get(); }
    /// Kinematic below a kinematic body: its colliders are part of that body's shape and it
    /// has no Bullet body of its own until one of the two turns dynamic.
    bool grouped() const { return merged_; }
    const std::vector<Collider*>& colliders() const { return colliders_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void TradeBuffers(SpareBuffers& spares) override;

private:
    friend class PhysicsWorld;
    void ApplyMassProps();
    /// Points the Bullet body at an empty shape (its collider's shape is going away).
    void DropShape();
    void ApplyFlags();

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCollisionShape> shape_;  // compound of the colliders
    std::vector<Collider*> colliders_;
    struct ChildSync {
        std::uint64_t stamp = 0;  // the collider's path stamp when last synced (see PhysicsWorld::Sync)
    };
    std::vector<ChildSync> childSync_;  // one per entry of colliders_
    std::uint64_t syncedVersion_ = ~std::uint64_t{0};
    std::uint64_t syncedSubtree_ = ~std::uint64_t{0};
    std::uint64_t syncedBelow_ = ~std::uint64_t{0};  // its transform's belowVersion() then  // its transform's subtreeVersion() when last in sync
    Vec3 stepStartVelocity_{0};  // for contact reports: the velocity before the solver ran
    bool awakeAtStepStart_ = true;  // asleep: Bullet leaves its resting contacts as they were
    bool shapeDirty_ = true;
    bool inWorld_ = false;
    bool merged_ = false;  // grouped()
    int depth_ = 0;
    std::uint64_t order_ = 0;  // when it joined the world: ties of depth keep that order
    int jointHead_ = -1;  // its first joint in the world's joint slots (PhysicsWorld)
    int groupedAt_ = -1;  // its place in the world's list of grouped bodies
    float mass_ = 1;
    bool kinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float ccdThreshold_ = 0;
    float ccdRadius_ = 0;
};

}  // namespace zs
