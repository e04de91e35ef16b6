// What the bot reads of the ground around the character: room to walk ends at what stays
// put (walls, parked cars, kerbs) and where the ground drops off an edge, not at zombies,
// which step aside or die.

#include <gtest/gtest.h>

#include <memory>

#include "app/BotSight.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace zs::test {
namespace {

class BotRoom : public ::testing::Test {
protected:
    BotRoom() {
        Log::SetEcho(false);
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        Box("Wall", {0, 1.5f, 3}, {8, 3, 0.2f});          // north, face at z = 2.9
        Box("Car", {-2.2f, 0.7f, 0}, {1.8f, 1.4f, 4.4f});  // west, side at x = -1.3
        Box("Kerb", {0, 0.45f, -2}, {4, 0.9f, 0.2f});      // south, knee-high, face at z = -1.9
        Box("Hips", {2, 1, 0}, {0.4f, 1.2f, 0.4f})->SetTag("Body");  // a zombie to the east
        Box("Pillar", {6.35f, 1.5f, -3}, {0.2f, 3, 0.2f});  // 0.25 m east of the line x = 6
        Box("Lower", {25, -0.8f, 0}, {10, 1, 40});  // east of x = 20, a step 0.3 m down; ends at x = 30
    }
    GameObject* Box(const char* name, Vec3 at, Vec3 size) {
        GameObject* go = engine.CreateObject(name);
        go->transform().SetPosition(at);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    Engine engine;
};

TEST_F(BotRoom, EndsAtWallsCarsAndKerbsButNotAtZombies) {
    struct Case {
        const char* what;
        Vec3 way;
        float reach, room;
    };
    const Case kCases[] = {
        {"a wall ahead", {0, 0, 1}, 6, 2.9f},
        {"the reach when the wall is past it", {0, 0, 1}, 2, 2},
        {"a parked car's side", {-1, 0, 0}, 6, 1.3f},
        {"a kerb below the waist", {0, 0, -1}, 6, 1.9f},
        {"a zombie in the way", {1, 0, 0}, 6, 6},
    };
    for (const Case& c : kCases) EXPECT_NEAR(BotSight::Room({0, 0, 0}, c.way, c.reach), c.room, 0.05f) << c.what;
    // A pillar beside the centre line: a character's width still meets it (face at z = -3.1).
    EXPECT_NEAR(BotSight::Room({6, 0, -6}, {0, 0, 1}, 6), 2.9f, 0.05f);
}

// Room is probed in steps along the way: it ends within one step before the edge.
TEST_F(BotRoom, EndsWhereTheGroundDropsNotAtAStepDown) {
    struct Case {
        const char* what;
        Vec3 feet, way;
        float reach, edge;
    };
    const Case kCases[] = {
        {"the floor's edge, a drop into nothing", {10, 0, 17}, {0, 0, 1}, 6, 3},
        {"a step down onto lower ground, then its edge", {17, 0, 10}, {1, 0, 0}, 15, 13},
    };
    for (const Case& c : kCases) {
        const float room = BotSight::Room(c.feet, c.way, c.reach);
        EXPECT_LE(room, c.edge) << c.what;
        EXPECT_GT(room, c.edge - 0.8f) << c.what;
    }
}

}  // namespace
}  // namespace zs::test
