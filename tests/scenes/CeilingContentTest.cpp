// Ceilings in the shipped maps: every place a level starts or spawns from has one overhead,
// the lamps, fans and smoke detectors hang from it, and the navigation mesh has no floor on
// its top (the slabs sit on a layer the maps' NavMeshSurface leaves out).

#include <gtest/gtest.h>

#include "ContentTestKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace zs::test {
namespace {

constexpr int kCeilingLayer = 10;
constexpr float kHangGap = 0.35f;  // m from a fitting's origin up to what holds it

std::string At(Vec3 p) { return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z); }

TEST(CeilingContent, OverEveryStartAndSpawnHoldingTheLampsAndNoFloorOnTop) {
    Log::SetEcho(false);
    ContentErrors errors;
    ContentCatalog catalog(ShippedContent(), errors);
    std::vector<LevelPlan> levels = AllLevels(catalog, errors);
    ASSERT_TRUE(errors.empty());
    Engine engine;
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    NavSystem* nav = static_cast<NavSystem*>(engine.AddSystem(std::make_unique<NavSystem>()));
    catalog.Register(engine);
    const std::uint32_t ceilings = 1u << kCeilingLayer;
    const std::uint32_t solid = Physics::AllLayersExcept(8);
    for (const auto& entry : catalog.scenes()) {
        if (entry.levels.empty()) continue;  // the menu: no map
        SCOPED_TRACE(entry.name);
        ASSERT_TRUE(engine.LoadScene(entry.name)) << engine.lastLoadError();

        // A player at a start, or a zombie where it appears, has a ceiling over its head.
        for (const LevelPlan& l : levels) {
            if (l.map != entry.name) continue;
            std::vector<std::pair<Vec3, std::string>> spots{{l.start, "start"}};
            for (std::size_t w = 0; w < l.waves.size(); ++w)
                for (const auto& s : l.waves[w].spawns) spots.emplace_back(s.position, "wave " + std::to_string(w + 1) + " spawn");
            for (const auto& a : l.areas) spots.emplace_back(a.center - Vec3(0, a.size.y / 2, 0), "spawn area");
            for (const auto& [p, what] : spots)
                EXPECT_TRUE(Physics::Raycast(p + Vec3(0, 1.6f, 0), {0, 1, 0}, 6, ceilings))
                    << "level " << l.number << " " << what << " at " << At(p) << ": open to the sky";
        }

        // Fittings hang from something just above them.
        std::vector<const Transform*> fittings;
        for (const char* group : {"Environment/Lights", "Environment/Ambient"}) {
            const GameObject* g = engine.FindAny(group);
            ASSERT_NE(g, nullptr) << group;
            for (const Transform* t : g->transform().children()) {
                const std::string& n = t->gameObject().name();
                if (std::string_view(group).ends_with("Lights") || n.starts_with("Fan_") || n.starts_with("SmokeSensor_"))
                    fittings.push_back(t);
            }
        }
        EXPECT_GE(fittings.size(), 12u);
        for (const Transform* t : fittings)
            EXPECT_TRUE(Physics::Raycast(t->position(), {0, 1, 0}, kHangGap, solid))
                << t->gameObject().name() << " at " << At(t->position()) << " hangs in the air";

        // No walkable polygon on a slab's top.
        const GameObject* slabs = engine.FindAny("Environment/Ceilings");
        ASSERT_NE(slabs, nullptr);
        ASSERT_TRUE(nav->hasMesh());
        for (const Transform* t : slabs->transform().children()) {
            ASSERT_EQ(t->gameObject().layer(), kCeilingLayer) << t->gameObject().name();
            const Vec3 c = t->position(), half = t->localScale() * 0.5f;
            for (float fx : {-0.4f, 0.0f, 0.4f})
                for (float fz : {-0.4f, 0.0f, 0.4f}) {
                    const Vec3 top = c + Vec3(fx * 2 * half.x, half.y + 0.05f, fz * 2 * half.z);
                    Vec3 onMesh;
                    EXPECT_FALSE(nav->SamplePosition(top, 0.3f, onMesh) && std::abs(onMesh.y - top.y) < 0.3f)
                        << t->gameObject().name() << ": walkable at " << At(onMesh);
                }
        }
    }
}

}  // namespace
}  // namespace zs::test
