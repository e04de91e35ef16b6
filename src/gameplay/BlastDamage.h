#pragma once
// The damage every explosion deals: 100 (headshot flag 0) to the zombie above each collider
// whose tag contains "Body". A zombie with two body colliders in range is hit twice, which
// kills it (its health reaches 0 on the first, and it dies at its next damage).

#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace zs {
class Collider;
class GameObject;
}

class BlastDamage {
public:
    static constexpr float kDamage = 100;

    static bool TagContains(const zs::GameObject& object, std::string_view part);
    /// Damages the zombie owning `object` when its tag contains "Body". A body collider
    /// without a zombie above it is skipped.
    static void HitBody(zs::GameObject& object);
    /// Every collider within `radius` m of `centre`, into a reused list (physics query).
    static const std::vector<zs::Collider*>& Overlap(zs::Vec3 centre, float radius);
    /// HitBody for every collider in the sphere.
    static void InRadius(zs::Vec3 centre, float radius);
    /// An explosion force on the rigid body of every collider's object in the sphere.
    static void PushInRadius(zs::Vec3 centre, float radius, float force, float lift = 0);
    /// PushInRadius, then InRadius, over one query: the push moves nothing before the next
    /// physics step, so a second query would find the same colliders in the same order. The
    /// zombies this blast kills are pushed no more than by the two calls (they were still
    /// kinematic at the push).
    static void PushAndDamage(zs::Vec3 centre, float radius, float force);
};
