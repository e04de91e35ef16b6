// Physics and navigation cost per fixed step in a map-sized scene, through our engine layer
// and through raw Bullet and Detour calls doing the same work, plus single queries and sweeps.
//
//   ./scripts/build.sh release WorldBench && build/release/WorldBench
//
// Workload per fixed step (0.02 s): N agents chasing a target that walks a circle (every
// agent re-targets every step), 200 dynamic boxes (asleep after settling, or kept awake),
// one 1000 m ray every 5th step (10 per second), one 5 m sphere overlap every 50th step
// (1 per second). The map: 60 x 60 m floor, outer walls, 24 inner walls and 40 crates.
// The raw scene does what a careful hand-written game would: the same world and crowd
// settings (six solver passes, bounds not stretched for sweeps no body asks for; each agent's shortcut search every 4th step, in turn), the target projected once per step, the same re-target rule, full poses read.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "DetourCommon.h"
#include "DetourCrowd.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeTriangles.h"
#include "platform/physics/SweepShapes.h"

#include <glm/gtc/matrix_transform.hpp>

namespace zs {
namespace {

constexpr int kBodies = 200;
// The query intervals in both Step methods are counted in steps, not seconds: i % 5 means 0.1 s
// only while this is 0.02. Changing it also changes how far TargetAt moves per step.
constexpr float kStep = 0.02f;

// The position is the box's centre and the size its full extent. Bullet and the triangle builder
// take half extents, so the raw scene and SweepPairs halve the size.
struct BoxDef {
    Vec3 pos, size;
};

// Both scenes and the sweep pairs build from this one list, so a change here changes all their
// workloads together. It holds 1 + 4 + 24 + 40 = 69 boxes.
std::vector<BoxDef> MapBoxes() {
    std::vector<BoxDef> b;
    // Centred half a metre down and 1 m thick, so the walking surface is at y = 0. Walls at y =
    // 1.5 and crates at y = 0.5 therefore stand exactly on it.
    b.push_back({{0, -0.5f, 0}, {60, 1, 60}});
    for (int s = -1; s <= 1; s += 2) {
        b.push_back({{30.0f * s, 1.5f, 0}, {1, 3, 60}});
        b.push_back({{0, 1.5f, 30.0f * s}, {60, 3, 1}});
    }
    for (int i = 0; i < 24; ++i) {  // inner walls on a grid, alternating direction
        // Six columns 8 m apart and four rows 12 m apart. For i = 8: column 2, row 1, so x = -4
        // and z = -8, and being even the wall runs along z.
        float x = -20 + (i % 6) * 8.0f, z = -20 + (i / 6) * 12.0f;
        b.push_back({{x, 1.5f, z}, i % 2 ? Vec3(4, 3, 0.4f) : Vec3(0.4f, 3, 4)});
    }
    for (int i = 0; i < 40; ++i) {  // crates
        float x = -26 + (i % 8) * 7.3f, z = -24 + (i / 8) * 11.0f + 3;
        b.push_back({{x, 0.5f, z}, {1, 1, 1}});
    }
    return b;
}

// Layers of 20 bodies, 1.1 m apart in height, so the 0.9 m boxes start clear of the layer below
// and then fall. For i = 45: column 5, layer 2, i % 7 = 3, giving (-13, 4.2, -3.9).
Vec3 BodyStart(int i) { return {-27 + (i % 20) * 2.8f, 2.0f + (i / 20) * 1.1f, -27 + (i % 7) * 7.5f + (i / 20) * 0.3f}; }
// Rows of 15, 3.6 m apart, stepping 3 m towards -z. For i = 32 that is row 2, column 2: (-18.8, 0,
// 20).
Vec3 AgentStart(int i) { return {-26 + (i % 15) * 3.6f, 0, 26 - (i / 15) * 3.0f}; }
Vec3 TargetAt(int step) {
    // Each step adds 0.04 / 15 radians, 4 cm of arc, so one lap takes about 2356 steps or 47 s.
    float a = step * kStep * 2 / 15.0f;  // 2 m/s on a 15 m circle
    return {15 * std::cos(a), 0, 15 * std::sin(a)};
}
// Origins lie on whole metres from -25 to 24, 1 m above the floor, and repeat after 50 values of
// k. Being a function of k alone, they give both scenes the same queries.
Vec3 RayOrigin(int k) { return {-25 + (k * 7) % 50, 1, -25 + (k * 13) % 50}; }
Vec3 RayDir(int k) {
    // Each k turns the ray by about 137.5 degrees, which spreads successive rays around the
    // circle. The slight fall of 0.02 brings a ray from y = 1 to floor height after 50 m. The
    // vector's length is a little over 1 and the same for every k.
    float a = k * 2.39996f;
    return {std::cos(a), -0.02f, std::sin(a)};
}

// Paths planned, and (unless kept awake) every body asleep: the resting state a level is in.
template <class Scene>
void Settle(Scene& s, bool awake) {
    // At least 100 steps run in either mode, and exactly 100 when bodies are kept awake, since
    // they would never come to rest. Otherwise it goes on until Awake() is 0, with 2000 steps (40
    // s simulated) as the limit. These are ordinary Step calls, so they advance the target and the
    // ray counts too.
    for (int n = 0; n < 2000 && (n < 100 || (!awake && s.Awake() > 0)); ++n) s.Step();
}

// ---- our layer --------------------------------------------------------------------------

struct EngineScene {
    Engine engine;
    std::vector<NavMeshAgent*> agents;
    explicit EngineScene(int agentCount, bool awake) {
        Log::SetEcho(false);
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        engine.AddSystem(std::make_unique<NavSystem>());
        engine.RegisterScene("Map", 2, [](Engine& e) {
            e.CreateObject("Nav")->AddComponent<NavMeshSurface>();
            for (const BoxDef& b : MapBoxes()) {
                GameObject* go = e.CreateObject("Static");
                go->transform().SetPosition(b.pos);
                go->AddComponent<BoxCollider>()->SetSize(b.size);
            }
        });
        engine.LoadScene("Map");
        for (int i = 0; i < kBodies; ++i) {
            GameObject* go = engine.CreateObject("Barrel");
            go->transform().SetPosition(BodyStart(i));
            go->AddComponent<BoxCollider>()->SetSize({0.6f, 0.9f, 0.6f});
            auto* rb = go->AddComponent<Rigidbody>();
            rb->SetMass(20);
            bodies.push_back(rb);
        }
        for (int i = 0; i < agentCount; ++i) {
            GameObject* go = engine.CreateObject("Zombie");
            go->transform().SetPosition(AgentStart(i));
            agents.push_back(go->AddComponent<NavMeshAgent>());
        }
        engine.Step(kStep);  // bodies enter the world (which sets their activation)
        // This has to follow the step above: a state set earlier would be replaced when the body
        // enters the world.
        if (awake)
            for (Rigidbody* rb : bodies) rb->bulletBody()->setActivationState(DISABLE_DEACTIVATION);
        // Settling runs inside the constructor, so a finished scene is ready to time. Members
        // declared further down, such as next and bodies, are already initialised when the
        // constructor body runs.
        Settle(*this, awake);
    }
    std::vector<Rigidbody*> bodies;
    int next = 0, rays = 0, fired = 0, overlaps = 0;
    std::vector<Collider*> found;
    int Awake() const {
        return static_cast<int>(std::count_if(bodies.begin(), bodies.end(), [](Rigidbody* b) { return !b->IsSleeping(); }));
    }
    // The queries run before the engine step, so they see the bodies as the previous step left
    // them. RawScene::Step keeps the same order, which the comparison depends on.
    void Step() {
        const int i = next++;
        const Vec3 target = TargetAt(i);
        for (NavMeshAgent* a : agents) a->SetDestination(target);
        if (i % 5 == 0) {
            RaycastHit hit;
            ++fired;
            // The bool result adds 1 for a hit, so rays / fired is the share of rays that hit
            // something.
            rays += Physics::Raycast(RayOrigin(i), RayDir(i), hit, 1000, Physics::AllLayersExcept(8));
        }
        if (i % 50 == 0) overlaps += static_cast<int>(Physics::OverlapSphere(RayOrigin(i), 5, found));
        engine.Step(kStep);
    }
};

// ---- raw Bullet and Detour --------------------------------------------------------------

struct RawScene {
    // Declaration order matters here. The world keeps pointers to the dispatcher, broadphase,
    // solver and configuration, so they are declared before it and destroyed after it. Shapes
    // likewise come before the objects that point at them.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<Vec3> bodyPose;  // what the game reads back each step
    NavMeshPtr mesh;
    // The query and the crowd are raw Detour allocations, released by the destructor body. That
    // runs before the members go, so the mesh they refer to outlives both.
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    dtCrowd* crowd = dtAllocCrowd();
    dtQueryFilter filter;
    std::vector<int> agents;
    std::vector<Vec3> agentPose;

