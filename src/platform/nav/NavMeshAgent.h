#pragma once
// An agent on the scene's navigation mesh, moved by the crowd (DetourCrowd) after the
// updates of each frame: it steers along its path, avoids other agents and sets its
// object's position (and yaw). It joins the crowd when enabled and leaves when disabled or
// destroyed; until the scene's mesh exists (or while it stands off the mesh) it waits.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace zs {

class NavSystem;

class NavMeshAgent : public Component {
    ZS_COMPONENT(NavMeshAgent)
public:
    float speed() const { return speed_; }
    /// Top speed, m/s (default 3.5); 0 brings the agent to a stop.
    void SetSpeed(float metresPerSecond);
    float acceleration() const { return acceleration_; }
    /// m/s² (default 8).
    void SetAcceleration(float metresPerSecond2);
    float radius() const { return radius_; }
    /// m (default 0.5); other agents keep this far away.
    void SetRadius(float metres);
    float height() const { return height_; }
    /// m (default 2).
    void SetHeight(float metres);
    /// How hard the agent steers round other agents: None walks its path and is only pushed
    /// apart from the others after it moved; Low to High sample more velocities (more cost).
    enum class ObstacleAvoidance { None = 0, Low = 1, Medium = 2, Good = 3, High = 4 };
    ObstacleAvoidance obstacleAvoidanceType() const { return avoidance_; }
    void SetObstacleAvoidanceType(ObstacleAvoidance quality);
    float angularSpeed = 120;      ///< turn rate toward the direction of travel, degrees/s
    float stoppingDistance = 0;    ///< stops this far before the destination, m
    bool updatePosition = true;    ///< the crowd writes the object's position
    bool updateRotation = true;    ///< the agent turns its object's yaw toward its velocity
    /// Steered (path, neighbours, velocity) every this many frames, agents taking turns; in
    /// between it coasts on its velocity, still an obstacle to the others. For agents far
    /// from anything that needs fine steering (1: every frame).
    int steerEvery = 1;

    /// Plans a path to the nearest mesh point of `target`. False when there is no mesh or
    /// nothing near the target (the agent keeps its old path then).
    bool SetDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    bool isStopped() const { return stopped_; }
    /// A stopped agent keeps its path and slows to a halt.
    void SetStopped(bool stopped);
    void ResetPath();
    /// Path length still to go, m (straight-line to the destination past the known corners).
    float remainingDistance() const;
    /// World velocity, m/s.
    Vec3 velocity() const;
    bool hasPath() const;
    bool pathPending() const;
    bool isOnNavMesh() const { return index_ >= 0; }
    /// Moves the agent to the mesh point nearest `position` at once; false if none near.
    bool Warp(Vec3 position);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSystem;
    void ParamsChanged();

    NavSystem* nav_ = nullptr;
    int index_ = -1;             // slot in the crowd, -1 while waiting
    bool toldOffMesh_ = false;
    std::uint64_t offMeshVersion_ = ~std::uint64_t{0};  // pose it found no mesh at
    bool hasDestination_ = false;
    bool arrived_ = false;       // within stopping distance: the crowd target was dropped
    bool retarget_ = false;      // destination_ changed while a path was being planned
    bool stopped_ = false;
    bool yawKnown_ = false;      // yaw_ is the object's yaw while its version is poseVersion_
    std::uint64_t poseVersion_ = 0;
    float yaw_ = 0;              // degrees, as last written by the crowd
    Vec3 destination_{0};
    float speed_ = 3.5f;
    float acceleration_ = 8;
    float radius_ = 0.5f;
    float height_ = 2;
    ObstacleAvoidance avoidance_ = ObstacleAvoidance::Low;
};

}  // namespace zs
