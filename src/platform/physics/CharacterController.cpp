#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ColliderReflect.h"
#include "platform/physics/DeliverToComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeTriangles.h"

namespace zs {

ZS_REFLECT(CharacterController) {
    t.property("center", static_cast<Vec3 (CharacterController::*)() const>(&Collider::center),
               static_cast<void (CharacterController::*)(Vec3)>(&Collider::SetCenter));
    // Plain fields: writing height or radius rebuilds nothing, while Slide reads them directly.
    // Call RefreshShape after a change so the swept shape matches.
    t.field("height", &CharacterController::height);
    t.field("radius", &CharacterController::radius);
    t.field("stepOffset", &CharacterController::stepOffset);
    t.field("slopeLimit", &CharacterController::slopeLimit);
    t.field("skinWidth", &CharacterController::skinWidth);
    t.op("RefreshShape", &CharacterController::RefreshShape);
}

namespace {
constexpr int kMaxSlides = 4;
constexpr int kMaxDepenetration = 4;
constexpr std::size_t kHitRoom = 16;  // colliders one move may touch: one per sweep, each once
}  // namespace

// Object scale is ignored and the axis is fixed to Y. The height never falls below the diameter:
// radius 0.5 with height 0.6 gives a sphere 1 m tall.
std::unique_ptr<btCollisionShape> CharacterController::CreateShape(Vec3) const {
    const float r = std::max(0.01f, radius);
    return CapsuleCollider::MakeShape(r, std::max(height, 2 * r), 1);
}

void CharacterController::AppendTriangles(std::vector<Vec3>& v, std::vector<int>& idx) const {
    const float r = std::max(0.01f, radius);
    shapes::AppendCapsule(glm::translate(Mat4(1), worldCenter()), 1, r, std::max(height, 2 * r), v, idx);
}

void CharacterController::OnDisable() {
    Collider::OnDisable();
    // With the flags cleared, the first Move after enabling again counts as airborne and gets no
    // step lift.
    flags_ = kCollidedNone;
    velocity_ = Vec3(0);
}

// Advances pos along delta until something blocks it. True means blocked, with normal and
// lastHitPoint_ set and done holding the fraction of delta travelled; false leaves normal
// untouched and done at 1.
bool CharacterController::SweepMove(Vec3& pos, Vec3 delta, float& done, Vec3& normal) {
    done = 1;
    const float len = glm::length(delta);
    if (len < 1e-7f) return false;
    const Vec3 dir = delta / len;
    PhysicsWorld::SweepHit hit;
    auto* shape = static_cast<const btConvexShape*>(shape_.get());
    if (!world_->Sweep(shape, pos, pos + dir * (len + skinWidth), object_.get(), hit)) {
        pos += delta;
        return false;
    }
    // The sweep reaches skinWidth past the target and the stop backs off by as much, which keeps
    // the gap. For a 1 m move with skin 0.02, a hit at fraction 0.5 gives 0.51 - 0.02 = 0.49 m.
    // The clamp stops a capsule already inside the gap from moving backwards.
    const float travel = std::clamp(hit.fraction * (len + skinWidth) - skinWidth, 0.0f, len);
    pos += dir * travel;
    done = travel / len;
    normal = hit.normal;
    lastHitPoint_ = hit.point;
    if (hit.collider) {
        // One entry per collider, keeping the first contact, however many sweeps touch it. Move
        // fills in the direction and length later.
        for (const ControllerHit& h : hits_)
            if (h.collider == hit.collider) return true;
        hits_.push_back(ControllerHit{this, hit.collider, &hit.collider->gameObject(),
                                      hit.collider->attachedRigidbody(), hit.point, hit.normal,
                                      Vec3(0), 0});
    }
    return true;
}

CharacterController::Attempt CharacterController::Slide(Vec3 start, Vec3 motion, bool allowStep) {
    Attempt r;
    r.pos = start;
    const float startFeet = start.y - std::max(height, 2 * radius) * 0.5f;
    // A surface is walkable when its normal's y reaches this cosine, about 0.707 for 45 degrees.
    const float cosLimit = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
    const Vec3 horizontal{motion.x, 0, motion.z};
    float done;
    Vec3 n;

    // 1. up: the step lift and any upward part of the move
    const float stepLift = allowStep ? stepOffset : 0;
    const float up = stepLift + std::max(motion.y, 0.0f);
    float lifted = up;
    if (up > 0 && SweepMove(r.pos, Vec3(0, up, 0), done, n)) {
        r.flags |= kCollidedAbove;
        lifted = up * done;
    }
    // Only the step's share of the rise is taken back in phase 3. With a lift of 0.3 and an upward
    // motion of 0.2, an unblocked rise of 0.5 gives back 0.3 and keeps the jump's 0.2.
    const float stepPart = std::min(lifted, stepLift);

    // 2. sides: slide along what blocks, walls by their horizontal normal
    Vec3 remaining = horizontal;
    const Vec3 wanted = glm::length(horizontal) > 0 ? glm::normalize(horizontal) : Vec3(0);
    for (int i = 0; i < kMaxSlides && glm::length(remaining) > 1e-6f; ++i) {
        if (!SweepMove(r.pos, remaining, done, n)) break;
        r.flags |= kCollidedSides;
        // Too steep to walk: dropping the vertical part keeps the slide from climbing the face. At
        // 45 degrees, normal (-0.8, 0.6, 0) becomes (-1, 0, 0). Walkable slopes keep their full
        // normal, so the remaining motion turns uphill.
        if (n.y < cosLimit) {
            Vec3 flat{n.x, 0, n.z};
            if (glm::length(flat) < 1e-4f) break;
            n = glm::normalize(flat);
        }
        Vec3 left = remaining * (1 - done);
        left -= n * glm::dot(left, n);
        if (glm::dot(left, wanted) <= 1e-6f) break;  // no progress: don't jitter back
        remaining = left;
    }

    // 3. down: undo the step lift, apply the downward part, and probe for ground
    const float down = stepPart + std::max(-motion.y, 0.0f);
    // Reaches past the requested drop so that nearby ground is found even when motion has no
    // downward part. The probe moves a copy, and r.pos descends by at most down, so probing alone
    // never pulls the character lower.
    const float probe = 2 * skinWidth;
    Vec3 probePos = r.pos;
    if (SweepMove(probePos, Vec3(0, -(down + probe), 0), done, n)) {
        const float fell = (down + probe) * done;
        r.pos.y -= std::min(fell, down);
        // Height of the lower cap's centre. Contacts clearly below it touch the rounded bottom,
        // where an edge can pass for a steep slope.
        const float bottomSphereY = probePos.y - (std::max(height, 2 * radius) * 0.5f - radius);
        if (n.y < cosLimit && lastHitPoint_.y < bottomSphereY - 0.01f) {
            // Resting on an edge gives an inclined contact normal: look at the surfaces on
            // both sides of the contact point; a walkable one no higher than a step above
            // where the move began carries us (a step's top).
            Vec3 side{lastHitPoint_.x - probePos.x, 0, lastHitPoint_.z - probePos.z};
            side = glm::length(side) > 1e-4f ? glm::normalize(side) * 0.02f : Vec3(0);
            const Vec3 contact = lastHitPoint_;
            for (Vec3 offset : {side, -side}) {
                Vec3 surface, at;
                const Vec3 from = contact + offset + Vec3(0, 0.05f, 0);
                if (world_->SurfaceNormal(from, from - Vec3(0, 0.1f, 0), object_.get(), surface, at) &&
                    surface.y >= cosLimit && at.y - startFeet <= stepOffset + skinWidth) {
                    n = surface;
                    break;
                }
            }
        }
        if (n.y >= cosLimit - 1e-4f) {
            r.flags |= kCollidedBelow;
            r.groundNormal = n;
        } else {
            r.flags |= kCollidedSides;
            // Set only when a lift was really taken, which tells Move to repeat the attempt
            // without one.
            r.steepLanding = stepPart > 0;
            // slide down the steep face with what is left of the downward move
            float rest = down - std::min(fell, down);
            Vec3 slide = Vec3(0, -rest, 0) - n * glm::dot(Vec3(0, -rest, 0), n);
            SweepMove(r.pos, slide, done, n);
        }
    } else {
        r.pos.y -= down;
    }
    return r;
}

std::uint8_t CharacterController::Move(Vec3 motion) {
    if (!isActiveAndEnabled() || !world_ || moving_) return kCollidedNone;
    world_->Sync();
    btCollisionObject* self = object_.get();
    if (!self) return kCollidedNone;
    moving_ = true;
    hits_.clear();
    if (hits_.capacity() < kHitRoom) {  // a move in a crowd touches many at once
        hits_.reserve(kHitRoom);
        touched_.reserve(kHitRoom);
        touchedNow_.reserve(kHitRoom);
    }
    const Vec3 start = worldCenter();
    Vec3 pos = start;
    auto place = [&](Vec3 p) {
        self->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(p)));
    };

    // 0. out of static geometry we were put into, then out of kinematic bodies (a crowd
    //    pressing in) by a sweep: what pushes us never moves us into or through a wall.
    for (int i = 0; i < kMaxDepenetration; ++i) {
        place(pos);
        Vec3 push = world_->DeepestPenetration(self, PhysicsWorld::Solids::Fixed);
        if (glm::length(push) < 1e-5f) break;
        pos += push + glm::normalize(push) * (skinWidth * 0.5f);
    }
    for (int i = 0; i < kMaxDepenetration; ++i) {
        place(pos);
        Vec3 push = world_->DeepestPenetration(self, PhysicsWorld::Solids::Moving);
        if (glm::length(push) < 1e-5f) break;
        push += glm::normalize(push) * (skinWidth * 0.5f);
        float done;
        Vec3 n;
        const Vec3 before = pos;
        SweepMove(pos, push, done, n);
        if (glm::length(pos - before) < 1e-5f) break;  // pinned: stay inside the crowd, not the wall
    }

    const bool stepping = (flags_ & kCollidedBelow) && stepOffset > 0 &&
                          glm::length(Vec2(motion.x, motion.z)) > 1e-6f;
    Attempt a = Slide(pos, motion, stepping);
    if (a.steepLanding) {  // the step lift put us on a slope too steep to walk: no lift
        hits_.clear();
        a = Slide(pos, motion, false);
    }
    flags_ = a.flags;

    const Vec3 delta = a.pos - start;
    transform().SetPosition(transform().position() + delta);
    const float dt = Time::deltaTime();
    velocity_ = dt > 0 ? delta / dt : Vec3(0);
    place(a.pos);
    world_->bullet()->updateSingleAabb(self);
    moving_ = false;

    // report after the move, so handlers see the new position
    std::vector<ControllerHit> hits;
    hits.swap(hits_);
    const float len = glm::length(motion);
    const Vec3 dir = len > 0 ? motion / len : Vec3(0);
    for (ControllerHit& h : hits) {
        h.moveDirection = dir;
        h.moveLength = len;
        DeliverToComponents(gameObject(), "OnControllerColliderHit",
                            [&](Component* c) { c->OnControllerColliderHit(h); });
    }
    ReportTouches(hits);
    if (hits_.empty()) hits_.swap(hits);  // keep the capacity
    return flags_;
}

void CharacterController::ReportTouches(const std::vector<ControllerHit>& hits) {
    // The world reports contacts with a dynamic body; a static or kinematic collider the
    // controller walks onto (a land mine) hears of it here, once per touch that begins.
    touchedNow_.clear();
    for (const ControllerHit& h : hits) {
        Collider* other = h.collider;
        if (!other) continue;
        touchedNow_.push_back(other->instanceId());
        const Rigidbody* body = other->attachedRigidbody();
        if (body && !body->isKinematic()) continue;
        if (std::find(touched_.begin(), touched_.end(), other->instanceId()) != touched_.end()) continue;
        const Ref<Collider> keep(other);
        CollisionEvent ev{this, &gameObject(), nullptr, other, h.point, -h.normal,
                          velocity_};
        GameObject* receivers[2] = {&other->gameObject(), nullptr};
        if (body && &body->gameObject() != receivers[0]) receivers[1] = &const_cast<Rigidbody*>(body)->gameObject();
        for (GameObject* go : receivers) {
            if (!go || !keep) continue;
            DeliverToComponents(*go, "OnCollisionEnter", [&](Component* c) { c->OnCollisionEnter(ev); });
        }
    }
    touched_.swap(touchedNow_);
}

}  // namespace zs
