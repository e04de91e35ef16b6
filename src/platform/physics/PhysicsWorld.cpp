#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <new>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Engine.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/DeliverToComponents.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsEvents.h"
#include "platform/physics/PhysicsFlags.h"
#include "platform/physics/ProxyPairCache.h"
#include "platform/physics/RayShapes.h"
#include "platform/physics/RayWalk.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereShapes.h"
#include "platform/physics/SweepShapes.h"

namespace zs {
namespace {

using namespace physics_flags;

// A trigger counts as entered on overlap; a solid pair as soon as Bullet keeps a contact
// point for it, which is when the solver starts pushing (a few mm before touching).
constexpr float kTriggerTouch = 0.0f;

const void* OwnerOf(const btCollisionObject* o) {
    if (o->getUserIndex2() == kKindCollider) {
        auto* c = static_cast<const Collider*>(o->getUserPointer());
        if (Rigidbody* b = c->attachedRigidbody(); b && (o->getUserIndex() & kAttached)) return b;
        return c;
    }
    return o->getUserPointer();
}

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (a->getUserIndex2() == kKindNone || b->getUserIndex2() == kKindNone) return false;
        const int fa = a->getUserIndex(), fb = b->getUserIndex();
        if (OwnerOf(a) == OwnerOf(b)) return false;
        const bool solidDynamic = ((fa & kDynamic) && !(fa & kTrigger)) || ((fb & kDynamic) && !(fb & kTrigger));
        if (solidDynamic) return true;
        if ((fa | fb) & kTrigger) return ((fa | fb) & kHasBody) != 0;
        return false;
    }
};

btTransform PoseOf(const Collider* c) {
    return ToBt(c->worldCenter(), c->isController() ? QuatIdentity() : c->transform().rotation());
}

// Sets a joint's frame in body a from where the bodies are now, b's frame kept: the joint
// then holds them as they stand (a ragdoll falls from the pose it was animated in).
void HoldPose(btTypedConstraint& c) {
    const btTransform bInA = c.getRigidBodyA().getWorldTransform().inverse() * c.getRigidBodyB().getWorldTransform();
    if (c.getConstraintType() == CONETWIST_CONSTRAINT_TYPE) {
        auto& k = static_cast<btConeTwistConstraint&>(c);
        k.setFrames(bInA * k.getBFrame(), k.getBFrame());
    } else if (c.getConstraintType() == HINGE_CONSTRAINT_TYPE) {
        auto& k = static_cast<btHingeConstraint&>(c);
        k.setFrames(bInA * k.getBFrame(), k.getBFrame());
    }
}

