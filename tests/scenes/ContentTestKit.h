#pragma once
// Reading the shipped content for tests: the catalog, each map with its levels, and a walk
// over the built geometry (where a zombie can stand, and where it can walk to).

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "scenes/ContentCatalog.h"
#include "scenes/LevelPlan.h"

namespace zs {
class PhysicsWorld;
}

namespace zs::test {

std::filesystem::path ShippedContent();

/// Every level of every map, read through the catalog (the faults in `errors`).
std::vector<LevelPlan> AllLevels(const ContentCatalog& catalog, ContentErrors& errors);

/// The zombie templates a TimeBased level of `map` cycles through (its GameManager's
/// mlist_Zombies).
std::vector<std::string> TimedZombies(const ContentCatalog& catalog, const std::string& map);


/// A zombie template's numbers, as its ZombieController fields give them (the field
/// defaults where the template leaves them out).
struct ZombieStats {
    double health = 100, walkSpeed = 1.1, runSpeed = 3;
    bool special = false;  // the special body: not human-type
};
ZombieStats StatsOf(const ContentCatalog& catalog, const std::string& zombieTemplate);

/// How hard a zombie template is: health and speed against the common walker; a special
/// body hits three times as hard.
double Threat(const ContentCatalog& catalog, const std::string& zombieTemplate);

/// Grid walk over built geometry with a real physics world: a spot is standable when there
/// is ground under it and a zombie-sized sphere at chest height touches nothing solid but
/// pushable obstacles; neighbours connect when the ground between steps at most 0.45 m.
class Walkable {
public:
    static constexpr float kCell = 0.5f;
    explicit Walkable(PhysicsWorld& world) : world_(world) {}
    /// Ground height under `p` (looking down from 1.2 m above it); false when none near.
    bool Ground(Vec3 p, float& height) const;
    bool Standable(Vec3 p) const;
    /// The path of what a zombie standing at `p` would be inside of, or "".
    std::string Blocker(Vec3 p) const;
    /// Flood fill from `start` within the box [lo, hi] (x and z).
    void Fill(Vec3 start, Vec2 lo, Vec2 hi);
    bool Reached(Vec3 p) const;

private:
    struct Key {
        int x, z, h;
        bool operator<(const Key& o) const { return std::tie(x, z, h) < std::tie(o.x, o.z, o.h); }
    };
    static Key KeyOf(float x, float z, float h);
    PhysicsWorld& world_;
    std::set<Key> reached_;
};

}  // namespace zs::test
