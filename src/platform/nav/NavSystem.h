#pragma once
// Navigation: one navigation mesh and one agent crowd for the running scene.
//  - OnSceneBuilt: when the scene holds a NavMeshSurface, build the mesh from its static
//    geometry (NavMeshSurface.h); no walkable area fails the load with the scene's name and
//    the reason. Waiting agents join the crowd.
//  - OnUpdate (after the game's updates): agents that wait try to join; agents within their
//    stopping distance drop their target; the crowd steps (agents steered on other frames
//    coast, see NavMeshAgent::steerEvery); agents write their objects' poses.
//  - OnSceneUnloaded: the mesh and the crowd go; surviving agents wait for the next mesh.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Math.h"
#include "platform/nav/NavBuildSettings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;

namespace zs {

class NavMeshAgent;

class NavSystem final : public EngineSystem {
public:
    NavSystem();
    ~NavSystem() override;

    /// The engine's navigation system, or null when none was added.
    static NavSystem* Of(Engine& engine);

    std::string OnSceneBuilt(Engine& engine, const SceneInfo& scene) override;
    void OnSceneUnloaded(Engine& engine) override;
    void OnUpdate(Engine& engine, float dt) override;

    /// Builds the mesh from the engine's static colliders now; the error, or empty.
    std::string Build(Engine& engine, const NavBuildSettings& settings, std::uint32_t layerMask);
    void Clear();

    bool hasMesh() const;
    int polygonCount() const;
    int tileCount() const;
    /// Nearest mesh point within `maxDistance` (m, horizontal and vertical) of `position`.
    bool SamplePosition(Vec3 position, float maxDistance, Vec3& onMesh) const;

    /// Detour objects (benchmarks, tools); null without a mesh.
    dtNavMesh* navMesh() const;
    dtNavMeshQuery* query() const;
    dtCrowd* crowd() const;

    // ---- for NavMeshAgent ---------------------------------------------------------------
    void AddAgent(NavMeshAgent* a);
    void RemoveAgent(NavMeshAgent* a);
    void ApplyParams(NavMeshAgent* a);
    bool RequestMove(NavMeshAgent* a, Vec3 target);
    void ResetMove(NavMeshAgent* a);
    bool WarpAgent(NavMeshAgent* a, Vec3 position);
    float RemainingDistance(const NavMeshAgent* a) const;
    Vec3 AgentVelocity(const NavMeshAgent* a) const;
    bool AgentPathPending(const NavMeshAgent* a) const;

private:
    bool TryJoin(NavMeshAgent* a);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zs