    RawScene(int agentCount, bool awake) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // With this off, Bullet refreshes bounds each step only for active objects, so the static
        // map and sleeping bodies cost nothing there.
        world.setForceUpdateAllAabbs(false);
        world.getSolverInfo().m_numIterations = 6;  // as PhysicsWorld
        world.getDispatchInfo().m_useContinuous = false;  // as PhysicsWorld while nothing sweeps
        std::vector<Vec3> verts;
        std::vector<int> tris;
        for (const BoxDef& b : MapBoxes()) {
            auto& s = shapes.emplace_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
            auto& o = statics.emplace_back(std::make_unique<btCollisionObject>());
            o->setCollisionShape(s.get());
            // The shape and the transform must be set before addCollisionObject, which computes
            // the broadphase bounds from them. A sleeping static object's bounds are not refreshed
            // by later steps.
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(b.pos.x, b.pos.y, b.pos.z)));
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            o->setActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(o.get());
            // The same box goes into the triangle soup for the navigation mesh, so agents walk the
            // map the bodies collide with.
            shapes::AppendBox(glm::translate(Mat4(1), b.pos), b.size * 0.5f, verts, tris);
        }
        // Half extents of the engine scene's 0.6 x 0.9 x 0.6 box. All 200 bodies share this one
        // shape. The reference points into the vector, so no shape may be added while it is in
        // use.
        auto& barrel = shapes.emplace_back(std::make_unique<btBoxShape>(btVector3(0.3f, 0.45f, 0.3f)));
        for (int i = 0; i < kBodies; ++i) {
            btVector3 inertia;
            barrel->calculateLocalInertia(20, inertia);
            // The null argument is the motion state. Without one, the start pose is given through
            // m_startWorldTransform, and Step reads poses straight from the body.
            btRigidBody::btRigidBodyConstructionInfo info(20, nullptr, barrel.get(), inertia);
            Vec3 p = BodyStart(i);
            info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
            auto& b = bodies.emplace_back(std::make_unique<btRigidBody>(info));
            b->setDamping(0, 0.05f);
            if (awake) b->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(b.get());
        }
        bodyPose.resize(kBodies);
        mesh = BuildNavMesh(verts, tris, DefaultNavBuildSettings()).mesh;
        query->init(mesh.get(), 2048);
        // 256 is the number of agent slots, enough for the largest run of 200. Raise it before
        // benchmarking more, because addAgent returns -1 once no slot is left.
        crowd->init(256, std::max(0.4f, DefaultNavBuildSettings().agentRadius), mesh.get());  // as NavSystem
        // The settings are copied out, changed and written back to slot 0, the slot that
        // obstacleAvoidanceType below selects for every agent. Fields not named here keep Detour's
        // defaults.
        dtObstacleAvoidanceParams oa = *crowd->getObstacleAvoidanceParams(0);
        oa.velBias = 0.5f;
        oa.adaptiveDivs = 5;
        oa.adaptiveRings = 2;
        oa.adaptiveDepth = 1;
        crowd->setObstacleAvoidanceParams(0, &oa);
        dtCrowdAgentParams p{};
        p.radius = 0.5f;
        p.height = 2;
        p.maxAcceleration = 8;
        p.maxSpeed = 3.5f;
        p.collisionQueryRange = 2;  // as NavSystem: 4 radii for an avoiding agent, no separation
        p.pathOptimizationRange = 15;
        p.separationWeight = 0;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE;
        p.obstacleAvoidanceType = 0;
        // Half extents of the search box: a polygon is looked for up to 2 m sideways and 4 m up or
        // down from the point.
        const float ext[3] = {2, 4, 2};
        for (int i = 0; i < agentCount; ++i) {
            Vec3 s = AgentStart(i);
            dtPolyRef ref;
            float nearest[3];
            query->findNearestPoly(&s.x, ext, &filter, &ref, nearest);
            agents.push_back(crowd->addAgent(nearest, &p));
        }
        // The output arrays must have their full size before Settle, because Step writes to them
        // by index.
        agentPose.resize(agents.size());
        agentYaw.resize(agents.size());
        bodyRot.resize(kBodies);
        Settle(*this, awake);
    }
    int Awake() const {
        // isActive() stays true for a body that is only waiting to fall asleep, so it counts as
        // awake until its island really sleeps.
        return static_cast<int>(std::count_if(bodies.begin(), bodies.end(), [](auto& b) { return b->isActive(); }));
    }
    std::vector<Quat> bodyRot;
    std::vector<float> agentYaw;
    // The world is declared before the bodies and static objects, so it is destroyed after them.
    // They are taken out here first, or it would be left holding pointers to freed objects.
    ~RawScene() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& o : statics) world.removeCollisionObject(o.get());
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
    }

    // Bullet calls this once per contact point and also reports points that are close but not
    // touching. Only distances of zero or less count, so n is a number of touching points, not of
    // bodies.
    struct Overlap : btCollisionWorld::ContactResultCallback {
        int n = 0;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            n += cp.getDistance() <= 0;
            return 0;
        }
    };
    btSphereShape sphere{5};
    btCollisionObject probe;
    int next = 0, rays = 0, fired = 0, overlaps = 0;

    // Takes the cheap way when it can: if the agent already has a complete path and the new point
    // is within 1 m of its end, the end of the corridor is moved there. Anything else, including
    // an agent with no target yet, asks the crowd for a new path. As the target moves 4 cm a step,
    // a settled agent normally qualifies for the first way.
    void Retarget(int idx, dtPolyRef ref, const float* nearest) {
        dtCrowdAgent* ag = crowd->getEditableAgent(idx);
        // The order of the tests matters. moveTargetPosition changes the corridor, so it comes
        // last and runs only when the other tests have passed. If it fails, control falls through
        // to the full request.
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial && ag->corridor.getPathCount() > 0 &&
            dtVdist(ag->targetPos, ag->corridor.getTarget()) < 0.01f && dtVdist(nearest, ag->corridor.getTarget()) < 1 &&
            ag->corridor.moveTargetPosition(nearest, query, &filter)) {
            // The agent's own record must follow the corridor. A stale targetPos would fail the
            // 0.01 m test on the next call, and a targetRef that differs from the corridor's last
            // polygon can make the crowd replan.
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
            ag->targetRef = ag->corridor.getLastPoly();
            return;
        }
        crowd->requestMoveTarget(idx, ref, nearest);
    }

    void Step() {
        const int i = next++;
        const Vec3 target = TargetAt(i);
        const float ext[3] = {2, 4, 2};
        dtPolyRef ref;
        float nearest[3];
        query->findNearestPoly(&target.x, ext, &filter, &ref, nearest);
        for (int a : agents) Retarget(a, ref, nearest);
        if (i % 5 == 0) {
            // Dividing by the vector's length makes the ray exactly 1000 m long, since RayDir is
            // not a unit vector and Bullet wants an end point rather than a direction and
            // distance.
            Vec3 o = RayOrigin(i), d = RayDir(i) * (1000 / glm::length(RayDir(i)));
            btCollisionWorld::ClosestRayResultCallback cb(btVector3(o.x, o.y, o.z), btVector3(o.x + d.x, o.y + d.y, o.z + d.z));
            world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
            ++fired;
            rays += cb.hasHit();
        }
        if (i % 50 == 0) {
            Vec3 c = RayOrigin(i);
            probe.setCollisionShape(&sphere);
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
            Overlap cb;
            world.contactTest(&probe, cb);
            overlaps += cb.n;
        }
        // Zero substeps makes Bullet advance once by exactly the time given, with no accumulator
        // and no interpolation, so each call is one 0.02 s step.
        world.stepSimulation(kStep, 0, kStep);
        // As NavSystem: each agent looks for a shortcut further on every 4th step, in turn.
        for (std::size_t a = 0; a < agents.size(); ++a) {
            dtCrowdAgent* ag = crowd->getEditableAgent(agents[a]);
            // The flag is set first and then cleared for the three agents in four whose turn it is
            // not. At step 5, agent 3 keeps it (8 % 4 = 0) and agent 4 loses it (9 % 4 = 1). This
            // must precede crowd->update, which reads the flags.
            ag->params.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
            if ((static_cast<unsigned>(i) + static_cast<unsigned>(agents[a])) % 4 != 0)
                ag->params.updateFlags &= ~DT_CROWD_OPTIMIZE_VIS;
        }
        for (int b = 0; b < kBodies; ++b) {
            // A sleeping body does not move, so its stored pose is left as it is and the read-back
            // costs only this test.
            if (!bodies[b]->isActive()) continue;
            const btTransform& t = bodies[b]->getWorldTransform();
            const btQuaternion q = t.getRotation();
            bodyPose[b] = {t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z()};
            // Quat takes w first, while Bullet stores it last.
            bodyRot[b] = Quat(q.w(), q.x(), q.y(), q.z());
        }
        crowd->update(kStep, nullptr);
        for (std::size_t a = 0; a < agents.size(); ++a) {
            const dtCrowdAgent* ag = crowd->getAgent(agents[a]);
            agentPose[a] = {ag->npos[0], ag->npos[1], ag->npos[2]};
            // Yaw changes only above 0.1 m/s (0.01 is the speed squared). Below that the direction
            // of the velocity is mostly noise, so the agent keeps its last heading. Zero yaw faces
            // +z.
            if (ag->vel[0] * ag->vel[0] + ag->vel[2] * ag->vel[2] > 0.01f) agentYaw[a] = std::atan2(ag->vel[0], ag->vel[2]);
        }
    }
};

