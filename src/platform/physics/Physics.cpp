/*
 * Answers scene queries by finding the current engine's PhysicsWorld anew on each call and
 * forwarding to it, so no world pointer is kept between calls. The overloads funnel into one full
 * version that turns the trigger choice into a bool. Without a world, queries report no hit or an
 * empty list, gravity reads as a default, and setting it does nothing.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace zs {
namespace {

PhysicsWorld* World() {
    Engine* e = Engine::Current();
    PhysicsWorld* w = e ? PhysicsWorld::Of(*e) : nullptr;
    if (!w) {
        // Set once for the whole process, so queries made every frame without a world log a single
        // error, even if a different engine becomes current later.
        static bool told = false;
        if (!told) Log::Error("Physics query without a PhysicsWorld system: nothing is hit");
        told = true;
    }
    return w;
}

}  // namespace

GameObject* RaycastHit::gameObject() const {
    Collider* c = collider.get();
    return c ? &c->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    GameObject* go = gameObject();
    return go ? &go->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, TriggerQuery triggers) {
    PhysicsWorld* w = World();
    return w && w->Raycast(origin, direction, hit, maxDistance, layerMask, triggers == TriggerQuery::Include);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                      TriggerQuery triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                      TriggerQuery triggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

std::size_t Physics::OverlapSphereStatic(Vec3 centre, float radius, std::vector<Collider*>& results) {
    // Cleared before the world lookup, so a caller reusing the vector never sees the previous
    // query's colliders when there is no world.
    results.clear();
    PhysicsWorld* w = World();
    return w ? w->OverlapSphere(centre, radius, results, kAllLayers, false, PhysicsWorld::Solids::Fixed) : 0;
}

bool Physics::SphereCastStatic(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                               float maxDistance) {
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN is rejected too; a zero direction would otherwise
    // be divided by its own length below.
    if (!(len > 1e-8f) || !(maxDistance > 0)) return false;
    PhysicsWorld* w = World();
    if (!w) return false;
    // Cut before the end point is computed, because the sweep's fraction is relative to this
    // shortened length.
    maxDistance = std::min(maxDistance, kMaxRayDistance);
    const Vec3 dir = direction / len;
    PhysicsWorld::SweepHit s;
    if (!w->SphereSweep(radius, origin, origin + dir * maxDistance, s, PhysicsWorld::Solids::Fixed)) return false;
    // The direction was normalized, so its length does not matter: with direction (0, 0, 2),
    // maxDistance 20 and fraction 0.25, the centre travelled 5 m.
    hit.distance = s.fraction * maxDistance;
    hit.point = s.point;
    hit.normal = s.normal;
    hit.collider = s.collider;
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 centre, float radius, std::uint32_t layerMask,
                                              TriggerQuery triggers) {
    std::vector<Collider*> out;
    OverlapSphere(centre, radius, out, layerMask, triggers);
    return out;
}

std::size_t Physics::OverlapSphere(Vec3 centre, float radius, std::vector<Collider*>& results,
                                   std::uint32_t layerMask, TriggerQuery triggers) {
    results.clear();
    PhysicsWorld* w = World();
    return w ? w->OverlapSphere(centre, radius, results, layerMask, triggers == TriggerQuery::Include) : 0;
}

Vec3 Physics::gravity() {
    PhysicsWorld* w = World();
    // Earth gravity along -Y stands in without a world, so callers computing trajectories still
    // get a usable value.
    return w ? w->gravity() : Vec3(0, -9.81f, 0);
}

void Physics::SetGravity(Vec3 g) {
    if (PhysicsWorld* w = World()) w->SetGravity(g);
}

}  // namespace zs
