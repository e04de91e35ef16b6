// Navigation mesh build, scene load failures and crowd agents.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "DetourCrowd.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshAgent.h"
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

TEST_F(NavTest, StoppingDistanceAndAChasedTarget) {
    ASSERT_TRUE(Load(30));
    NavMeshAgent* agent = Agent({-10, 0, 0});
    agent->stoppingDistance = 2;
    Vec3 target{0, 0, 0};
    for (int i = 0; i < 400; ++i) {  // the target walks away slowly along +X, then halts
        if (i < 200) target.x += 0.02f;
        agent->SetDestination(target);
        engine.Step(0.02f);
    }
    const float gap = glm::length(agent->transform().position() - target);
    EXPECT_GT(gap, 1.5f);
    EXPECT_LT(gap, 2.3f);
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