// Building and settling the scene happen before the timed loop. Settling fires rays too, so the
// counts at that point are subtracted and the hit share covers only the timed steps. The max with
// 1 avoids dividing by zero when a short run fires none.
template <class Scene>
void RunSteps(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), state.range(1) != 0);
    const int rays = scene.rays, fired = scene.fired;
    for (auto _ : state) scene.Step();
    state.counters["ray_hit_share"] = double(scene.rays - rays) / std::max(1, scene.fired - fired);
    state.counters["awake_bodies"] = scene.Awake();
}

void BM_Step_Engine(benchmark::State& s) { RunSteps<EngineScene>(s); }
void BM_Step_Raw(benchmark::State& s) { RunSteps<RawScene>(s); }
// Args: agents (0 = physics and queries only), bodies kept awake (1) or free to sleep (0).
BENCHMARK(BM_Step_Engine)->Args({0, 0})->Args({0, 1})->Args({50, 0})->Args({50, 1})->Args({200, 0})->Args({200, 1})->Unit(benchmark::kMicrosecond);
// Keep this argument list equal to the engine's, so that every engine row has a raw row to compare
// with.
BENCHMARK(BM_Step_Raw)->Args({0, 0})->Args({0, 1})->Args({50, 0})->Args({50, 1})->Args({200, 0})->Args({200, 1})->Unit(benchmark::kMicrosecond);

