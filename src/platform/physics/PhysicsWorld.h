#pragma once
// The physics system: one Bullet world for the running scene, stepped once per fixed step
// (Engine.h, phase 2). Each step:
//  1. sync       apply added/removed colliders and bodies; static and kinematic objects
//                (and dynamic ones that were moved by hand) take their transform's pose
//  2. simulate   one Bullet step of the fixed step length
//  3. write back dynamic bodies set their transforms, parents before children
//  4. contacts   pairs that began to touch this step: OnTriggerEnter / OnCollisionEnter to
//                the components of both sides (the collider's object and, if different,
//                its body's object), once per new pair
// Contact rules: a pair reports when at least one side is a dynamic body, or when one side is
// a trigger and either side has a body or is a character controller. Static, kinematic and
// controller objects never report among themselves.
// Queries sync first, so they see objects created or moved earlier in the frame (one of
// static geometry only syncs what it can meet).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Math.h"
#include "platform/physics/RaycastHit.h"

class btDiscreteDynamicsWorld;
class btTypedConstraint;
class btCollisionObject;
class btConvexShape;

namespace zs {

class Collider;
class Rigidbody;
class CharacterController;

class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The engine's physics world, or null when none was added.
    static PhysicsWorld* Of(Engine& engine);

    void OnFixedStep(Engine& engine, float dt) override;
    void OnSceneUnloaded(Engine& engine) override;
    /// The scene's colliders join the simulation during its load, not in its first frame.
    std::string OnSceneBuilt(Engine& engine, const SceneInfo& scene) override;

    /// m/s² (default 0, -9.81, 0).
    Vec3 gravity() const;
    void SetGravity(Vec3 g);

    /// What an overlap, a sweep or a penetration test looks at.
    enum class Solids {
        All,       ///< everything solid
        Fixed,     ///< static geometry only (no body)
        Moving,    ///< kinematic bodies only (Penetration: what pushes a controller)
    };
    /// Nearest hit along the ray within maxDistance (m) on a layer in layerMask.
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                 std::uint32_t layerMask, bool hitTriggers);
    /// Fills `out` (cleared first) with every collider overlapping the sphere; returns the count.
    std::size_t OverlapSphere(Vec3 centre, float radius, std::vector<Collider*>& out,
                              std::uint32_t layerMask, bool hitTriggers, Solids solids = Solids::All);

    /// Applies pending changes and transform moves now (queries and steps do it themselves).
    void Sync();
    /// The part of Sync a query of static geometry (Solids::Fixed) needs: the colliders with
    /// an object of their own, new or moved. Bodies stay as they were until the next Sync.
    void SyncFixed();

    /// Joins two bodies; the world owns the constraint and drops it when either body goes.
    /// The joint is in force while both bodies are simulated (neither grouped nor disabled).
    void AddJoint(Rigidbody* a, Rigidbody* b, std::unique_ptr<btTypedConstraint> joint);
    struct JointOptions {
        bool collide = false;  ///< the joined bodies still collide with each other
        /// Each time the joint takes hold, a's frame is set from the bodies' poses then, so
        /// the joint holds them as they are (a cone-twist or hinge joint).
        bool holdPose = false;
    };
    /// Same for a constraint the caller owns; it stays valid until RemoveJoint, DropJoints
    /// of either body, or the world's end. The world keeps its slot in the constraint's user id.
    void AddJoint(Rigidbody* a, Rigidbody* b, btTypedConstraint* joint, JointOptions options);
    void RemoveJoint(btTypedConstraint* joint);
    /// Removes every joint of `b` (its object is being destroyed).
    void DropJoints(Rigidbody* b);
    std::size_t jointCount() const;

    /// The Bullet world (benchmarks, tools).
    btDiscreteDynamicsWorld* bullet() const;

    // ---- for the physics components -----------------------------------------------------
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void ColliderChanged(Collider* c);
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);
    /// Kinematic, gravity or mass changed: re-enter the world with the new settings.
    void BodyChanged(Rigidbody* b);
    /// The collider a Bullet object (and compound child index) stands for.
    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;

    struct SweepHit {
        float fraction = 1;
        Vec3 point{0}, normal{0, 1, 0};
        Collider* collider = nullptr;
    };
    /// Nearest blocking hit of `shape` moved from `from` to `to` (upright), ignoring `self`,
    /// triggers and surfaces the move leaves.
    bool Sweep(const btConvexShape* shape, Vec3 from, Vec3 to, const btCollisionObject* self,
               SweepHit& hit, Solids solids = Solids::All);
    /// Same for a sphere of `radius` m, which needs no shape of the caller's.
    bool SphereSweep(float radius, Vec3 from, Vec3 to, SweepHit& hit, Solids solids);
    /// Bounds of the static geometry (the map); false when there is none.
    bool StaticBounds(Vec3& lo, Vec3& hi);
    /// Normal and point of the first solid surface on the segment, ignoring `self`.
    bool SurfaceNormal(Vec3 from, Vec3 to, const btCollisionObject* self, Vec3& normal, Vec3& point);
    /// Deepest penetration of `self` into static geometry (Fixed), kinematic bodies
    /// (Moving) or both (All): the push-out vector (zero when free).
    Vec3 DeepestPenetration(btCollisionObject* self, Solids solids = Solids::All);

private:
    Rigidbody* KinematicHost(const Rigidbody* b) const;
    void MarkBelowPending(Rigidbody* b);
    void Merge(Rigidbody* b);
    void Unmerge(Rigidbody* b);
    void RegroupBelow(Rigidbody* b);
    void EnterBullet(Rigidbody* b);
    void LeaveBullet(Rigidbody* b);
    static Vec3 VelocityOf(const Collider* c);
    static bool AwakeAtStepStart(const btCollisionObject* o);
    void Detach(Collider* c);
    void Attach(Collider* c);  // a pending collider into a body's compound or its own object
    void SyncOwnPoses();
    void MarkShapeDirty(Rigidbody* b);  // its compound is rebuilt at the next Sync
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zs
