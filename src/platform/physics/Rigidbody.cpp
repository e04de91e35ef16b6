/*
 * Keeps a body's settings in fields and pushes them into a Bullet body that exists from
 * construction, so the setters work before any world is known. Enabling looks up the PhysicsWorld
 * and joins it; disabling only leaves it, while joints are dropped on destruction. ApplyFlags is
 * the one place that brings flags, activation, mass, damping and gravity in line together, and its
 * steps depend on their order. Forces take effect only on a dynamic body that is in the world,
 * whereas velocities can be set on a dynamic body outside it.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SpareBuffers.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsFlags.h"
#include "platform/physics/PhysicsWorld.h"

namespace zs {

ZS_REFLECT(Rigidbody) {
    t.property("mass", &Rigidbody::mass, &Rigidbody::SetMass);
    t.property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetKinematic);
    t.property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity);
    t.property("drag", &Rigidbody::drag, &Rigidbody::SetDrag);
    t.property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag);
    t.property("ccdMotionThreshold", &Rigidbody::ccdMotionThreshold, &Rigidbody::SetCcdMotionThreshold);
    t.property("ccdSweptSphereRadius", &Rigidbody::ccdSweptSphereRadius, &Rigidbody::SetCcdSweptSphereRadius);
    // The velocity setters ignore a kinematic body, so isKinematic has to be off before either of
    // these is written.
    t.property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity);
    t.property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity);
}

namespace {
// Shared by the bodies that have no shape of their own. Bullet bodies don't own their shapes, so a
// single static one can serve them all.
btEmptyShape& NoShape() {
    static btEmptyShape shape;
    return shape;
}
}  // namespace

Rigidbody::Rigidbody() {
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, &NoShape(), btVector3(1, 1, 1));
    body_ = std::make_unique<btRigidBody>(info);
}

// Does nothing once OnDestroy has cleared world_. Otherwise the body must leave the world here,
// before body_ is freed and Bullet is left with a dangling pointer.
Rigidbody::~Rigidbody() {
    if (world_) {
        world_->RemoveBody(this);
        world_->DropJoints(this);
    }
}

void Rigidbody::OnEnable() {
    world_ = PhysicsWorld::Of(gameObject().engine());
    if (!world_) {
        Log::Errorf("Rigidbody on '{}': no PhysicsWorld system in the engine; the body is inert",
                    gameObject().path());
        return;
    }
    world_->AddBody(this);
}

// Keeps world_, so that OnDestroy can still reach the world to drop the joints.
void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(this);
}

namespace {
// Counts go's own colliders as well and doesn't stop at nested bodies, so the result is an upper
// limit for one body's list.
std::size_t CollidersBelow(const GameObject& go) {
    std::size_t n = 0;
    for (const auto& c : go.components()) n += dynamic_cast<const Collider*>(c.get()) != nullptr;
    for (const Transform* child : go.transform().children()) n += CollidersBelow(child->gameObject());
    return n;
}
}  // namespace

void Rigidbody::TradeBuffers(SpareBuffers& spares) {
    // Room for every collider it could carry (all below it, while it heads a kinematic
    // group), so neither joining a world nor a ragdoll's fall grows the lists.
    if (spares.sizing()) {
        const std::size_t n = CollidersBelow(gameObject());
        colliders_.reserve(n);
        childSync_.reserve(n);
    }
    spares.Trade(colliders_);
    spares.Trade(childSync_);
}

void Rigidbody::OnDestroy() {
    if (world_) world_->DropJoints(this);
    world_ = nullptr;
}

void Rigidbody::ApplyMassProps() {
    btCollisionShape* shape = body_->getCollisionShape();
    if (kinematic_) {
        body_->setMassProps(0, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(1, 1, 1);
        // An empty shape has no inertia to calculate, and zero inertia would keep the body from
        // turning. It gets a tenth of its mass per axis instead: 5 kg gives 0.5.
        const bool empty = !shape || shape == &NoShape() ||
                           (shape->isCompound() && static_cast<btCompoundShape*>(shape)->getNumChildShapes() == 0);
        if (!empty)
            shape->calculateLocalInertia(mass_, inertia);
        else
            inertia *= mass_ * 0.1f;
        body_->setMassProps(mass_, inertia);
    }
    // setMassProps changes only the local inertia; this refreshes the world-space inverse, which
    // AddTorque reads.
    body_->updateInertiaTensor();
}

void Rigidbody::DropShape() { body_->setCollisionShape(&NoShape()); }

void Rigidbody::ApplyFlags() {
    int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!body_->getCollisionShape()) body_->setCollisionShape(&NoShape());
    if (kinematic_) {
        body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet must not put it to sleep, as its transform may move it at any time.
        body_->setActivationState(DISABLE_DEACTIVATION);
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body_->setCollisionFlags(flags);
        // Forced, because the plain setter refuses to leave DISABLE_DEACTIVATION; activate then
        // also resets the sleep timer.
        body_->forceActivationState(ACTIVE_TAG);
        body_->activate(true);
    }
    // Has to come before setGravity, which turns the acceleration into a force using the current
    // mass.
    ApplyMassProps();
    body_->setDamping(drag_, angularDrag_);
    int bodyFlags = body_->getFlags();
    if (useGravity_ && world_) {
        body_->setFlags(bodyFlags & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(world_->bullet()->getGravity());
    } else {
        // Without this flag Bullet would give the body the world's gravity when it is added. A
        // body with no world yet takes this branch too.
        body_->setFlags(bodyFlags | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
    body_->setUserIndex(kinematic_ ? physics_flags::kKinematic : physics_flags::kDynamic);
}

void Rigidbody::SetMass(float kg) {
    // Written as a negation so that NaN is refused too.
    if (!(kg > 0)) {
        Log::Errorf("Rigidbody on '{}': mass {} is not positive; kept {}", gameObject().path(), kg, mass_);
        return;
    }
    mass_ = kg;
    ApplyMassProps();
}

void Rigidbody::SetKinematic(bool on) {
    if (kinematic_ == on) return;
    kinematic_ = on;
    // A body in the world or in a group may change another body's shape by switching, so the world
    // handles it.
    if (world_ && (inWorld_ || merged_)) world_->BodyChanged(this);
    else ApplyFlags();
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    // Also wakes a dynamic body, which would otherwise stay asleep in the air when gravity
    // returns.
    ApplyFlags();
}

void Rigidbody::SetCcdMotionThreshold(float m) {
    ccdThreshold_ = std::max(0.0f, m);
    body_->setCcdMotionThreshold(ccdThreshold_);
}

void Rigidbody::SetCcdSweptSphereRadius(float m) {
    ccdRadius_ = std::max(0.0f, m);
    body_->setCcdSweptSphereRadius(ccdRadius_);
}

void Rigidbody::SetDrag(float d) {
    // Only the lower end is limited here; Bullet clamps damping to 0..1, so a drag of 3 reads back
    // as 3 but acts as 1.
    drag_ = std::max(0.0f, d);
    body_->setDamping(drag_, angularDrag_);
}

void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = std::max(0.0f, d);
    body_->setDamping(drag_, angularDrag_);
}

Vec3 Rigidbody::velocity() const { return ToGlm(body_->getLinearVelocity()); }
Vec3 Rigidbody::angularVelocity() const { return ToGlm(body_->getAngularVelocity()); }

void Rigidbody::SetVelocity(Vec3 v) {
    if (kinematic_) return;
    body_->setLinearVelocity(ToBt(v));
    body_->activate(true);
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (kinematic_) return;
    body_->setAngularVelocity(ToBt(w));
    body_->activate(true);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    return inWorld_ ? ToGlm(body_->getCenterOfMassPosition()) : transform().position();
}

void Rigidbody::AddForce(Vec3 f, ForceMode mode) {
    if (kinematic_ || !inWorld_) return;
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(ToBt(f)); break;
        // Multiplying by mass cancels Bullet's division: 2 m/s² on 5 kg is applied as 10 N.
        case ForceMode::Acceleration: body_->applyCentralForce(ToBt(f * mass_)); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(ToBt(f)); break;
        case ForceMode::VelocityChange:
            body_->setLinearVelocity(body_->getLinearVelocity() + ToBt(f));
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddTorque(Vec3 t, ForceMode mode) {
    if (kinematic_ || !inWorld_) return;
    // Only Acceleration uses this. A kinematic body's inverse tensor is zero and can't be
    // inverted, so the return above must stay first.
    const btMatrix3x3 inertia = body_->getInvInertiaTensorWorld().inverse();
    switch (mode) {
        case ForceMode::Force: body_->applyTorque(ToBt(t)); break;
        case ForceMode::Acceleration: body_->applyTorque(inertia * ToBt(t)); break;
        case ForceMode::Impulse: body_->applyTorqueImpulse(ToBt(t)); break;
        case ForceMode::VelocityChange:
            body_->setAngularVelocity(body_->getAngularVelocity() + ToBt(t));
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const Vec3 com = worldCenterOfMass();
    const float dist = glm::length(com - centre);
    if (radius > 0 && dist > radius) return;
    // With force 100 and radius 10, a body 4 m away gets 60. Distance is taken from the real
    // centre, so the upward modifier changes the direction but not the strength.
    const float strength = radius > 0 ? force * (1 - dist / radius) : force;
    Vec3 dir = com - (centre - Vec3(0, upwardsModifier, 0));
    const float len = glm::length(dir);
    // A centre of mass right on the lowered centre gives no direction, so the push goes straight
    // up rather than dividing by zero.
    dir = len > 1e-6f ? dir / len : kUp;
    AddForce(dir * strength, mode);
}

bool Rigidbody::IsSleeping() const { return !kinematic_ && !body_->isActive(); }
void Rigidbody::WakeUp() { body_->activate(true); }

}  // namespace zs