// ---- single queries in the same map (50 agents, resting bodies) ---------------------------

void BM_Raycast1000_Engine(benchmark::State& state) {
    EngineScene scene(50, false);
    int k = 0;
    RaycastHit hit;
    // k is raised after the call because it is used in two arguments, whose order of evaluation is
    // not fixed.
    for (auto _ : state) benchmark::DoNotOptimize(Physics::Raycast(RayOrigin(k), RayDir(k), hit, 1000, Physics::AllLayersExcept(8))), ++k;
}
void BM_Raycast1000_Raw(benchmark::State& state) {
    RawScene scene(50, false);
    int k = 0;
    for (auto _ : state) {
        // The increment is fine here, as the first declarator is complete before the second
        // starts. The length of RayDir(0) serves every ray because all of them have the same
        // length.
        Vec3 o = RayOrigin(k), d = RayDir(k++) * (1000 / glm::length(RayDir(0)));
        btCollisionWorld::ClosestRayResultCallback cb(btVector3(o.x, o.y, o.z), btVector3(o.x + d.x, o.y + d.y, o.z + d.z));
        scene.world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
        benchmark::DoNotOptimize(cb.hasHit());
    }
}
void BM_OverlapSphere5_Engine(benchmark::State& state) {
    EngineScene scene(50, false);
    std::vector<Collider*> found;
    int k = 0;
    for (auto _ : state) benchmark::DoNotOptimize(Physics::OverlapSphere(RayOrigin(k++), 5, found));
}
void BM_OverlapSphere5_Raw(benchmark::State& state) {
    RawScene scene(50, false);
    int k = 0;
    for (auto _ : state) {
        Vec3 c = RayOrigin(k++);
        scene.probe.setCollisionShape(&scene.sphere);
        scene.probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
        // A fresh callback per query starts the count at 0. The probe is never added to the world,
        // so it cannot show up in other queries.
        RawScene::Overlap cb;
        scene.world.contactTest(&scene.probe, cb);
        benchmark::DoNotOptimize(cb.n);
    }
}
BENCHMARK(BM_Raycast1000_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast1000_Raw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapSphere5_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapSphere5_Raw)->Unit(benchmark::kMicrosecond);

