/*
 * Ties a collider's lifetime and setting changes to the PhysicsWorld. Enabling registers it,
 * disabling or destroying it removes it, and a change in between queues it for the world's next
 * Sync. While world_ is null, setters only mark the shape stale, which makes the first Sync after
 * enabling rebuild it.
 */
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Engine.h"
#include "platform/engine/TypeInfo.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace zs {

Collider::Collider() = default;

Collider::~Collider() {
    if (world_) world_->RemoveCollider(this);
}

void Collider::SetTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    ShapeChanged();
}

void Collider::SetCenter(Vec3 local) {
    center_ = local;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // The body that Sync assigned wins; otherwise the nearest active one is looked up, starting at
    // this object.
    if (body_) return body_;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* b = t->gameObject().GetComponent<Rigidbody>(); b && b->isActiveAndEnabled())
            return b;
    return nullptr;
}

Vec3 Collider::worldCenter() const { return transform().TransformPoint(center_); }

void Collider::OnEnable() {
    world_ = PhysicsWorld::Of(gameObject().engine());
    if (!world_) {
        Log::Errorf("{} on '{}': no PhysicsWorld system in the engine; the collider is inert",
                    Type().name(), gameObject().path());
        return;
    }
    world_->AddCollider(this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(this);
    world_ = nullptr;
}

void Collider::ShapeChanged() {
    shapeStale_ = true;
    if (world_) world_->ColliderChanged(this);
}

}  // namespace zs
