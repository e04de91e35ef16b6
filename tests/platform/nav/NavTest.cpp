// Navigation mesh build, scene load failures and crowd agents.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "DetourCrowd.h"
#include "DetourNavMesh.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace zs::test {
namespace {

class NavTest : public ::testing::Test {
protected:
    NavTest() {
        Log::SetEcho(false);
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        nav = static_cast<NavSystem*>(engine.AddSystem(std::make_unique<NavSystem>()));
    }

    static GameObject* Box(Engine& e, const char* name, Vec3 pos, Vec3 size) {
        GameObject* go = e.CreateObject(name);
        go->transform().SetPosition(pos);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }

    /// Loads a scene "Arena": a surface, a floor of `floor` m (top at y = 0) and `extra`.
    bool Load(float floor, std::function<void(Engine&)> extra = {}, int tileSize = 64) {
        engine.RegisterScene("Arena", 2, [=](Engine& e) {
            e.CreateObject("Nav")->AddComponent<NavMeshSurface>()->tileSize = tileSize;
            if (floor > 0) Box(e, "Floor", {0, -0.5f, 0}, {floor, 1, floor});
            if (extra) extra(e);
        });
        engine.LoadScene("Arena");
        return engine.lastLoadError().empty();
    }

    NavMeshAgent* Agent(Vec3 pos) {
        GameObject* go = engine.CreateObject("Zombie");
        go->transform().SetPosition(pos);
        return go->AddComponent<NavMeshAgent>();
    }