// ---- one sweep of a controller's capsule against one map box ------------------------------
// The closed form against Bullet's conservative advancement on the same pairs: 0.3 m moves
// from around each box in all directions (hits and misses), those whose capsule does not
// start with its axis in the box.

struct SweepPairs {
    // Bullet's capsule height is the distance between the two cap centres, so this one is 1.0 + 2
    // * 0.4 = 1.8 m tall, standing along y.
    btCapsuleShape capsule{0.4f, 1.0f};
    std::vector<std::unique_ptr<btBoxShape>> boxes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    // The index selects from both boxes and objects, which are filled in step. The capsule does
    // not rotate during a move, so the end needs only a position.
    struct Move {
        int box;
        btTransform from;
        btVector3 to;
    };
    std::vector<Move> moves;
    int hits = 0;
    SweepPairs() {
        for (const BoxDef& b : MapBoxes()) {
            boxes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
            objects.push_back(std::make_unique<btCollisionObject>());
            objects.back()->setCollisionShape(boxes.back().get());
            objects.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(b.pos.x, b.pos.y, b.pos.z)));
        }
        // The fixed seed gives both sweep benchmarks the same 1024 moves, so their times can be
        // compared.
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> u(-1, 1);
        // The loop ends on the number of accepted moves, while i only picks the next box in turn.
        // A rejected pair is replaced by one for the following box.
        for (int i = 0; moves.size() < 1024; ++i) {
            const int k = i % static_cast<int>(boxes.size());
            // The start is drawn from the box grown by 1.2 m on every side; the vector product is
            // per component. For a crate that is 0.5 + 1.2 = 1.7 m from its centre along each
            // axis.
            const btVector3 reach = boxes[k]->getHalfExtentsWithMargin() + btVector3(1.2f, 1.2f, 1.2f);
            const btVector3 at = objects[k]->getWorldTransform().getOrigin() + reach * btVector3(u(rng), u(rng), u(rng));
            // Each component of the move is at most 0.3 m, so a diagonal one can reach about 0.52
            // m.
            const Move m{k, btTransform(btQuaternion::getIdentity(), at), at + 0.3f * btVector3(u(rng), u(rng), u(rng))};
            bool hit = false;
            SweepShapeHit h;
            // A false return means the closed form does not handle this pair, which is different
            // from a miss: misses return true with hit left false and are kept.
            if (!SweepAgainstSimpleShape(capsule, m.from, m.to, *boxes[k], objects[k]->getWorldTransform(), hit, h)) continue;
            moves.push_back(m);
            hits += hit;
        }
    }
};

