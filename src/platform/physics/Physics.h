#pragma once
// Scene queries for game code, on the current engine's PhysicsWorld. Layer masks have one
// bit per object layer (0..31); gameplay rays use AllLayersExcept(8).

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/physics/RaycastHit.h"

namespace zs {

class Collider;

enum class TriggerQuery { Include, Ignore };

class Physics {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    /// Every layer but 2 ("ignore ray casts").
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);
    /// Longest ray, m; longer requests are cut to it.
    static constexpr float kMaxRayDistance = 1e5f;

    static constexpr std::uint32_t LayerBit(int layer) { return 1u << layer; }
    static constexpr std::uint32_t AllLayersExcept(int layer) { return ~(1u << layer); }

    /// Nearest hit within maxDistance (m) on a layer of layerMask; `hit` is set on success.
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit,
                        float maxDistance = kMaxRayDistance,
                        std::uint32_t layerMask = kDefaultRaycastLayers,
                        TriggerQuery triggers = TriggerQuery::Include);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kMaxRayDistance,
                        std::uint32_t layerMask = kDefaultRaycastLayers,
                        TriggerQuery triggers = TriggerQuery::Include);
    /// Whether anything is hit (no hit data).
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kMaxRayDistance,
                        std::uint32_t layerMask = kDefaultRaycastLayers,
                        TriggerQuery triggers = TriggerQuery::Include);

    /// A sphere of `radius` m moved from `origin` along `direction` up to maxDistance m
    /// against static geometry only (colliders without a body: walls, floors, furniture;
    /// triggers never): true on a hit, with `hit.distance` how far the centre got before
    /// touching. A surface the sphere starts in and moves out of is not hit.
    static bool SphereCastStatic(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                                 float maxDistance);

    /// Static colliders (no body, no trigger) overlapping the sphere, into `results`: the
    /// map's walls and furniture. Bodies are not even tested, which keeps a query made among
    /// a crowd's bones cheap.
    static std::size_t OverlapSphereStatic(Vec3 centre, float radius, std::vector<Collider*>& results);

    /// Every collider overlapping the sphere (centre, radius in m).
    static std::vector<Collider*> OverlapSphere(Vec3 centre, float radius,
                                                std::uint32_t layerMask = kAllLayers,
                                                TriggerQuery triggers = TriggerQuery::Include);
    /// Same into `results` (cleared first, capacity kept: no allocation once warm); the count.
    static std::size_t OverlapSphere(Vec3 centre, float radius, std::vector<Collider*>& results,
                                     std::uint32_t layerMask = kAllLayers,
                                     TriggerQuery triggers = TriggerQuery::Include);

    /// m/s².
    static Vec3 gravity();
    static void SetGravity(Vec3 g);
};

}  // namespace zs