    Engine engine;
    NavSystem* nav;
};

TEST_F(NavTest, AgentWalksAroundAWallToItsGoalAndStops) {
    ASSERT_TRUE(Load(20, [](Engine& e) { Box(e, "Wall", {0, 1, 0}, {10, 2, 1}); }));
    ASSERT_TRUE(nav->hasMesh());
    NavMeshAgent* agent = Agent({0, 0, -5});
    const Vec3 goal{0, 0, 5};
    ASSERT_TRUE(agent->SetDestination(goal));
    float widest = 0;
    for (int i = 0; i < 600 && glm::length(agent->transform().position() - goal) > 0.2f; ++i) {
        engine.Step(0.02f);
        Vec3 p = agent->transform().position();
        widest = std::max(widest, std::abs(p.x));
        ASSERT_FALSE(std::abs(p.z) < 0.5f + agent->radius() && std::abs(p.x) < 5) << "walked through the wall";
    }
    EXPECT_LT(glm::length(agent->transform().position() - goal), 0.2f);
    EXPECT_GT(widest, 5.0f);  // went round an end of the wall
    EXPECT_LT(agent->remainingDistance(), 0.2f);
    engine.RunFrames(100, 0.02f);
    EXPECT_LT(glm::length(agent->velocity()), 0.05f);
}

// An agent steered only every few frames coasts in between: it keeps the pace, still goes
// round the wall, and gets there about when one steered every frame does.
TEST_F(NavTest, AnAgentSteeredEveryFewFramesKeepsItsPaceAndItsWay) {
    ASSERT_TRUE(Load(20, [](Engine& e) { Box(e, "Wall", {0, 1, 0}, {10, 2, 1}); }));
    const Vec3 goal{0, 0, 5};
    int everyFrame = 0;
    for (int every : {1, 2, 3, 6}) {
        NavMeshAgent* agent = Agent({0, 0, -5});
        agent->steerEvery = every;
        ASSERT_TRUE(agent->SetDestination(goal));
        int frames = 0;
        for (; frames < 600 && glm::length(agent->transform().position() - goal) > 0.2f; ++frames) {
            engine.Step(0.02f);
            const Vec3 p = agent->transform().position();
            ASSERT_FALSE(std::abs(p.z) < 0.5f + agent->radius() && std::abs(p.x) < 5)
                << "steered every " << every << ": walked into the wall at frame " << frames;
        }
        if (every == 1) everyFrame = frames;
        EXPECT_NEAR(frames, everyFrame, everyFrame * 0.1) << "steered every " << every;
        engine.Destroy(&agent->gameObject());
        engine.Step(0.02f);
    }
}

// A destination asked for once, on a frame between the agent's turns, is taken at its turn.
TEST_F(NavTest, ADestinationAskedBetweenTurnsIsTakenAtTheTurn) {
    ASSERT_TRUE(Load(30));
    const Vec3 second{-8, 0, 6};
    for (int phase = 0; phase < 4; ++phase) {
        NavMeshAgent* agent = Agent({0, 0, 0});
        agent->steerEvery = 4;
        agent->SetDestination({10, 0, 0});
        engine.RunFrames(30 + phase, 0.02f);
        agent->SetDestination(second);
        engine.RunFrames(300, 0.02f);
        EXPECT_LT(glm::distance(agent->transform().position(), second), 0.3f) << "asked at phase " << phase;
        engine.Destroy(&agent->gameObject());
        engine.Step(0.02f);
    }
}

TEST_F(NavTest, SpeedZeroStopsAWalkingAgent) {
    ASSERT_TRUE(Load(30));
    NavMeshAgent* agent = Agent({-10, 0, 0});
    agent->SetDestination({10, 0, 0});
    engine.RunFrames(50, 0.02f);
    EXPECT_GT(glm::length(agent->velocity()), 2.0f);
    agent->SetSpeed(0);
    engine.RunFrames(50, 0.02f);
    const Vec3 held = agent->transform().position();
    engine.RunFrames(50, 0.02f);
    EXPECT_LT(glm::length(agent->velocity()), 0.01f);
    EXPECT_LT(glm::length(agent->transform().position() - held), 0.01f);
    EXPECT_LT(held.x, 5);  // stopped on the way, not at the goal
    agent->SetSpeed(3.5f);  // and goes on
    engine.RunFrames(300, 0.02f);
    EXPECT_NEAR(agent->transform().position().x, 10, 0.2f);
}

// Game code turning the object (a zombie facing the player) is where the agent turns on
// from, not the yaw the crowd wrote last.
TEST_F(NavTest, AnAgentTurnsOnFromWhereItsObjectWasTurnedByHand) {
    ASSERT_TRUE(Load(30));
    NavMeshAgent* agent = Agent({-10, 0, 0});
    agent->SetDestination({10, 0, 0});
    engine.RunFrames(100, 0.02f);
    ASSERT_NEAR(agent->transform().eulerAngles().y, 90, 1);  // walking along +X
    agent->transform().SetRotation(AngleAxis(180, kUp));
    engine.Step(0.02f);
    EXPECT_NEAR(agent->transform().eulerAngles().y, 180 - agent->angularSpeed * 0.02f, 0.1f);
}

// Also for an agent steered every few frames, whose new destinations wait for its turn.
TEST_F(NavTest, StoppingDistanceAndAChasedTarget) {
    ASSERT_TRUE(Load(30));
    for (int every : {1, 4}) {
        NavMeshAgent* agent = Agent({-10, 0, 0});
        agent->stoppingDistance = 2;
        agent->steerEvery = every;
        Vec3 target{0, 0, 0};
        for (int i = 0; i < 400; ++i) {  // the target walks away slowly along +X, then halts
            if (i < 200) target.x += 0.02f;
            agent->SetDestination(target);
            engine.Step(0.02f);
        }
        const float gap = glm::length(agent->transform().position() - target);
        EXPECT_GT(gap, 1.5f) << "steered every " << every;
        EXPECT_LT(gap, 2.3f) << "steered every " << every;
        engine.Destroy(&agent->gameObject());
        engine.Step(0.02f);
    }
}

// A chaser asks for its moving target every frame. A path longer than the crowd's quick
// search waits in the planner's queue; asking again must not throw that place away, or the
// agent stands at the end of its partial path for ever.
TEST_F(NavTest, AChaserAskingEveryFrameGetsALongPath) {
    ASSERT_TRUE(Load(40, [](Engine& e) {
        // A wall between the agent and its target, open at the far east end, in a field of
        // pillars: hundreds of polygons on the way round.
        Box(e, "Wall", {-1, 1, 0}, {38, 2, 0.3f});
        for (int x = 0; x < 14; ++x)
            for (int z = 0; z < 14; ++z)
                if (z != 6 && z != 7) Box(e, "Pillar", {-16.25f + 2.5f * x, 1, -16.25f + 2.5f * z}, {0.6f, 2, 0.6f});
    }));
    NavMeshAgent* agent = Agent({-15, 0, -4});
    agent->SetSpeed(6);
    agent->SetAcceleration(30);
    Vec3 target{-15, 0, 4};
    float closest = 1e9f;
    for (int i = 0; i < 1500; ++i) {
        target.x = -15 + std::sin(i * 0.05f);  // the player sways on the spot
        agent->SetDestination(target);
        engine.Step(0.02f);
        closest = std::min(closest, glm::length(agent->transform().position() - target));
    }
    EXPECT_LT(closest, 1.0f) << "stuck at " << agent->transform().position().x << ", "
                             << agent->transform().position().z;
}

// Two agents in a corridor make for one side door from either side of it: neither may hold
// the other off (a push between neighbours can cancel both their steering).
TEST_F(NavTest, AgentsFromBothSidesGetThroughOneDoor) {
    ASSERT_TRUE(Load(40, [](Engine& e) {
        // A corridor along Z between x = -1.5 and 1.5; a 1.2 m door in its west wall at z = 0.
        Box(e, "WestSouth", {-1.5f, 1.5f, -10.6f}, {0.25f, 3, 20});
        Box(e, "WestNorth", {-1.5f, 1.5f, 10.6f}, {0.25f, 3, 20});
        Box(e, "East", {1.5f, 1.5f, 0}, {0.25f, 3, 40});
    }));
    const Vec3 goal{-8, 0, 0};
    std::vector<NavMeshAgent*> agents{Agent({0.3f, 0, 1.8f}), Agent({0.3f, 0, -1.8f})};
    for (NavMeshAgent* a : agents) {
        a->SetRadius(0.35f);
        a->SetSpeed(1.0f);
    }
    for (int i = 0; i < 1500; ++i) {
        for (NavMeshAgent* a : agents) a->SetDestination(goal);
        engine.Step(0.02f);
    }
    for (NavMeshAgent* a : agents)
        EXPECT_LT(a->transform().position().x, -2) << "held at " << a->transform().position().x << ", "
                                                   << a->transform().position().z;
}

// In a packed crowd every agent's neighbours are the ones nearest it (the crowd's grid is
// sized for agents, not for a room: a grid cell holding the whole crowd handed the first 32
// agents met instead).
TEST_F(NavTest, APackedCrowdsNeighboursAreTheNearest) {
    ASSERT_TRUE(Load(30));
    std::vector<NavMeshAgent*> agents;
    for (int x = 0; x < 11; ++x)
        for (int z = 0; z < 11; ++z) {
            agents.push_back(Agent({-4 + 0.8f * static_cast<float>(x), 0, -4 + 0.8f * static_cast<float>(z)}));
            agents.back()->SetRadius(0.35f);
            agents.back()->SetDestination({12, 0, 0});
        }
    engine.Step(0.02f);
    dtCrowd* crowd = nav->crowd();
    int checked = 0;
    for (NavMeshAgent* a : agents) {
        const Vec3 p = a->transform().position();
        if (std::abs(p.x) > 2.5f || std::abs(p.z) > 2.5f) continue;  // the inner ones: a full ring round them
        const dtCrowdAgent* ag = nullptr;
        for (int i = 0; i < crowd->getAgentCount(); ++i)
            if (crowd->getAgent(i)->active && glm::distance(Vec3(crowd->getAgent(i)->npos[0], 0, crowd->getAgent(i)->npos[2]),
                                                            Vec3(p.x, 0, p.z)) < 1e-3f)
                ag = crowd->getAgent(i);
        ASSERT_NE(ag, nullptr);
        ASSERT_EQ(ag->nneis, DT_CROWDAGENT_MAX_NEIGHBOURS);
        // Its four side-by-side neighbours (0.8 m off) are among them.
        int adjacent = 0;
        for (int j = 0; j < ag->nneis; ++j) adjacent += std::sqrt(ag->neis[j].dist) < 0.85f ? 1 : 0;
        EXPECT_EQ(adjacent, 4) << "agent at " << p.x << ", " << p.z;
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

// Without avoidance an agent walks its path and samples no velocities; the crowd still
// keeps it from walking into another, also when either is steered only every few frames
// (coasting between its turns, it is still in the others' way).
TEST_F(NavTest, AnAgentWithoutAvoidanceIsStillKeptApart) {
    ASSERT_TRUE(Load(30));
    const std::pair<int, int> steering[] = {{1, 1}, {1, 6}, {6, 1}, {3, 3}};
    for (const auto& [everyA, everyB] : steering) {
        NavMeshAgent* a = Agent({-5, 0, 0});
        NavMeshAgent* b = Agent({5, 0, 0});
        for (NavMeshAgent* x : {a, b}) {
            x->SetRadius(0.35f);
            x->SetObstacleAvoidanceType(NavMeshAgent::ObstacleAvoidance::None);
        }
        a->steerEvery = everyA;
        b->steerEvery = everyB;
        float closest = 1e9f;
        for (int i = 0; i < 400; ++i) {
            a->SetDestination({5, 0, 0});
            b->SetDestination({-5, 0, 0});
            engine.Step(0.02f);
            if (i == 0) {
                dtCrowd* crowd = nav->crowd();
                for (int k = 0; k < crowd->getAgentCount(); ++k)
                    if (crowd->getAgent(k)->active)
                        EXPECT_FALSE(crowd->getAgent(k)->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE);
                EXPECT_EQ(crowd->getVelocitySampleCount(), 0);
            }
            closest = std::min(closest, glm::distance(a->transform().position(), b->transform().position()));
        }
        EXPECT_GT(closest, 0.35f * 2 * 0.8f) << "steered every " << everyA << " and " << everyB
                                             << ": walked into each other";
        engine.Destroy(&a->gameObject());
        engine.Destroy(&b->gameObject());
        engine.Step(0.02f);
    }
}

TEST_F(NavTest, AgentsCrossTilesOfALargeMap) {
    ASSERT_TRUE(Load(100, {}, 32));
    EXPECT_GT(nav->tileCount(), 4);
    NavMeshAgent* agent = Agent({-40, 0, -40});
    agent->SetSpeed(10);
    agent->SetAcceleration(50);
    ASSERT_TRUE(agent->SetDestination({40, 0, 40}));
    engine.RunFrames(800, 0.02f);
    EXPECT_LT(glm::length(agent->transform().position() - Vec3(40, 0, 40)), 0.3f);
}

TEST_F(NavTest, AgentLeavesTheCrowdWhenDisabledAndRejoinsWhenEnabled) {
    ASSERT_TRUE(Load(20));
    NavMeshAgent* agent = Agent({0, 0, 0});
    EXPECT_TRUE(agent->isOnNavMesh());
    auto active = [&] {
        int n = 0;
        for (int i = 0; i < nav->crowd()->getAgentCount(); ++i) n += nav->crowd()->getAgent(i)->active;
        return n;
    };
    EXPECT_EQ(active(), 1);
    agent->gameObject().SetActive(false);
    EXPECT_EQ(active(), 0);
    agent->gameObject().SetActive(true);
    EXPECT_EQ(active(), 1);
    engine.Destroy(&agent->gameObject());
    EXPECT_EQ(active(), 0);
}

TEST_F(NavTest, WarpMovesAtOnceAndOffMeshAgentsWait) {
    ASSERT_TRUE(Load(20));
    NavMeshAgent* agent = Agent({0, 0, 0});
    ASSERT_TRUE(agent->Warp({5, 0.3f, 5}));
    EXPECT_NEAR(glm::length(agent->transform().position() - Vec3(5, 0, 5)), 0, 0.15f);
    EXPECT_FALSE(agent->Warp({500, 0, 0}));
    NavMeshAgent* lost = Agent({0, 50, 0});
    EXPECT_FALSE(lost->isOnNavMesh());
    lost->transform().SetPosition({1, 0, 1});
    engine.Step(0.02f);
    EXPECT_TRUE(lost->isOnNavMesh());
}

// A spawner clones a zombie (its agent joins where the template stands) and then places it:
// the agent follows its object instead of dragging it back, and walks on from there.
TEST_F(NavTest, AnAgentWhoseObjectIsPlacedByHandFollowsIt) {
    ASSERT_TRUE(Load(20));
    NavMeshAgent* agent = Agent({0, 0, 0});
    engine.Step(0.02f);
    agent->transform().SetPosition({6, 0, -4});
    engine.Step(0.02f);
    EXPECT_NEAR(glm::length(agent->transform().position() - Vec3(6, 0, -4)), 0, 0.15f);
    agent->SetDestination({6, 0, 4});
    for (int i = 0; i < 50; ++i) engine.Step(0.02f);
    const Vec3 p = agent->transform().position();
    EXPECT_NEAR(p.x, 6, 0.3f);
    EXPECT_GT(p.z, -4 + 0.5f);
}

// A map's level scenes all load the same geometry: it is built once and copied after.
TEST_F(NavTest, ReloadingAMapReusesItsMeshAndAgentsWalkOnIt) {
    ClearNavMeshCache();
    auto wall = [](Engine& e) { Box(e, "Wall", {0, 1, 0}, {10, 2, 1}); };
    ASSERT_TRUE(Load(20, wall));
    const int builds = NavMeshBuildCount(), polygons = nav->polygonCount();
    ASSERT_TRUE(Load(20, wall));
    EXPECT_EQ(NavMeshBuildCount(), builds);
    EXPECT_EQ(nav->polygonCount(), polygons);
    NavMeshAgent* agent = Agent({0, 0, -5});
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    engine.RunFrames(600, 0.02f);
    EXPECT_LT(glm::length(agent->transform().position() - Vec3(0, 0, 5)), 0.2f);
}

// Tile data as the mesh holds it, links included: equal bytes are the same mesh.
std::vector<unsigned char> TileBytes(const dtNavMesh& mesh) {
    std::vector<unsigned char> bytes;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* t = mesh.getTile(i);
        if (t->header) bytes.insert(bytes.end(), t->data, t->data + t->dataSize);
    }
    return bytes;
}

struct Soup {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    NavBuildSettings settings;

    void AddBox(Vec3 lo, Vec3 hi) {
        const int base = static_cast<int>(vertices.size());
        for (int i = 0; i < 8; ++i)
            vertices.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
        static const int faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                         {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
        for (const auto& f : faces)
            for (int k : f) triangles.push_back(base + k);
    }
    NavMeshBuildResult Build() const { return BuildNavMesh(vertices, triangles, settings); }
};

TEST(NavMeshCache, TheSameInputIsCopiedAndWhatShapesTheMeshBuildsAgain) {
    ClearNavMeshCache();
    Soup base;
    base.AddBox({-10, -1, -10}, {10, 0, 10});
    base.AddBox({-5, 0, -0.5f}, {5, 2, 0.5f});  // the wall: vertices 8..15
    NavMeshBuildResult first = base.Build();
    ASSERT_TRUE(first.mesh) << first.error;
    const std::vector<unsigned char> firstBytes = TileBytes(*first.mesh);
    struct Case {
        const char* what;
        std::function<void(Soup&)> change;
        bool rebuilds;  // and gives another mesh
    } cases[] = {
        {"the same input", [](Soup&) {}, false},
        {"another crowd capacity", [](Soup& s) { s.settings.maxAgents = 17; }, false},
        {"the wall moved", [](Soup& s) { for (int i = 8; i < 16; ++i) s.vertices[i].x += 3; }, true},
        {"a wider agent", [](Soup& s) { s.settings.agentRadius = 0.7f; }, true},
        {"finer cells", [](Soup& s) { s.settings.cellSize = 0.15f; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Soup input = base;
        c.change(input);
        const int builds = NavMeshBuildCount();
        NavMeshBuildResult r = input.Build();
        ASSERT_TRUE(r.mesh) << r.error;
        EXPECT_EQ(NavMeshBuildCount() - builds, c.rebuilds ? 1 : 0);
        if (c.rebuilds) {
            EXPECT_NE(TileBytes(*r.mesh), firstBytes);
            continue;
        }
        EXPECT_EQ(TileBytes(*r.mesh), firstBytes);
        EXPECT_EQ(r.tiles, first.tiles);
        EXPECT_EQ(r.polygons, first.polygons);
    }
    // Each copy is its mesh's own: the first gone, a later copy is whole.
    first.mesh.reset();
    NavMeshBuildResult again = base.Build();
    ASSERT_TRUE(again.mesh);
    EXPECT_EQ(TileBytes(*again.mesh), firstBytes);
}

TEST_F(NavTest, SceneWithoutWalkableGeometryFailsToLoadWithTheReason) {
    struct Case {
        const char* what;
        float floor;
        std::function<void(Engine&)> extra;
        const char* reason;
    } cases[] = {
        {"no geometry at all", 0, {}, "no static collider"},
        {"only a thin pillar", 0, [](Engine& e) { Box(e, "Pillar", {0, 2, 0}, {0.3f, 4, 0.3f}); },
         "give no walkable navigation mesh"},
        {"only a dynamic crate", 0,
         [](Engine& e) { Box(e, "Crate", {0, 0.5f, 0}, {4, 1, 4})->AddComponent<Rigidbody>(); },
         "no static collider"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Load(c.floor, c.extra));
        const std::string& err = engine.lastLoadError();
        EXPECT_NE(err.find("scene 'Arena'"), std::string::npos) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        EXPECT_FALSE(nav->hasMesh());
        EXPECT_EQ(engine.Find("Nav"), nullptr);  // the failed scene's objects are gone
    }
}

TEST_F(NavTest, SceneWithoutASurfaceLoadsWithoutAMesh) {
    engine.RegisterScene("Menu", 1, [](Engine& e) { e.CreateObject("Canvas"); });
    EXPECT_TRUE(engine.LoadScene("Menu"));
    EXPECT_TRUE(engine.lastLoadError().empty());
    EXPECT_FALSE(nav->hasMesh());
    EXPECT_FALSE(Agent({0, 0, 0})->SetDestination({1, 0, 1}));
}

}  // namespace
}  // namespace zs::test

namespace zs::test {
namespace {

// Geometry placed far out (a map object at 1e30, or scaled a million times) once overflowed
// the tile count, and the build looped for ever: it is refused, saying why.
TEST(NavBuildLimits, GeometryTooLargeForTheTileGridIsRefused) {
    for (float far : {1e30f, 1e6f}) {
        SCOPED_TRACE(far);
        const std::vector<Vec3> vertices = {{0, 0, 0}, {far, 0, 0}, {far, 0, far}, {0, 0, far}};
        const std::vector<int> triangles = {0, 2, 1, 0, 3, 2};
        NavMeshBuildResult r = BuildNavMesh(vertices, triangles, NavBuildSettings{});
        EXPECT_EQ(r.mesh, nullptr);
        EXPECT_NE(r.error.find("more than 16384 tiles"), std::string::npos) << r.error;
    }
}

}  // namespace
}  // namespace zs::test