void BM_SweepCapsuleBox_Closed(benchmark::State& state) {
    SweepPairs pairs;
    std::size_t k = 0;
    for (auto _ : state) {
        const SweepPairs::Move& m = pairs.moves[k++ % pairs.moves.size()];
        bool hit = false;
        SweepShapeHit h;
        SweepAgainstSimpleShape(pairs.capsule, m.from, m.to, *pairs.boxes[m.box], pairs.objects[m.box]->getWorldTransform(), hit, h);
        benchmark::DoNotOptimize(h);
    }
    // The share comes from the pairs as they were generated, not from the timed calls, so it does
    // not depend on the iteration count.
    state.counters["hit_share"] = double(pairs.hits) / pairs.moves.size();
}
void BM_SweepCapsuleBox_Bullet(benchmark::State& state) {
    SweepPairs pairs;
    std::size_t k = 0;
    for (auto _ : state) {
        const SweepPairs::Move& m = pairs.moves[k++ % pairs.moves.size()];
        btCollisionObject* o = pairs.objects[m.box].get();
        btCollisionWorld::ClosestConvexResultCallback cb(m.from.getOrigin(), m.to);
        // This static call tests one object directly, with no world or broadphase, so only the
        // narrow sweep is timed. The final 0 is the allowed penetration. On a miss the fraction
        // stays at 1.
        btCollisionWorld::objectQuerySingle(&pairs.capsule, m.from, btTransform(btQuaternion::getIdentity(), m.to), o,
                                            o->getCollisionShape(), o->getWorldTransform(), cb, 0);
        benchmark::DoNotOptimize(cb.m_closestHitFraction);
    }
}
BENCHMARK(BM_SweepCapsuleBox_Closed)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_SweepCapsuleBox_Bullet)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace zs

// Expands to main(), so it has to stay outside the namespaces.
BENCHMARK_MAIN();
