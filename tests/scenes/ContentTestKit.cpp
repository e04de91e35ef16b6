/*
 * Turns shipped content into plain values that tests can compare, and floods built geometry to
 * learn where a body can go. The catalog readers compose a map or expand a template afresh on each
 * call and pick fields out of its component specs, without building an engine scene. Walkable
 * instead queries a live physics world: Fill combines the ground ray with the overlap check to
 * collect cell keys, and Reached looks a point up in that set, so it answers false until Fill has
 * run.
 */
#include "ContentTestKit.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <tuple>

#include "platform/engine/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/NodeParser.h"

namespace zs::test {

std::filesystem::path ShippedContent() { return std::filesystem::path(ZS_SOURCE_DIR) / "content"; }

// A level that yields no plan is skipped, so only `errors` tells the caller that the result has a
// gap.
std::vector<LevelPlan> AllLevels(const ContentCatalog& catalog, ContentErrors& errors) {
    std::vector<LevelPlan> out;
    for (const auto& entry : catalog.scenes()) {
        SceneDocument map = catalog.Compose(entry, errors);
        for (int n : entry.levels)
            if (auto level = catalog.ReadLevel(entry, map, n, errors)) out.push_back(*level);
    }
    // Levels arrive grouped by map; after sorting, back() is the highest-numbered one.
    std::sort(out.begin(), out.end(), [](const LevelPlan& a, const LevelPlan& b) { return a.number < b.number; });
    return out;
}

// Keeps content order and duplicates, since callers cycle through the list by index. An unknown
// map gives an empty list, and faults found while composing are dropped.
std::vector<std::string> TimedZombies(const ContentCatalog& catalog, const std::string& map) {
    std::vector<std::string> out;
    ContentErrors errors;
    const auto* entry = catalog.Find(map);
    if (!entry) return out;
    SceneDocument doc = catalog.Compose(*entry, errors);
    for (const auto& root : doc.roots)
        if (const ComponentSpec* gm = root->FindComponent("GameManager"))
            if (auto it = gm->fields.find("mlist_Zombies"); it != gm->fields.end())
                for (const auto& t : it->second.value) out.push_back(t.get<std::string>());
    return out;
}

ZombieStats StatsOf(const ContentCatalog& catalog, const std::string& zombieTemplate) {
    ZombieStats z;
    ContentErrors errors;
    auto node = NodeParser(catalog.templates(), errors).ExpandTemplate(zombieTemplate);
    const ComponentSpec* zc = node ? node->FindComponent("ZombieController") : nullptr;
    // Zero health marks a template without a ZombieController, which makes its Threat 0 too.
    if (!zc) return ZombieStats{.health = 0};
    auto num = [&](const char* f, double fallback) {
        auto it = zc->fields.find(f);
        return it == zc->fields.end() ? fallback : it->second.value.get<double>();
    };
    auto human = zc->fields.find("Is_HumanType");
    // A missing flag counts as human-type; only an explicit false makes a body special.
    z.special = human != zc->fields.end() && !human->second.value.get<bool>();
    z.health = num("_fMaxHealth", z.health);
    z.walkSpeed = num("_fWalkSpeed", z.walkSpeed);
    z.runSpeed = num("_fRunSpeed", z.runSpeed);
    return z;
}

double Threat(const ContentCatalog& catalog, const std::string& zombieTemplate) {
    const ZombieStats z = StatsOf(catalog, zombieTemplate);
    const double speed = std::max(z.runSpeed, z.walkSpeed);
    // Health 100 at speed 3 scores 1; a special body with health 300 at speed 4.5 scores 3 * 1.5 *
    // 3 = 13.5.
    return z.health / 100 * speed / 3 * (z.special ? 3 : 1);
}

bool Walkable::Ground(Vec3 p, float& height) const {
    RaycastHit hit;
    if (!world_.Raycast(p + Vec3(0, 1.2f, 0), Vec3(0, -1, 0), hit, 2.4f, ~0u, false)) return false;
    height = hit.point.y;
    return true;
}

bool Walkable::Standable(Vec3 p) const { return Blocker(p).empty(); }

std::string Walkable::Blocker(Vec3 p) const {
    std::vector<Collider*> touching;
    // The sphere spans 0.65 to 1.35 m above `p`, so lower things do not block here; Fill's step
    // limit deals with those.
    world_.OverlapSphere(p + Vec3(0, 1.0f, 0), 0.35f, touching, ~0u, false);
    for (Collider* c : touching)
        // Pushable obstacles move aside; the player stands wherever the level starts.
        if (!c->gameObject().CompareTag("Obstacle") && !c->gameObject().CompareTag("Player"))
            return c->gameObject().path();
    return "";
}

Walkable::Key Walkable::KeyOf(float x, float z, float h) {
    // The height step keeps floors above one another apart: y 0 gives h 0, y 3 gives h 10.
    return Key{static_cast<int>(std::lround(x / kCell)), static_cast<int>(std::lround(z / kCell)),
               static_cast<int>(std::lround(h / 0.3f))};
}

// Earlier results stay in reached_, so several fills add up. A start without ground or with a
// blocker adds nothing.
void Walkable::Fill(Vec3 start, Vec2 lo, Vec2 hi) {
    float h = 0;
    if (!Ground(start, h) || !Standable(Vec3(start.x, h, start.z))) return;
    std::deque<Vec3> open{Vec3(start.x, h, start.z)};
    reached_.insert(KeyOf(start.x, start.z, h));
    const Vec2 steps[4] = {{kCell, 0}, {-kCell, 0}, {0, kCell}, {0, -kCell}};
    while (!open.empty()) {
        Vec3 at = open.front();
        open.pop_front();
        for (Vec2 s : steps) {
            Vec3 next(at.x + s.x, at.y, at.z + s.y);
            if (next.x < lo.x || next.x > hi.x || next.z < lo.y || next.z > hi.y) continue;
            float nh = 0;
            // Lowering the probe by 0.6 starts the ray 0.6 m above the current floor, so a roof
            // higher than that is not taken for ground.
            if (!Ground(Vec3(next.x, at.y - 0.6f, next.z), nh) || std::abs(nh - at.y) > 0.45f) continue;
            next.y = nh;
            Key k = KeyOf(next.x, next.z, nh);
            if (reached_.count(k) || !Standable(next)) continue;
            // Marked when queued, not when visited, so a cell reachable from several sides enters
            // the queue once.
            reached_.insert(k);
            open.push_back(next);
        }
    }
}

bool Walkable::Reached(Vec3 p) const {
    // The nearest cell, on any of the neighbouring height steps.
    for (int dh = -1; dh <= 1; ++dh) {
        // Rounding can part nearly equal heights: 0.44 falls in step 1, 0.46 in step 2.
        Key k = KeyOf(p.x, p.z, p.y);
        k.h += dh;
        if (reached_.count(k)) return true;
    }
    return false;
}

}  // namespace zs::test