bool InMask(const Collider* c, std::uint32_t mask) {
    return (mask >> c->gameObject().layer()) & 1u;
}

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    ProxyPairCache pairCache;  // outlives the broadphase, which does not own it
    btDbvtBroadphase broadphase{&pairCache};
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    std::vector<Collider*> colliders;  // every registered collider
    std::vector<Collider*> owned;      // those with their own Bullet object
    std::vector<Collider*> attached;   // owned triggers that follow a body
    std::vector<Collider*> pending;
    std::size_t pendingJoining = 0;  // the first ones of pending, seen by SyncFixed to join bodies
    // Scratch lists kept between calls so that switching pooled objects allocates nothing.
    std::vector<Collider*> pendingWork, below;
    std::vector<Rigidbody*> bodiesBelow;
    std::vector<Rigidbody*> bodies;
    std::vector<Rigidbody*> grouped;  // kinematic bodies whose colliders a body above carries
    bool orderDirty = false;
    bool shapesDirty = false;   // some body's shapeDirty_ is set
    std::uint64_t nextOrder = 0;
    unsigned syncedChanges = ~0u;  // Transform::changeCount() when every pose was last in sync
    unsigned ownSyncedChanges = ~0u;  // same for the colliders with an object of their own

    // Joints sit in stable slots (the constraint's user id names its slot) and on a list
    // per body, so a body's joints are found without a search. `seq` is the order they
    // were added: Bullet gets them back in that order, as it always has.
    struct Joint {
        std::unique_ptr<btTypedConstraint> owned;  // null: the caller owns c
        btTypedConstraint* c = nullptr;            // null: a free slot
        Rigidbody* a = nullptr;
        Rigidbody* b = nullptr;
        JointOptions options;
        bool inWorld = false;
        bool ready = false;  // in `ready`
        std::uint64_t seq = 0;
        int next[2] = {-1, -1}, prev[2] = {-1, -1};  // a's list, b's list (-1: the end)
        int Side(const Rigidbody* x) const { return a == x ? 0 : 1; }
    };
    std::vector<Joint> joints;
    int freeJoint = -1;
    std::size_t liveJoints = 0;
    std::uint64_t nextJointSeq = 0;
    // (seq, slot) of joints whose bodies both came into the world since the last Sync:
    // only a body's entry or a new joint makes one ready, so a horde's limbs waiting for
    // their deaths cost nothing meanwhile.
    std::vector<std::pair<std::uint64_t, int>> ready;

    int NewJoint(btTypedConstraint* c, std::unique_ptr<btTypedConstraint> own, Rigidbody* a, Rigidbody* b,
                 JointOptions options) {
        int slot = freeJoint;
        if (slot >= 0) freeJoint = joints[static_cast<std::size_t>(slot)].next[0];
        else {
            slot = static_cast<int>(joints.size());
            joints.emplace_back();
        }
        Joint& j = joints[static_cast<std::size_t>(slot)];
        j = Joint{};
        j.owned = std::move(own);
        j.c = c;
        j.a = a;
        j.b = b;
        j.options = options;
        j.seq = nextJointSeq++;
        c->setUserConstraintId(slot);
        for (Rigidbody* x : {a, b}) {  // at the end of x's list: the lists stay in seq order
            if (x == b && a == b) break;
            const int side = j.Side(x);
            if (x->jointHead_ < 0) {
                x->jointHead_ = slot;
                continue;
            }
            int last = x->jointHead_;
            for (;;) {
                Joint& l = joints[static_cast<std::size_t>(last)];
                if (l.next[l.Side(x)] < 0) break;
                last = l.next[l.Side(x)];
            }
            Joint& l = joints[static_cast<std::size_t>(last)];
            l.next[l.Side(x)] = slot;
            j.prev[side] = last;
        }
        ++liveJoints;
        MarkReady(slot);
        return slot;
    }
    void MarkReady(int slot) {
        Joint& j = joints[static_cast<std::size_t>(slot)];
        if (j.ready || j.inWorld || !j.a->inWorld_ || !j.b->inWorld_) return;
        j.ready = true;
        ready.emplace_back(j.seq, slot);
    }
    // Out of both bodies' lists and back to the free slots (Bullet let go of it already).
    void FreeJoint(int slot) {
        Joint& j = joints[static_cast<std::size_t>(slot)];
        for (Rigidbody* x : {j.a, j.b}) {
            if (x == j.b && j.a == j.b) break;
            const int side = j.Side(x);
            if (j.prev[side] >= 0) {
                Joint& p = joints[static_cast<std::size_t>(j.prev[side])];
                p.next[p.Side(x)] = j.next[side];
            } else {
                x->jointHead_ = j.next[side];
            }
            if (j.next[side] >= 0) {
                Joint& n = joints[static_cast<std::size_t>(j.next[side])];
                n.prev[n.Side(x)] = j.prev[side];
            }
        }
        j = Joint{};  // a ready entry for it no longer matches its seq
        j.next[0] = freeJoint;
        freeJoint = slot;
        --liveJoints;
    }
    int SlotOf(const btTypedConstraint* c) const {
        const int slot = c->getUserConstraintId();
        if (slot >= 0 && static_cast<std::size_t>(slot) < joints.size() && joints[static_cast<std::size_t>(slot)].c == c)
            return slot;
        // Someone else set the id: look for it rather than leave a freed joint in Bullet.
        for (std::size_t i = 0; i < joints.size(); ++i)
            if (joints[i].c == c) return static_cast<int>(i);
        return -1;
    }

    struct Pair {
        std::uint64_t k0, k1;
        Collider* c0;
        Collider* c1;
        bool trigger, touching;
        Vec3 point, normal;  // normal from c1 toward c0
        bool operator<(const Pair& o) const { return k0 != o.k0 ? k0 < o.k0 : k1 < o.k1; }
    };
    std::vector<Pair> current;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> entered, nextEntered, merged;
    std::vector<char> resting;  // per entered pair: its manifold was left alone this step
    struct Pending {
        Ref<Collider> self, other;
        bool trigger;
        Vec3 point, normal, relVel;
    };
    std::vector<Pending> events;

    btSphereShape querySphere{1};
    btCollisionObject queryObject;

    Impl() {
        // A level's worth of colliders, bodies and touching pairs up front, so a crowd that
        // grows or piles up late in a level does not grow the lists mid-frame.
        constexpr std::size_t kColliders = 4096, kBodies = 1024, kPairs = 2048;
        for (auto* list : {&colliders, &owned, &attached, &pending, &pendingWork, &below}) list->reserve(kColliders);
        for (auto* list : {&bodies, &grouped, &bodiesBelow}) list->reserve(kBodies);
        current.reserve(kPairs);
        joints.reserve(kBodies * 2);
        ready.reserve(kBodies * 2);
        for (auto* list : {&entered, &nextEntered, &merged}) list->reserve(kPairs);
        resting.reserve(kPairs);
        events.reserve(kPairs / 4);
        world.setGravity(btVector3(0, -9.81f, 0));
        // Only moving objects need new bounds each step; Sync refreshes those it moves by hand.
        world.setForceUpdateAllAabbs(false);
        // Six solver passes a step, the usual game-engine default: stacks and ragdolls hold,
        // and Bullet's ten cost a good part of a busy step.
        world.getSolverInfo().m_numIterations = 6;
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        queryObject.setCollisionShape(&querySphere);
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the system (a removed system) become inert.
    auto& w = impl_->world;
    for (auto& j : impl_->joints) {
        if (!j.c) continue;
        if (j.inWorld) w.removeConstraint(j.c);
        j.a->jointHead_ = j.b->jointHead_ = -1;
    }
    for (Collider* c : impl_->colliders) {
        if (c->object_) w.removeCollisionObject(c->object_.get());
        c->object_.reset();
        c->body_ = nullptr;
        c->world_ = nullptr;
    }
    for (Rigidbody* b : impl_->bodies) {
        if (b->body_->isInWorld()) w.removeRigidBody(b->body_.get());
        b->inWorld_ = false;
        b->colliders_.clear();
        b->world_ = nullptr;
    }
    for (Rigidbody* b : impl_->grouped) {
        b->merged_ = false;
        b->world_ = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Of(Engine& e) { return e.GetSystem<PhysicsWorld>(); }

btDiscreteDynamicsWorld* PhysicsWorld::bullet() const { return &impl_->world; }

Vec3 PhysicsWorld::gravity() const { return ToGlm(impl_->world.getGravity()); }

void PhysicsWorld::SetGravity(Vec3 g) {
    impl_->world.setGravity(ToBt(g));
    for (Rigidbody* b : impl_->bodies) b->ApplyFlags();
}

// ---- registration -----------------------------------------------------------------------

namespace {
void MarkPending(std::vector<Collider*>& pending, Collider* c, bool& flag) {
    if (flag) return;
    flag = true;
    pending.push_back(c);
}
}  // namespace

void PhysicsWorld::AddCollider(Collider* c) {
    impl_->colliders.push_back(c);
    MarkPending(impl_->pending, c, c->pending_);
}

void PhysicsWorld::ColliderChanged(Collider* c) { MarkPending(impl_->pending, c, c->pending_); }

void PhysicsWorld::Detach(Collider* c) {
    Impl& m = *impl_;
    if (c->object_) {
        m.world.removeCollisionObject(c->object_.get());
        c->spare_ = std::move(c->object_);  // pooled effects switch on and off
        std::erase(m.owned, c);
        if (c->body_) std::erase(m.attached, c);
    } else if (Rigidbody* b = c->body_) {
        // Take the shape out of the compound now: the collider's shape may be freed next.
        if (b->shape_ && b->shape_->isCompound() && c->shape_)
            static_cast<btCompoundShape*>(b->shape_.get())->removeChildShape(c->shape_.get());
        if (b->body_->getCollisionShape() == c->shape_.get()) b->DropShape();
        std::erase(b->colliders_, c);
        MarkShapeDirty(b);
    }
    c->body_ = nullptr;
}

void PhysicsWorld::MarkShapeDirty(Rigidbody* b) {
    b->shapeDirty_ = true;
    impl_->shapesDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    Impl& m = *impl_;
    Detach(c);
    std::erase(m.colliders, c);
    if (c->pending_) {
        std::erase(m.pending, c);
        m.pendingJoining = 0;
    }
    c->pending_ = false;
    // The shape stays for the next enable (pooled effects and shells switch on and off).
}

// ---- kinematic groups -------------------------------------------------------------------
// A kinematic body whose nearest body above is kinematic too (the bones of an animated body)
// does not enter Bullet on its own: its colliders join that body's shape. A crowd of animated
// bodies then costs the broadphase one entry each, not one per bone. The bone enters on its
// own once it or the body above turns dynamic (a ragdoll falling).

Rigidbody* PhysicsWorld::KinematicHost(const Rigidbody* b) const {
    for (const Transform* t = b->transform().parent(); t; t = t->parent())
        if (auto* a = t->gameObject().GetComponent<Rigidbody>();
            a && a->world_ == this && (a->inWorld_ || a->merged_) && a->isActiveAndEnabled())
            return a->isKinematic() ? a : nullptr;  // the nearest body decides
    return nullptr;
}

void PhysicsWorld::MarkBelowPending(Rigidbody* b) {
    Impl& m = *impl_;
    std::vector<Collider*>& below = m.below;
    below.clear();
    b->gameObject().GetComponentsInChildren<Collider>(below);
    for (Collider* c : below)
        if (c->world_ == this) MarkPending(m.pending, c, c->pending_);
}

void PhysicsWorld::Merge(Rigidbody* b) {
    if (b->inWorld_) LeaveBullet(b);
    b->merged_ = true;
    b->groupedAt_ = static_cast<int>(impl_->grouped.size());
    impl_->grouped.push_back(b);
    MarkBelowPending(b);
}

void PhysicsWorld::Unmerge(Rigidbody* b) {
    b->merged_ = false;
    // The list's order means nothing: the last one takes the place.
    auto& grouped = impl_->grouped;
    const auto at = static_cast<std::size_t>(b->groupedAt_);
    if (at < grouped.size() && grouped[at] == b) {
        grouped[at] = grouped.back();
        grouped[at]->groupedAt_ = static_cast<int>(at);
        grouped.pop_back();
    }
    b->groupedAt_ = -1;
    MarkBelowPending(b);
}

void PhysicsWorld::RegroupBelow(Rigidbody* b) {
    std::vector<Rigidbody*>& below = impl_->bodiesBelow;
    below.clear();
    b->gameObject().GetComponentsInChildren<Rigidbody>(below);
    for (Rigidbody* x : below) {  // parents first; nothing below adds or removes bodies
        if (x == b || x->world_ != this || !(x->inWorld_ || x->merged_)) continue;
        const bool merge = x->isKinematic() && KinematicHost(x);
        if (merge && !x->merged_) Merge(x);
        else if (!merge && x->merged_) {
            Unmerge(x);
            EnterBullet(x);
        }
    }
}

void PhysicsWorld::AddBody(Rigidbody* b) {
    b->world_ = this;
    if (b->isKinematic() && KinematicHost(b)) Merge(b);
    else EnterBullet(b);
    RegroupBelow(b);
}

void PhysicsWorld::EnterBullet(Rigidbody* b) {
    Impl& m = *impl_;
    b->inWorld_ = true;
    b->ApplyFlags();
    btTransform pose = ToBt(b->transform().position(), b->transform().rotation());
    b->body_->setWorldTransform(pose);
    b->body_->setInterpolationWorldTransform(pose);
    b->syncedVersion_ = b->transform().version();
    b->body_->setUserPointer(b);
    b->body_->setUserIndex2(kKindBody);
    // Bullet takes it at the next Sync, with its compound built (MarkShapeDirty below): a
    // ragdoll switching at death enters once, not once per step of the switch.
    b->order_ = m.nextOrder++;
    m.bodies.push_back(b);
    m.orderDirty = true;
    for (int slot = b->jointHead_; slot >= 0;) {
        m.MarkReady(slot);
        const Impl::Joint& j = m.joints[static_cast<std::size_t>(slot)];
        slot = j.next[j.Side(b)];
    }
    MarkShapeDirty(b);
    // Colliders below may now belong to this body.
    MarkBelowPending(b);
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
    if (b->merged_) Unmerge(b);
    else if (b->inWorld_) LeaveBullet(b);
    else return;
    RegroupBelow(b);  // bodies grouped under it go on their own, or to a body further up
}

void PhysicsWorld::LeaveBullet(Rigidbody* b) {
    Impl& m = *impl_;
    for (int slot = b->jointHead_; slot >= 0;) {
        Impl::Joint& j = m.joints[static_cast<std::size_t>(slot)];
        if (j.inWorld) {
            m.world.removeConstraint(j.c);
            j.inWorld = false;
        }
        slot = j.next[j.Side(b)];
    }
    if (b->body_->isInWorld()) m.world.removeRigidBody(b->body_.get());
    b->inWorld_ = false;
    m.pendingJoining = 0;  // a collider waiting to join it may now stand alone
    for (Collider* c : b->colliders_) {
        c->body_ = nullptr;
        MarkPending(m.pending, c, c->pending_);
    }
    // The lists keep their room for the body's return, and go with a recycled clone to the
    // body built in its place (Rigidbody::TradeBuffers): a respawned crowd allocates none.
    b->colliders_.clear();
    b->childSync_.clear();
    b->shape_.reset();
    b->DropShape();
    MarkShapeDirty(b);
    std::erase(m.bodies, b);
    // Triggers attached to it fall back to static.
    std::erase_if(m.attached, [&](Collider* c) {
        if (c->body_ != b) return false;
        c->body_ = nullptr;
        MarkPending(m.pending, c, c->pending_);
        return true;
    });
    m.orderDirty = true;
}

void PhysicsWorld::BodyChanged(Rigidbody* b) {
    const bool merge = b->isKinematic() && KinematicHost(b);
    if (merge && !b->merged_) {
        Merge(b);
    } else if (!merge && b->merged_) {
        Unmerge(b);
        EnterBullet(b);
    } else if (b->inWorld_ && b->shapeDirty_) {
        b->ApplyFlags();  // Sync re-enters it with its new compound and these settings
    } else if (b->inWorld_) {
        auto& w = impl_->world;
        w.removeRigidBody(b->body_.get());
        b->ApplyFlags();
        w.addRigidBody(b->body_.get());
        impl_->orderDirty = true;
    }
    RegroupBelow(b);
}

void PhysicsWorld::AddJoint(Rigidbody* a, Rigidbody* b, std::unique_ptr<btTypedConstraint> j) {
    btTypedConstraint* c = j.get();
    impl_->NewJoint(c, std::move(j), a, b, {});
}

void PhysicsWorld::AddJoint(Rigidbody* a, Rigidbody* b, btTypedConstraint* j, JointOptions options) {
    impl_->NewJoint(j, nullptr, a, b, options);
}

void PhysicsWorld::RemoveJoint(btTypedConstraint* joint) {
    auto& m = *impl_;
    const int slot = m.SlotOf(joint);
    if (slot < 0) return;
    if (m.joints[static_cast<std::size_t>(slot)].inWorld) m.world.removeConstraint(joint);
    m.FreeJoint(slot);
}

void PhysicsWorld::DropJoints(Rigidbody* b) {
    auto& m = *impl_;
    while (b->jointHead_ >= 0) {
        const int slot = b->jointHead_;
        if (m.joints[static_cast<std::size_t>(slot)].inWorld) m.world.removeConstraint(m.joints[static_cast<std::size_t>(slot)].c);
        m.FreeJoint(slot);
    }
}

std::size_t PhysicsWorld::jointCount() const { return impl_->liveJoints; }

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int child) const {
    switch (o->getUserIndex2()) {
        case kKindCollider: return static_cast<Collider*>(o->getUserPointer());
        case kKindBody: {
            auto* b = static_cast<Rigidbody*>(o->getUserPointer());
            if (b->colliders_.empty()) return nullptr;
            if (child >= 0 && child < static_cast<int>(b->colliders_.size())) return b->colliders_[child];
            return b->colliders_.front();
        }
        default: return nullptr;
    }
}

// ---- sync -------------------------------------------------------------------------------

namespace {

Rigidbody* OwnerBody(Collider* c, PhysicsWorld* w) {
    if (c->isController()) return nullptr;
    for (Transform* t = &c->transform(); t; t = t->parent())
        if (auto* b = t->gameObject().GetComponent<Rigidbody>(); b && b->isActiveAndEnabled() && b->bulletBody() &&
                                                                   PhysicsWorld::Of(b->gameObject().engine()) == w &&
                                                                   !b->grouped())
            return b;
    return nullptr;
}

// Changes when a transform between the collider and its body (the collider's own included)
// is set: a pose relative to the body is recomputed only then, not when the body walks.
std::uint64_t PathStamp(const Rigidbody* b, const Collider* c) {
    std::uint64_t stamp = 0;
    for (const Transform* t = &c->transform(); t && t != &b->transform(); t = t->parent())
        stamp = std::max(stamp, t->localStamp());
    return stamp;
}

btTransform InverseOf(const Rigidbody* b) {
    return ToBt(b->transform().position(), b->transform().rotation()).inverse();
}

btTransform RelativePose(const Rigidbody* b, const Collider* c) { return InverseOf(b) * PoseOf(c); }

}  // namespace

void PhysicsWorld::Attach(Collider* c) {
    Impl& m = *impl_;
    auto& w = m.world;
    c->pending_ = false;
    Detach(c);
    Vec3 scale = c->transform().lossyScale();
    if (!c->shape_ || c->shapeStale_ || scale != c->shapeScale_) {
        c->shape_ = c->CreateShape(scale);
        c->shapeScale_ = scale;
        c->shapeStale_ = false;
    }
    c->syncedVersion_ = c->transform().version();
    Rigidbody* owner = OwnerBody(c, this);
    if (owner && owner->inWorld_ && !c->isTrigger()) {
        c->body_ = owner;
        owner->colliders_.push_back(c);
        MarkShapeDirty(owner);
        return;
    }
    std::unique_ptr<btCollisionObject> obj = std::move(c->spare_);
    if (obj) {  // as new, in the same storage
        obj->~btCollisionObject();
        new (obj.get()) btCollisionObject();
    } else {
        obj = std::make_unique<btCollisionObject>();
    }
    obj->setCollisionShape(c->shape_.get());
    obj->setWorldTransform(PoseOf(c));
    int flags = 0, cf = btCollisionObject::CF_STATIC_OBJECT;
    if (c->isController()) {
        flags |= kController;
        cf = btCollisionObject::CF_KINEMATIC_OBJECT;
        obj->setActivationState(DISABLE_DEACTIVATION);
    }
    if (c->isTrigger()) {
        flags |= kTrigger;
        cf |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        obj->setActivationState(DISABLE_DEACTIVATION);
        if (owner && owner->inWorld_) {
            flags |= kAttached;
            c->body_ = owner;
            m.attached.push_back(c);
            if (!owner->isKinematic()) flags |= kDynamic;
        }
    }
    // Static geometry sleeps: its bounds are refreshed only when Sync moves it, and
    // pairs of it with sleeping bodies are skipped.
    if (flags == 0) obj->setActivationState(ISLAND_SLEEPING);
    obj->setCollisionFlags(cf);
    obj->setUserPointer(c);
    obj->setUserIndex(flags);
    obj->setUserIndex2(kKindCollider);
    w.addCollisionObject(obj.get());
    c->object_ = std::move(obj);
    m.owned.push_back(c);
}

void PhysicsWorld::SyncOwnPoses() {
    Impl& m = *impl_;
    if (Transform::changeCount() == m.ownSyncedChanges) return;
    m.ownSyncedChanges = Transform::changeCount();
    auto& w = m.world;
    const Transform* lastParent = nullptr;  // map geometry comes in runs of siblings
    std::uint64_t parentVersion = 0;
    for (Collider* c : m.owned) {
        const Transform& t = c->transform();
        if (t.parent() != lastParent || !lastParent) {
            lastParent = t.parent();
            parentVersion = lastParent ? lastParent->version() : 0;
        }
        const std::uint64_t v = std::max(parentVersion, t.localStamp());
        if (v == c->syncedVersion_) continue;
        c->syncedVersion_ = v;
        Vec3 scale = c->transform().lossyScale();
        if (glm::any(glm::greaterThan(glm::abs(scale - c->shapeScale_), Vec3(1e-5f)))) {
            c->shape_ = c->CreateShape(scale);
            c->shapeScale_ = scale;
            c->object_->setCollisionShape(c->shape_.get());
        }
        c->object_->setWorldTransform(PoseOf(c));
        w.updateSingleAabb(c->object_.get());
    }
}

void PhysicsWorld::SyncFixed() {
    // What a query of static geometry can meet: colliders with an object of their own (map
    // pieces, triggers, controllers) and their poses. Colliders joining a body, the bodies'
    // compounds, joints and poses wait for the next full Sync (a blast's ragdolls, every
    // walking zombie's bones).
    Impl& m = *impl_;
    if (!m.pending.empty()) {
        std::vector<Collider*>& now = m.pendingWork;
        now.clear();
        // Those seen before still join their bodies unless a body left since; many static
        // queries in a frame of deaths then look at each new bone once.
        std::size_t kept = m.pendingJoining;
        for (std::size_t i = kept; i < m.pending.size(); ++i) {
            Collider* c = m.pending[i];
            Rigidbody* owner = c->object_ ? nullptr : OwnerBody(c, this);
            if (owner && owner->inWorld_ && !c->isTrigger()) m.pending[kept++] = c;
            else now.push_back(c);
        }
        m.pending.resize(kept);
        m.pendingJoining = kept;
        for (Collider* c : now) Attach(c);
        now.clear();
    }
    SyncOwnPoses();
}

void PhysicsWorld::Sync() {
    Impl& m = *impl_;
    auto& w = m.world;

    // 1. colliders whose owner or shape changed: detach, then attach to a body or own object
    if (!m.pending.empty()) {
        std::vector<Collider*>& todo = m.pendingWork;
        todo.swap(m.pending);  // both keep their capacity
        m.pendingJoining = 0;
        for (Collider* c : todo) Attach(c);
        todo.clear();
    }

    // 2. bodies whose collider set changed: rebuild the compound and the mass properties.
    //    Queries call Sync often; the lists are walked only when something changed.
    if (m.shapesDirty) {
        for (Rigidbody* b : m.bodies) {
            if (!b->shapeDirty_) continue;
            b->shapeDirty_ = false;
            b->childSync_.resize(b->colliders_.size());
            if (b->body_->isInWorld()) w.removeRigidBody(b->body_.get());
            if (b->colliders_.size() == 1 && &b->colliders_[0]->gameObject() == &b->gameObject() &&
                b->colliders_[0]->center() == Vec3(0)) {
                // One centred collider on the body's own object: its shape is the body's shape,
                // no compound in between (the common case, and cheaper in every contact test).
                Collider* c = b->colliders_[0];
                c->childIndex_ = 0;
                b->shape_.reset();
                b->body_->setCollisionShape(c->shape_.get());
                b->ApplyFlags();
                w.addRigidBody(b->body_.get());
                continue;
            }
            // A few children are cheaper to scan than to keep in a tree that every pose updates.
            auto compound = std::make_unique<btCompoundShape>(b->colliders_.size() > 16);
            for (std::size_t i = 0; i < b->colliders_.size(); ++i) {
                Collider* c = b->colliders_[i];
                compound->addChildShape(RelativePose(b, c), c->shape_.get());
                c->childIndex_ = static_cast<int>(i);
                b->childSync_[i] = {PathStamp(b, c)};
            }
            b->shape_ = std::move(compound);
            b->body_->setCollisionShape(b->shape_.get());
            b->ApplyFlags();
            w.addRigidBody(b->body_.get());
        }
    }

    m.shapesDirty = false;

    // 3. joints whose bodies are both in the world, in the order they were added
    if (!m.ready.empty()) {
        std::sort(m.ready.begin(), m.ready.end());
        for (const auto& [seq, slot] : m.ready) {
            Impl::Joint& j = m.joints[static_cast<std::size_t>(slot)];
            if (!j.c || j.seq != seq) continue;  // removed meanwhile
            j.ready = false;
            if (j.inWorld || !j.a->inWorld_ || !j.b->inWorld_) continue;  // a body left again
            if (j.options.holdPose) HoldPose(*j.c);
            w.addConstraint(j.c, !j.options.collide);
            j.inWorld = true;
        }
        m.ready.clear();
    }

    // 4. poses: static, trigger, controller and kinematic objects follow their transform;
    //    a dynamic body moved by hand is teleported
    SyncOwnPoses();
    if (Transform::changeCount() == m.syncedChanges && !m.orderDirty) return;  // nothing moved
    m.syncedChanges = Transform::changeCount();
    for (Rigidbody* b : m.bodies) {
        const std::uint64_t sv = b->transform().subtreeVersion();
        if (sv == b->syncedSubtree_) continue;  // neither the body nor a bone moved
        b->syncedSubtree_ = sv;
        const std::uint64_t v = b->transform().version();
        if (v != b->syncedVersion_) {
            b->syncedVersion_ = v;
            btTransform pose = ToBt(b->transform().position(), b->transform().rotation());
            b->body_->setWorldTransform(pose);
            if (!b->isKinematic()) {
                b->body_->setInterpolationWorldTransform(pose);
                b->body_->activate(true);
            }
            w.updateSingleAabb(b->body_.get());
        }
        const std::uint64_t below = b->transform().belowVersion();
        if (below == b->syncedBelow_) continue;  // it moved as a whole
        b->syncedBelow_ = below;
        bool childMoved = false;
        btTransform bodyInverse;  // worked out for the first child that moved
        for (std::size_t i = 0; i < b->colliders_.size(); ++i) {
            Collider* c = b->colliders_[i];
            if (&c->gameObject() == &b->gameObject()) continue;
            Rigidbody::ChildSync& synced = b->childSync_[i];
            const std::uint64_t stamp = PathStamp(b, c);
            if (stamp == synced.stamp) continue;  // nothing between it and the body moved
            synced.stamp = stamp;
            if (!childMoved) bodyInverse = InverseOf(b);
            static_cast<btCompoundShape*>(b->shape_.get())
                ->updateChildTransform(static_cast<int>(i), bodyInverse * PoseOf(c), false);
            childMoved = true;
        }
        if (childMoved) {  // the bounds once for all the children that moved
            static_cast<btCompoundShape*>(b->shape_.get())->recalculateLocalAabb();
            w.updateSingleAabb(b->body_.get());
        }
    }

    if (m.orderDirty) {
        m.orderDirty = false;
        for (Rigidbody* b : m.bodies) {
            int d = 0;
            for (const Transform* t = b->transform().parent(); t; t = t->parent()) ++d;
            b->depth_ = d;
        }
        // Parents first; among equals, the order they joined (std::sort needs no buffer).
        std::sort(m.bodies.begin(), m.bodies.end(), [](const Rigidbody* a, const Rigidbody* b) {
            return a->depth_ != b->depth_ ? a->depth_ < b->depth_ : a->order_ < b->order_;
        });
    }
}

// ---- the step ---------------------------------------------------------------------------

bool PhysicsWorld::AwakeAtStepStart(const btCollisionObject* o) {
    if (o->getUserIndex2() == kKindBody) return static_cast<const Rigidbody*>(o->getUserPointer())->awakeAtStepStart_;
    return o->isActive();  // own objects: static geometry sleeps for good, the rest never does
}

Vec3 PhysicsWorld::VelocityOf(const Collider* c) {
    if (c->isController()) return static_cast<const CharacterController*>(c)->velocity();
    if (Rigidbody* b = c->attachedRigidbody()) return b->stepStartVelocity_;
    return Vec3(0);
}

void PhysicsWorld::OnFixedStep(Engine&, float dt) {
    Impl& m = *impl_;
    Sync();
    bool sweeps = false;
    for (Rigidbody* b : m.bodies) {
        b->stepStartVelocity_ = ToGlm(b->body_->getLinearVelocity());
        b->awakeAtStepStart_ = b->body_->isActive();
        sweeps |= b->ccdThreshold_ > 0 && !b->kinematic_;
    }
    // Bullet's continuous mode stretches every moving body's bounds over its next step, which
    // only its sweeps need; contacts are found at the current poses either way. Off unless a
    // body sweeps (a grenade in flight): a corpse pile then has far fewer pairs and tree updates.
    m.world.getDispatchInfo().m_useContinuous = sweeps;
    m.world.stepSimulation(dt, 0, dt);

    // write back, parents first so a child's world pose is not moved again by its parent
    for (Rigidbody* b : m.bodies) {
        if (b->isKinematic() || !b->body_->isActive()) continue;
        const btTransform& t = b->body_->getWorldTransform();
        b->transform().SetPositionAndRotation(ToGlm(t.getOrigin()), ToGlm(t.getRotation()));
    }
    for (Rigidbody* b : m.bodies) {
        if (b->isKinematic()) continue;
        b->syncedVersion_ = b->transform().version();
        b->syncedSubtree_ = b->transform().subtreeVersion();  // its bones moved with it
        b->syncedBelow_ = b->transform().belowVersion();
    }

    // contacts: every touching pair of this step, sorted by key
    m.current.clear();
    m.resting.assign(m.entered.size(), 0);
    const int manifolds = m.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* pm = m.dispatcher.getManifoldByIndexInternal(i);
        const int n = pm->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = pm->getBody0();
        const btCollisionObject* o1 = pm->getBody1();
        // Without a compound side every point names the same pair.
        const bool single = !o0->getCollisionShape()->isCompound() && !o1->getCollisionShape()->isCompound();
        if (!AwakeAtStepStart(o0) && !AwakeAtStepStart(o1)) {
            // Bullet skipped the pair: nothing began, what had begun goes on.
            for (int p = 0; p < (single ? 1 : n); ++p) {
                const btManifoldPoint& cp = pm->getContactPoint(p);
                Collider* c0 = ColliderOf(o0, cp.m_index0);
                Collider* c1 = ColliderOf(o1, cp.m_index1);
                if (!c0 || !c1 || c0 == c1) continue;
                const std::pair key{std::min(c0->instanceId(), c1->instanceId()), std::max(c0->instanceId(), c1->instanceId())};
                const auto at = std::lower_bound(m.entered.begin(), m.entered.end(), key);
                if (at != m.entered.end() && *at == key) m.resting[at - m.entered.begin()] = 1;
            }
            continue;
        }
        const bool trigger = ((o0->getUserIndex() | o1->getUserIndex()) & kTrigger) != 0;
        // Take the deepest point of a single pair.
        int deepest = 0;
        if (single)
            for (int p = 1; p < n; ++p)
                if (pm->getContactPoint(p).getDistance() < pm->getContactPoint(deepest).getDistance()) deepest = p;
        for (int p = single ? deepest : 0; p < (single ? deepest + 1 : n); ++p) {
            const btManifoldPoint& cp = pm->getContactPoint(p);
            Collider* c0 = ColliderOf(o0, cp.m_index0);
            Collider* c1 = ColliderOf(o1, cp.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            Impl::Pair pair{c0->instanceId(), c1->instanceId(), c0, c1, trigger,
                            !trigger || cp.getDistance() <= kTriggerTouch, ToGlm(cp.getPositionWorldOnB()),
                            ToGlm(cp.m_normalWorldOnB)};
            if (pair.k0 > pair.k1) {
                std::swap(pair.k0, pair.k1);
                std::swap(pair.c0, pair.c1);
                pair.normal = -pair.normal;
            }
            m.current.push_back(pair);
        }
    }
    std::sort(m.current.begin(), m.current.end(), [](const Impl::Pair& a, const Impl::Pair& b) {
        if (a.k0 != b.k0 || a.k1 != b.k1) return a < b;
        return a.touching > b.touching;  // a touching point first
    });
    m.nextEntered.clear();
    m.events.clear();
    for (std::size_t i = 0; i < m.current.size();) {
        const Impl::Pair& p = m.current[i];
        std::pair<std::uint64_t, std::uint64_t> key{p.k0, p.k1};
        const bool was = std::binary_search(m.entered.begin(), m.entered.end(), key);
        if (was || p.touching) m.nextEntered.push_back(key);
        if (!was && p.touching) {
            Vec3 v0 = VelocityOf(p.c0), v1 = VelocityOf(p.c1);
            m.events.push_back({p.c0, p.c1, p.trigger, p.point, p.normal, v1 - v0});
            m.events.push_back({p.c1, p.c0, p.trigger, p.point, -p.normal, v0 - v1});
        }
        while (i < m.current.size() && m.current[i].k0 == key.first && m.current[i].k1 == key.second) ++i;
    }
    // merge the resting pairs back in; both lists are sorted
    m.merged.clear();
    std::size_t a = 0;
    for (std::size_t r = 0; r < m.entered.size(); ++r) {
        if (!m.resting[r]) continue;
        while (a < m.nextEntered.size() && m.nextEntered[a] < m.entered[r]) m.merged.push_back(m.nextEntered[a++]);
        if (a < m.nextEntered.size() && m.nextEntered[a] == m.entered[r]) ++a;
        m.merged.push_back(m.entered[r]);
    }
    m.merged.insert(m.merged.end(), m.nextEntered.begin() + static_cast<std::ptrdiff_t>(a), m.nextEntered.end());
    m.entered.swap(m.merged);

    // deliver after the walk: handlers may add bodies, move or destroy objects
    std::vector<Impl::Pending> events;
    events.swap(m.events);
    for (const auto& e : events) {
        Collider* self = e.self.get();
        Collider* other = e.other.get();
        if (!self || !other) continue;
        GameObject* receivers[2] = {&self->gameObject(), nullptr};
        if (Rigidbody* b = self->attachedRigidbody(); b && &b->gameObject() != receivers[0])
            receivers[1] = &b->gameObject();
        for (GameObject* go : receivers) {
            if (!go) continue;
            if (e.trigger) {
                TriggerEvent ev{other, &other->gameObject(), self};
                DeliverToComponents(*go, "OnTriggerEnter", [&](Component* c) { c->OnTriggerEnter(ev); });
            } else {
                CollisionEvent ev{other, &other->gameObject(), other->attachedRigidbody(), self,
                                  e.point, e.normal, e.relVel};
                DeliverToComponents(*go, "OnCollisionEnter", [&](Component* c) { c->OnCollisionEnter(ev); });
            }
        }
    }
    if (m.events.empty()) m.events.swap(events);  // keep the capacity
}

void PhysicsWorld::OnSceneUnloaded(Engine&) {
    // The old scene's components removed themselves; forget its contact pairs.
    impl_->entered.clear();
    impl_->events.clear();
}

std::string PhysicsWorld::OnSceneBuilt(Engine&, const SceneInfo&) {
    Sync();
    return {};
}

// ---- queries ----------------------------------------------------------------------------

namespace {

struct NearestRay : btCollisionWorld::RayResultCallback {
    const PhysicsWorld* world;
    std::uint32_t mask;
    bool triggers;
    btVector3 from, to;
    mutable Collider* collider = nullptr;
    mutable btVector3 normal;
    const btCollisionObject* ignore = nullptr;
    NearestRay(const PhysicsWorld* w, std::uint32_t m, bool t, const btVector3& f, const btVector3& e)
        : world(w), mask(m), triggers(t), from(f), to(e) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == ignore || o->getUserIndex2() == kKindNone || (!triggers && (o->getUserIndex() & kTrigger)))
            return false;
        const btCollisionShape* shape = o->getCollisionShape();
        // Boxes and spheres are answered here, exactly and without Bullet's iterative cast;
        // so are compounds made only of them (a zombie's bones), child by child.
        if (!shape->isCompound()) {
            Collider* c = world->ColliderOf(o, -1);
            if (!c || !InMask(c, mask)) return false;
            return !Consider(o, *shape, o->getWorldTransform(), c);
        }
        const auto& compound = static_cast<const btCompoundShape&>(*shape);
        const int n = compound.getNumChildShapes();
        for (int i = 0; i < n; ++i)
            if (!IsSimpleShape(*compound.getChildShape(i))) return true;  // Bullet checks layers per hit
        const btTransform& pose = o->getWorldTransform();
        for (int i = 0; i < n; ++i) {
            const btCollisionShape& part = *compound.getChildShape(i);
            const btTransform& local = compound.getChildTransform(i);
            // Most bones lie off the ray: their bounding sphere says so before any pose is made.
            if (Misses(pose(local.getOrigin()), SimpleShapeRadius(part))) continue;
            Collider* c = world->ColliderOf(o, i);
            if (!c || !InMask(c, mask)) continue;
            Consider(o, part, pose * local, c);
        }
        return false;
    }
    // True when the segment surely passes outside the sphere (rounding left on its side).
    bool Misses(const btVector3& centre, btScalar radius) const {
        const btVector3 along = to - from, m = centre - from;
        const btScalar l2 = along.length2();
        const btScalar t = l2 > 0 ? btClamped(m.dot(along) / l2, btScalar(0), btScalar(1)) : btScalar(0);
        return (m - along * t).length2() > radius * radius * btScalar(1.001) + btScalar(1e-6);
    }
    // False when the shape needs Bullet's own test.
    bool Consider(const btCollisionObject* o, const btCollisionShape& shape, const btTransform& pose,
                  Collider* c) const {
        bool hits = false;
        RayShapeHit h;
        if (!RayAgainstSimpleShape(from, to, shape, pose, hits, h)) return false;
        if (hits && h.fraction < m_closestHitFraction) {
            auto* self = const_cast<NearestRay*>(this);
            self->m_closestHitFraction = h.fraction;
            self->m_collisionObject = o;
            collider = c;
            normal = h.normal;
        }
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        int child = r.m_localShapeInfo && r.m_collisionObject->getCollisionShape()->isCompound()
                        ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = world->ColliderOf(r.m_collisionObject, child);
        if (!c || !InMask(c, mask)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        normal = normalInWorld ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// Static geometry has no body; a kinematic body (or a collider grouped into one) does.
bool Admits(const btCollisionObject* o, PhysicsWorld::Solids solids) {
    const int flags = o->getUserIndex();
    switch (solids) {
        case PhysicsWorld::Solids::All: return true;
        case PhysicsWorld::Solids::Fixed: return (flags & kHasBody) == 0 && o->getUserIndex2() != kKindBody;
        case PhysicsWorld::Solids::Moving: return (flags & kKinematic) != 0;
    }
    return true;
}

struct SphereOverlap : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld* world;
    const btCollisionObject* query;
    std::uint32_t mask;
    bool triggers;
    std::vector<Collider*>& out;
    PhysicsWorld::Solids solids = PhysicsWorld::Solids::All;
    SphereOverlap(const PhysicsWorld* w, const btCollisionObject* q, std::uint32_t m, bool t,
                  std::vector<Collider*>& o)
        : world(w), query(q), mask(m), triggers(t), out(o) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o->getUserIndex2() != kKindNone && (triggers || !(o->getUserIndex() & kTrigger)) && Admits(o, solids);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > kSphereTouch) return 0;  // some algorithms report near misses too
        const btCollisionObjectWrapper* w = w0->getCollisionObject() == query ? w1 : w0;
        const btCollisionObject* o = w->getCollisionObject();
        Add(o, o->getCollisionShape()->isCompound() ? w->m_index : -1);
        return 0;
    }
    void Add(const btCollisionObject* o, int child) {
        Collider* c = world->ColliderOf(o, child);
        if (c && InMask(c, mask) && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
};

// The objects the sphere's bounds meet, in the broadphase's order as Bullet's contactTest
// takes them; boxes, spheres and capsules (alone or as a compound's children, in child
// order) are answered exactly here, without building a contact algorithm per object.
struct SphereWalk : btBroadphaseAabbCallback {
    SphereOverlap& cb;
    btCollisionWorld& world;
    btCollisionObject& query;
    btVector3 centre;
    btScalar radius;
    SphereWalk(SphereOverlap& c, btCollisionWorld& w, btCollisionObject& q, const btVector3& at, btScalar r)
        : cb(c), world(w), query(q), centre(at), radius(r) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (o == &query || !cb.needsCollision(o->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = o->getCollisionShape();
        const btTransform& pose = o->getWorldTransform();
        bool touches = false;
        if (!shape->isCompound()) {
            if (!SphereAgainstSimpleShape(centre, radius, *shape, pose, touches)) world.contactPairTest(&query, o, cb);
            else if (touches) cb.Add(o, -1);
            return true;
        }
        const auto& compound = static_cast<const btCompoundShape&>(*shape);
        const int n = compound.getNumChildShapes();
        // A tree walks its children in its own order, and other shapes need Bullet: both as Bullet does.
        bool simple = compound.getDynamicAabbTree() == nullptr;
        for (int i = 0; i < n && simple; ++i) simple = SphereAnswers(*compound.getChildShape(i));
        if (!simple) {
            world.contactPairTest(&query, o, cb);
            return true;
        }
        for (int i = 0; i < n; ++i) {
            SphereAgainstSimpleShape(centre, radius, *compound.getChildShape(i), pose * compound.getChildTransform(i), touches);
            if (touches) cb.Add(o, i);
        }
        return true;
    }
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self;
    const btConvexShape* shape;
    btTransform start;
    btVector3 dir;
    SweepCallback(const btConvexShape* c, const btTransform& from, const btVector3& to, const btCollisionObject* s)
        : ClosestConvexResultCallback(from.getOrigin(), to), self(s), shape(c), start(from),
          dir((to - from.getOrigin()).normalized()) {}
    PhysicsWorld::Solids solids = PhysicsWorld::Solids::All;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self || o->getUserIndex2() == kKindNone || !o->hasContactResponse()) return false;
        if (!Admits(o, solids)) return false;
        const btCollisionShape* target = o->getCollisionShape();
        if (target->isCompound()) return true;
        // Boxes, spheres and capsules are answered here, exactly and without Bullet's
        // conservative advancement.
        bool hits = false;
        SweepShapeHit h;
        if (!SweepAgainstSimpleShape(*shape, start, m_convexToWorld, *target, o->getWorldTransform(), hits, h))
            return true;
        if (hits) const_cast<SweepCallback*>(this)->Take(o, -1, h.fraction, h.normal, h.point);
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const int part = r.m_localShapeInfo && r.m_hitCollisionObject->getCollisionShape()->isCompound()
                             ? r.m_localShapeInfo->m_triangleIndex : -1;
        Take(r.m_hitCollisionObject, part, r.m_hitFraction, n, r.m_hitPointLocal);
        return m_closestHitFraction;
    }
    void Take(const btCollisionObject* o, int part, btScalar fraction, const btVector3& n, const btVector3& point) {
        if (n.dot(dir) > -0.05f) return;  // a surface the move leaves or grazes
        if (fraction >= m_closestHitFraction) return;
        m_closestHitFraction = fraction;
        m_hitCollisionObject = o;
        m_hitNormalWorld = n;
        m_hitPointWorld = point;
        child = part;
    }
    int child = -1;
};

struct Penetration : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    PhysicsWorld::Solids solids;
    btVector3 push{0, 0, 0};
    float deepest = 0;
    Penetration(const btCollisionObject* s, PhysicsWorld::Solids which) : self(s), solids(which) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o->getUserIndex2() != kKindNone && o->hasContactResponse() &&
               !(o->getUserIndex() & kDynamic) && !(o->getUserIndex() & kController) && Admits(o, solids);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float d = cp.getDistance();
        if (d < deepest) {
            deepest = d;
            const btVector3 n = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            push = n * -d;
        }
        return 0;
    }
};

}  // namespace

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, bool hitTriggers) {
    const float len = glm::length(direction);
    if (!(len > 1e-8f) || !(maxDistance > 0)) return false;
    maxDistance = std::min(maxDistance, 1e5f);
    Sync();
    const Vec3 dir = direction / len;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    NearestRay cb(this, layerMask, hitTriggers, from, to);
    WalkRay(impl_->broadphase, from, to, cb);
    if (!cb.collider) return false;
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.point = origin + dir * hit.distance;
    hit.normal = ToGlm(cb.normal.normalized());
    hit.collider = cb.collider;
    return true;
}

