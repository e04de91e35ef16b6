#include "platform/nav/NavSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "DetourCommon.h"
#include "DetourCrowd.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/Collider.h"

namespace zs {
namespace {

// A destination this close to the current end of a complete path moves that end along the
// mesh instead of planning anew: agents chasing a moving target re-plan only when it has
// gone somewhere else.
constexpr float kRetargetInPlace = 1.0f;
// Sizes the crowd's neighbour grid (cells of three times this, m). An agent up to 1.5 times
// as wide still fits in four cells, as the grid's room assumes (ours: 0.35 and 0.5).
constexpr float kWidestAgent = 0.4f;

struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

const float* Ptr(const Vec3& v) { return &v.x; }
Vec3 FromDt(const float* p) { return {p[0], p[1], p[2]}; }

// Whether an agent steered every `every` crowd steps takes its turn at step `step` (agents
// take turns by slot, so a horde's work spreads evenly over the steps).
bool SteersAt(int every, int slot, unsigned step) {
    return every <= 1 || (step + static_cast<unsigned>(slot)) % static_cast<unsigned>(every) == 0;
}

dtCrowdAgentParams ParamsOf(const NavMeshAgent* a) {
    dtCrowdAgentParams p{};
    p.radius = a->radius();
    p.height = a->height();
    p.maxAcceleration = a->acceleration();
    p.maxSpeed = a->isStopped() ? 0 : a->speed();
    // The six nearest agents within this range are its neighbours. The search takes the
    // first 32 agents of the grid cells round it, not the nearest 32: within 4 radii a packed
    // crowd still fits in that (8 radii, as before, did not: an agent in a horde missed
    // neighbours at its side). An agent that does not avoid needs only those it may overlap,
    // to be pushed apart from.
    const bool avoids = a->obstacleAvoidanceType() != NavMeshAgent::ObstacleAvoidance::None;
    p.collisionQueryRange = a->radius() * (avoids ? 4 : 3);
    p.pathOptimizationRange = a->radius() * 30;
    // No separation: its push reaches as far as the neighbour query (metres), and an agent
    // behind another at a doorway is held still by it, the one in front pushed into the
    // frame. Avoidance and the crowd's overlap resolution keep agents apart.
    p.separationWeight = 0;
    // Avoidance and the visibility shortcut are switched per frame (FrameFlags); these are
    // what the agent asks for.
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    const int quality = static_cast<int>(a->obstacleAvoidanceType());
    if (avoids) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = static_cast<unsigned char>(std::max(0, quality - 1));
    p.queryFilterType = 0;
    return p;
}

}  // namespace

struct NavSystem::Impl {
    NavMeshPtr mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    dtQueryFilter filter;
    std::vector<NavMeshAgent*> agents;
    std::vector<int> coasting;  // crowd slots held out of this step's steering
    int tiles = 0, polygons = 0;
    int members = 0;     // agents in the crowd
    unsigned frame = 0;  // crowd steps taken
    float extents[3] = {2, 4, 2};
    // Last destination projected onto the mesh: a horde chasing one player asks for the same
    // point once per agent, and the mesh does not change under it.
    struct Projection {
        bool valid = false;
        Vec3 target{0};
        dtPolyRef ref = 0;
        float nearest[3] = {0, 0, 0};
    } projection;
    bool Project(Vec3 target, dtPolyRef& ref, float* nearest);
};

bool NavSystem::Impl::Project(Vec3 target, dtPolyRef& ref, float* nearest) {
    if (!projection.valid || projection.target != target) {
        projection.ref = 0;
        query->findNearestPoly(Ptr(target), extents, &filter, &projection.ref, projection.nearest);
        projection.target = target;
        projection.valid = true;
    }
    ref = projection.ref;
    dtVcopy(nearest, projection.nearest);
    return ref != 0;
}

NavSystem::NavSystem() : impl_(std::make_unique<Impl>()) {}

NavSystem::~NavSystem() {
    for (NavMeshAgent* a : impl_->agents) {
        a->nav_ = nullptr;
        a->index_ = -1;
    }
}

NavSystem* NavSystem::Of(Engine& e) { return e.GetSystem<NavSystem>(); }

bool NavSystem::hasMesh() const { return impl_->mesh != nullptr; }
int NavSystem::polygonCount() const { return impl_->polygons; }
int NavSystem::tileCount() const { return impl_->tiles; }
dtNavMesh* NavSystem::navMesh() const { return impl_->mesh.get(); }
dtNavMeshQuery* NavSystem::query() const { return impl_->query.get(); }
dtCrowd* NavSystem::crowd() const { return impl_->crowd.get(); }

// ---- building ---------------------------------------------------------------------------

void NavSystem::Clear() {
    for (NavMeshAgent* a : impl_->agents) a->index_ = -1;
    impl_->crowd.reset();
    impl_->query.reset();
    impl_->mesh.reset();
    impl_->tiles = impl_->polygons = impl_->members = 0;
    impl_->projection.valid = false;
}

std::string NavSystem::Build(Engine& engine, const NavBuildSettings& s, std::uint32_t layerMask) {
    Clear();
    std::vector<Vec3> verts;
    std::vector<int> tris;
    int sources = 0;
    for (Collider* c : engine.FindObjectsOfType<Collider>()) {
        if (!c->enabled() || c->isTrigger() || c->isController() || c->attachedRigidbody()) continue;
        if (!((layerMask >> c->gameObject().layer()) & 1u)) continue;
        c->AppendTriangles(verts, tris);
        ++sources;
    }
    if (sources == 0) return "no static collider to build the navigation mesh from";
    NavMeshBuildResult r = BuildNavMesh(verts, tris, s);
    if (!r.mesh)
        return fmt::format("{} static colliders ({} triangles) give no walkable navigation mesh "
                           "for agents {:.2f} m tall, {:.2f} m in radius, up to {:.0f} degree slopes: {}",
                           sources, tris.size() / 3, s.agentHeight, s.agentRadius, s.agentMaxSlope, r.error);
    Impl& m = *impl_;
    m.mesh = std::move(r.mesh);
    m.tiles = r.tiles;
    m.polygons = r.polygons;
    m.query.reset(dtAllocNavMeshQuery());
    m.query->init(m.mesh.get(), 2048);
    m.crowd.reset(dtAllocCrowd());
    // The radius sizes the crowd's neighbour grid (cells of three radii), for the widest
    // agent, as DetourCrowd expects. Cells sized for a radius of 2 m (6 m across) held a whole
    // horde each, so a neighbour search kept the first 32 agents it met, not the nearest.
    m.crowd->init(std::max(1, s.maxAgents), std::max(kWidestAgent, s.agentRadius), m.mesh.get());
    m.coasting.clear();
    m.coasting.reserve(static_cast<std::size_t>(std::max(1, s.maxAgents)));
    // Obstacle avoidance qualities 0..3 (low to high), as agents pick by index.
    dtObstacleAvoidanceParams oa;
    std::memcpy(&oa, m.crowd->getObstacleAvoidanceParams(0), sizeof(oa));
    const unsigned char divs[4] = {5, 5, 7, 7}, rings[4] = {2, 2, 2, 3}, depth[4] = {1, 2, 2, 3};
    for (int q = 0; q < 4; ++q) {
        oa.velBias = 0.5f;
        oa.adaptiveDivs = divs[q];
        oa.adaptiveRings = rings[q];
        oa.adaptiveDepth = depth[q];
        m.crowd->setObstacleAvoidanceParams(q, &oa);
    }
    m.extents[0] = m.extents[2] = std::max(2.0f, s.agentRadius * 4);
    m.extents[1] = std::max(4.0f, s.agentHeight * 2);
    for (NavMeshAgent* a : m.agents) TryJoin(a);
    return {};
}

std::string NavSystem::OnSceneBuilt(Engine& engine, const SceneInfo& scene) {
    auto surfaces = engine.FindObjectsOfType<NavMeshSurface>();
    if (surfaces.empty()) return {};
    if (surfaces.size() > 1)
        Log::Warningf("scene '{}' has {} NavMeshSurface components; '{}' is used", scene.name,
                      surfaces.size(), surfaces[0]->gameObject().path());
    std::string err = Build(engine, surfaces[0]->settings(), surfaces[0]->layerMask);
    if (err.empty()) return {};
    return "scene '" + scene.name + "' has no usable navigation mesh: " + err;
}

void NavSystem::OnSceneUnloaded(Engine&) { Clear(); }

bool NavSystem::SamplePosition(Vec3 p, float maxDistance, Vec3& onMesh) const {
    if (!impl_->query) return false;
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    impl_->query->findNearestPoly(Ptr(p), ext, &impl_->filter, &ref, nearest);
    if (!ref || glm::length(FromDt(nearest) - p) > maxDistance) return false;
    onMesh = FromDt(nearest);
    return true;
}

// ---- agents -----------------------------------------------------------------------------

void NavSystem::AddAgent(NavMeshAgent* a) {
    impl_->agents.push_back(a);
    TryJoin(a);
}

void NavSystem::RemoveAgent(NavMeshAgent* a) {
    if (a->index_ >= 0 && impl_->crowd) {
        impl_->crowd->removeAgent(a->index_);
        --impl_->members;
    }
    a->index_ = -1;
    std::erase(impl_->agents, a);
}

bool NavSystem::TryJoin(NavMeshAgent* a) {
    Impl& m = *impl_;
    if (a->index_ >= 0 || !m.crowd) return a->index_ >= 0;
    const auto full = [&] {
        if (!a->toldOffMesh_)
            Log::Errorf("NavMeshAgent on '{}': the crowd is full ({} agents); raise maxAgents",
                        a->gameObject().path(), m.crowd->getAgentCount());
        a->toldOffMesh_ = true;
        return false;
    };
    // No slot free: it waits, asking again each frame, without looking for its place first.
    if (m.members >= m.crowd->getAgentCount()) return full();
    const Vec3 pos = a->transform().position();
    dtPolyRef ref = 0;
    float nearest[3];
    m.query->findNearestPoly(Ptr(pos), m.extents, &m.filter, &ref, nearest);
    if (!ref) {
        a->offMeshVersion_ = a->transform().version();
        if (!a->toldOffMesh_)
            Log::Warningf("NavMeshAgent on '{}': no navigation mesh near ({:.2f}, {:.2f}, {:.2f}); it waits",
                          a->gameObject().path(), pos.x, pos.y, pos.z);
        a->toldOffMesh_ = true;
        return false;
    }
    const dtCrowdAgentParams params = ParamsOf(a);
    const int idx = m.crowd->addAgent(nearest, &params);
    if (idx < 0) return full();
    a->index_ = idx;
    ++m.members;
    a->toldOffMesh_ = false;
    if (a->hasDestination_) RequestMove(a, a->destination_);
    return true;
}

void NavSystem::ApplyParams(NavMeshAgent* a) {
    if (a->index_ < 0 || !impl_->crowd) return;
    const dtCrowdAgentParams params = ParamsOf(a);
    impl_->crowd->updateAgentParameters(a->index_, &params);
}

bool NavSystem::RequestMove(NavMeshAgent* a, Vec3 target) {
    Impl& m = *impl_;
    if (!m.query) return false;
    dtPolyRef ref = 0;
    float nearest[3];
    if (!m.Project(target, ref, nearest)) return false;
    if (a->index_ < 0) return true;  // joins later with this destination
    dtCrowdAgent* ag = m.crowd->getEditableAgent(a->index_);
    // Already standing within stopping distance of it: stay put.
    if (a->arrived_ && dtVdist(ag->npos, nearest) <= a->stoppingDistance) return true;
    a->arrived_ = false;
    // A path on its way: asking again would drop it and its place in the planner's queue,
    // and an agent asked every frame (a chaser) would never get a long path. The newest
    // destination is asked for once this one arrives.
    if (AgentPathPending(a)) {
        a->retarget_ = true;
        return true;
    }
    // Steered on later frames only: the new destination waits for its turn (it would only
    // be steered toward then), the old path leading on till then.
    if (!SteersAt(a->steerEvery, a->index_, m.frame) && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        a->retarget_ = true;
        return true;
    }
    a->retarget_ = false;
    const bool complete = ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial &&
                          ag->corridor.getPathCount() > 0 &&
                          dtVdist(ag->targetPos, ag->corridor.getTarget()) < 0.01f;
    const float moved = complete ? dtVdist(nearest, ag->corridor.getTarget()) : kRetargetInPlace;
    if (moved == 0) return true;  // a chased target standing still
    if (moved < kRetargetInPlace && ag->corridor.moveTargetPosition(nearest, m.query.get(), &m.filter)) {
        dtVcopy(ag->targetPos, ag->corridor.getTarget());
        ag->targetRef = ag->corridor.getLastPoly();
        return true;
    }
    return m.crowd->requestMoveTarget(a->index_, ref, nearest);
}

void NavSystem::ResetMove(NavMeshAgent* a) {
    if (a->index_ >= 0 && impl_->crowd) impl_->crowd->resetMoveTarget(a->index_);
}

bool NavSystem::WarpAgent(NavMeshAgent* a, Vec3 position) {
    Vec3 onMesh;
    if (!SamplePosition(position, std::max(impl_->extents[0], impl_->extents[1]), onMesh)) return false;
    if (a->index_ >= 0) {
        impl_->crowd->removeAgent(a->index_);
        --impl_->members;
    }
    a->index_ = -1;
    a->transform().SetPosition(onMesh);
    return TryJoin(a);
}

float NavSystem::RemainingDistance(const NavMeshAgent* a) const {
    if (!a->hasDestination_) return 0;
    if (a->index_ < 0 || !impl_->crowd) return std::numeric_limits<float>::infinity();
    const dtCrowdAgent* ag = impl_->crowd->getAgent(a->index_);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return dtVdist(ag->npos, Ptr(a->destination_));
    float d = 0;
    const float* from = ag->npos;
    for (int i = 0; i < ag->ncorners; ++i) {
        d += dtVdist(from, &ag->cornerVerts[i * 3]);
        from = &ag->cornerVerts[i * 3];
    }
    if (ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
        d += dtVdist(from, ag->targetPos);
    return d;
}

Vec3 NavSystem::AgentVelocity(const NavMeshAgent* a) const {
    if (a->index_ < 0 || !impl_->crowd) return Vec3(0);
    return FromDt(impl_->crowd->getAgent(a->index_)->vel);
}

bool NavSystem::AgentPathPending(const NavMeshAgent* a) const {
    if (a->index_ < 0 || !impl_->crowd) return a->hasDestination_;
    const auto s = impl_->crowd->getAgent(a->index_)->targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// ---- the frame --------------------------------------------------------------------------

namespace {
// Farther than a crowd step moves an agent, nearer than anyone places one on purpose.
constexpr float kMovedByHand = 0.05f;
// The shortcut to a corner further on (a raycast up to the optimisation range) is looked
// for every this many frames per agent, agents taking turns: 15 times a second still
// straightens a path before anyone sees it walk the bend.
constexpr unsigned kShortcutEvery = 4;

// Share of an overlap a coasting agent moves out of per pass: its half, as the crowd pushes
// the agents it steers. Two passes leave bodies as far apart as the crowd's own four.
constexpr float kCoastPush = 0.5f;
constexpr int kCoastPasses = 2;

// Pushes a coasting agent out of the neighbours it overlaps (those found at its last turn:
// in a horde they change slower than that).
void PushOut(dtCrowd& crowd, dtCrowdAgent& ag) {
    float disp[3] = {0, 0, 0};
    int overlaps = 0;
    for (int j = 0; j < ag.nneis; ++j) {
        const dtCrowdAgent& nei = *crowd.getAgent(ag.neis[j].idx);
        if (!nei.active || &nei == &ag) continue;
        float diff[3];
        dtVsub(diff, ag.npos, nei.npos);
        diff[1] = 0;
        const float reach = ag.params.radius + nei.params.radius;
        const float d2 = dtVlenSqr(diff);
        if (d2 >= reach * reach || d2 < 1e-8f) continue;
        const float d = std::sqrt(d2);
        dtVmad(disp, disp, diff, (reach - d) / d * kCoastPush);
        ++overlaps;
    }
    if (overlaps > 0) dtVmad(ag.npos, ag.npos, disp, 1.0f / static_cast<float>(overlaps));
}

// This frame's crowd flags of an agent steered this frame, from those it asks for.
void FrameFlags(dtCrowdAgent& ag, unsigned frame, int index, int steerEvery, bool avoids) {
    unsigned char f = ag.params.updateFlags | DT_CROWD_OPTIMIZE_VIS;
    if (avoids) f |= DT_CROWD_OBSTACLE_AVOIDANCE;
    else f &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
    // Counted in the agent's own steering turns: one steered every other frame still looks
    // every fourth frame, one steered every fourth or less often at each turn.
    const unsigned every = static_cast<unsigned>(std::max(1, steerEvery));
    const unsigned turn = (frame + static_cast<unsigned>(index)) / every;
    if (turn % ((kShortcutEvery + every - 1) / every) != 0) f &= ~DT_CROWD_OPTIMIZE_VIS;
    // Halted with nothing left to slow from: every velocity sample would be zero, so
    // sampling can only find zero again. Others still steer round it.
    if (ag.params.maxSpeed == 0 && ag.desiredSpeed == 0) f &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
    ag.params.updateFlags = f;
}
}  // namespace

void NavSystem::OnUpdate(Engine&, float dt) {
    Impl& m = *impl_;
    if (!m.crowd || dt <= 0) return;
    // 1. waiting agents try to join; agents whose object was moved by hand since the last
    //    step (placed at a spawn point after cloning, teleported) follow it; arrived agents
    //    drop their target; agents steered on other frames coast on their velocity, held
    //    as not walking for this step: the crowd steers and moves walking agents only, but
    //    still finds the others in its grid as obstacles.
    m.coasting.clear();
    for (NavMeshAgent* a : m.agents) {
        // Off the mesh where it stood last frame: looking again finds the same nothing.
        if (a->index_ < 0 && (a->offMeshVersion_ == a->transform().version() || !TryJoin(a))) continue;
        if (a->updatePosition) {
            const Vec3 at = a->transform().position();
            const Vec3 was = FromDt(m.crowd->getAgent(a->index_)->npos);
            const Vec2 moved{at.x - was.x, at.z - was.z};
            if (glm::dot(moved, moved) > kMovedByHand * kMovedByHand && !WarpAgent(a, at)) continue;
        }
        dtCrowdAgent& ag = *m.crowd->getEditableAgent(a->index_);
        const bool steers = SteersAt(a->steerEvery, a->index_, m.frame);
        if (steers && a->retarget_ && a->hasDestination_ && !AgentPathPending(a)) RequestMove(a, a->destination_);
        if (a->hasDestination_ && !a->arrived_ && a->stoppingDistance > 0 &&
            !AgentPathPending(a) && RemainingDistance(a) <= a->stoppingDistance) {
            m.crowd->resetMoveTarget(a->index_);
            a->arrived_ = true;
        }
        if (!steers && ag.state == DT_CROWDAGENT_STATE_WALKING && ag.targetState == DT_CROWDAGENT_TARGET_VALID) {
            dtVmad(ag.npos, ag.npos, ag.vel, dt);
            ag.state = DT_CROWDAGENT_STATE_INVALID;
            m.coasting.push_back(a->index_);
            continue;
        }
        FrameFlags(ag, m.frame, a->index_, a->steerEvery,
                   a->obstacleAvoidanceType() != NavMeshAgent::ObstacleAvoidance::None);
        // One turn's change of velocity stands for the frames it coasts.
        ag.params.maxAcceleration = a->acceleration() * static_cast<float>(std::max(1, a->steerEvery));
    }
    // 2. steer, avoid, move
    m.crowd->update(dt, nullptr);
    ++m.frame;
    // Coasting agents moved on their velocity before the step; now they are kept apart
    // and on the mesh as the crowd keeps those it steered, and walk again.
    for (int pass = 0; pass < kCoastPasses; ++pass)
        for (int slot : m.coasting) PushOut(*m.crowd, *m.crowd->getEditableAgent(slot));
    for (int slot : m.coasting) {
        dtCrowdAgent& ag = *m.crowd->getEditableAgent(slot);
        ag.corridor.movePosition(ag.npos, m.query.get(), &m.filter);
        dtVcopy(ag.npos, ag.corridor.getPos());
        ag.state = DT_CROWDAGENT_STATE_WALKING;
    }
    // 3. poses
    for (NavMeshAgent* a : m.agents) {
        if (a->index_ < 0) continue;
        const dtCrowdAgent* ag = m.crowd->getAgent(a->index_);
        Transform& t = a->transform();
        const Vec2 flat{ag->vel[0], ag->vel[2]};
        const bool turns = a->updateRotation && glm::length(flat) > 0.1f;
        // The yaw written last holds while nothing else has turned or moved the object.
        bool yawKnown = a->yawKnown_ && a->poseVersion_ == t.version();
        if (turns) {
            const float want = glm::degrees(std::atan2(flat.x, flat.y));
            const float have = yawKnown ? a->yaw_ : t.eulerAngles().y;
            const float step = a->angularSpeed * dt;
            const float turn = std::clamp(DeltaAngle(have, want), -step, step);
            a->yaw_ = std::fmod(have + turn + 360.0f, 360.0f);
            yawKnown = true;
            // One change for both: each walks the whole body below the agent.
            if (a->updatePosition) t.SetPositionAndRotation(FromDt(ag->npos), AngleAxis(a->yaw_, kUp));
            else t.SetRotation(AngleAxis(a->yaw_, kUp));
        } else if (a->updatePosition) {
            t.SetPosition(FromDt(ag->npos));
        }
        a->yawKnown_ = yawKnown;
        a->poseVersion_ = t.version();
    }
}

}  // namespace zs