std::size_t PhysicsWorld::OverlapSphere(Vec3 centre, float radius, std::vector<Collider*>& out,
                                        std::uint32_t layerMask, bool hitTriggers, Solids solids) {
    out.clear();
    if (!(radius > 0)) return 0;
    if (solids == Solids::Fixed) SyncFixed();
    else Sync();
    Impl& m = *impl_;
    m.querySphere.setUnscaledRadius(radius);
    m.queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    SphereOverlap cb(this, &m.queryObject, layerMask, hitTriggers, out);
    cb.solids = solids;
    btVector3 lo, hi;
    m.querySphere.getAabb(m.queryObject.getWorldTransform(), lo, hi);
    SphereWalk walk(cb, m.world, m.queryObject, ToBt(centre), m.querySphere.getRadius());
    m.broadphase.aabbTest(lo, hi, walk);
    return out.size();
}

bool PhysicsWorld::Sweep(const btConvexShape* shape, Vec3 from, Vec3 to,
                         const btCollisionObject* self, SweepHit& hit, Solids solids) {
    if (glm::length(to - from) < 1e-7f) return false;
    const btTransform a(btQuaternion::getIdentity(), ToBt(from));
    const btTransform b(btQuaternion::getIdentity(), ToBt(to));
    SweepCallback cb(shape, a, b.getOrigin(), self);
    cb.solids = solids;
    impl_->world.convexSweepTest(shape, a, b, cb, 0);
    if (!cb.hasHit()) return false;
    hit.fraction = cb.m_closestHitFraction;
    hit.point = ToGlm(cb.m_hitPointWorld);
    hit.normal = ToGlm(cb.m_hitNormalWorld.normalized());
    hit.collider = ColliderOf(cb.m_hitCollisionObject, cb.child);
    return true;
}

bool PhysicsWorld::SurfaceNormal(Vec3 from, Vec3 to, const btCollisionObject* self, Vec3& normal,
                                 Vec3& point) {
    NearestRay cb(this, ~0u, false, ToBt(from), ToBt(to));
    cb.ignore = self;
    WalkRay(impl_->broadphase, ToBt(from), ToBt(to), cb);
    if (!cb.collider) return false;
    normal = ToGlm(cb.normal.normalized());
    point = from + (to - from) * cb.m_closestHitFraction;
    return true;
}

bool PhysicsWorld::SphereSweep(float radius, Vec3 from, Vec3 to, SweepHit& hit, Solids solids) {
    if (solids == Solids::Fixed) SyncFixed();
    else Sync();
    btSphereShape sphere(std::max(radius, 1e-3f));
    return Sweep(&sphere, from, to, nullptr, hit, solids);
}

bool PhysicsWorld::StaticBounds(Vec3& lo, Vec3& hi) {
    Sync();
    bool any = false;
    const btCollisionObjectArray& all = impl_->world.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
        const btCollisionObject* o = all[i];
        if (o->getUserIndex2() == kKindNone || !Admits(o, Solids::Fixed) || !o->hasContactResponse()) continue;
        btVector3 a, b;
        o->getCollisionShape()->getAabb(o->getWorldTransform(), a, b);
        lo = any ? glm::min(lo, ToGlm(a)) : ToGlm(a);
        hi = any ? glm::max(hi, ToGlm(b)) : ToGlm(b);
        any = true;
    }
    return any;
}

Vec3 PhysicsWorld::DeepestPenetration(btCollisionObject* self, Solids solids) {
    Penetration cb(self, solids);
    impl_->world.contactTest(self, cb);
    return ToGlm(cb.push);
}

}  // namespace zs
