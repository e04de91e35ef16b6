/*
 * Holds an agent's settings and movement state and passes requests to the NavSystem, which does
 * the steering. nav_ is set only between OnEnable and OnDisable; outside that time setters just
 * store their value, queries give zero or false, and SetDestination and Warp fail.
 */
#include "platform/nav/NavMeshAgent.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/nav/NavSystem.h"

namespace zs {

// Values that must be clamped or passed on to the crowd are bound through their setters; the plain
// fields have no such step.
ZS_REFLECT(NavMeshAgent) {
    t.property("speed", &NavMeshAgent::speed, &NavMeshAgent::SetSpeed);
    t.property("acceleration", &NavMeshAgent::acceleration, &NavMeshAgent::SetAcceleration);
    t.property("radius", &NavMeshAgent::radius, &NavMeshAgent::SetRadius);
    t.property("height", &NavMeshAgent::height, &NavMeshAgent::SetHeight);
    t.property("isStopped", &NavMeshAgent::isStopped, &NavMeshAgent::SetStopped);
    t.property("obstacleAvoidanceType", &NavMeshAgent::obstacleAvoidanceType, &NavMeshAgent::SetObstacleAvoidanceType);
    t.field("angularSpeed", &NavMeshAgent::angularSpeed);
    t.field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    t.field("updatePosition", &NavMeshAgent::updatePosition);
    t.field("updateRotation", &NavMeshAgent::updateRotation);
    t.field("steerEvery", &NavMeshAgent::steerEvery);
    t.op("SetDestination", &NavMeshAgent::SetDestination);
    t.op("ResetPath", &NavMeshAgent::ResetPath);
    t.op("Warp", &NavMeshAgent::Warp);
}

void NavMeshAgent::OnEnable() {
    nav_ = NavSystem::Of(gameObject().engine());
    if (!nav_) {
        Log::Errorf("NavMeshAgent on '{}': no NavSystem in the engine; the agent stands still",
                    gameObject().path());
        return;
    }
    nav_->AddAgent(this);
}

void NavMeshAgent::OnDisable() {
    if (nav_) nav_->RemoveAgent(this);
    nav_ = nullptr;
}

// Without a NavSystem nothing is sent; the members keep the values.
void NavMeshAgent::ParamsChanged() {
    if (nav_) nav_->ApplyParams(this);
}

void NavMeshAgent::SetSpeed(float v) {
    // A NaN becomes 0 as well, because std::max returns its first argument when the comparison is
    // false.
    speed_ = std::max(0.0f, v);
    ParamsChanged();
}

void NavMeshAgent::SetAcceleration(float v) {
    acceleration_ = std::max(0.0f, v);
    ParamsChanged();
}

void NavMeshAgent::SetRadius(float v) {
    // The floor keeps the radius above zero.
    radius_ = std::max(0.01f, v);
    ParamsChanged();
}

void NavMeshAgent::SetHeight(float v) {
    height_ = std::max(0.01f, v);
    ParamsChanged();
}

void NavMeshAgent::SetObstacleAvoidanceType(ObstacleAvoidance q) {
    // A number outside the enum, such as 7 from a cast, ends at High.
    const ObstacleAvoidance clamped = std::clamp(q, ObstacleAvoidance::None, ObstacleAvoidance::High);
    if (clamped == avoidance_) return;  // zombies set it every frame
    avoidance_ = clamped;
    ParamsChanged();
}

void NavMeshAgent::SetStopped(bool s) {
    stopped_ = s;
    ParamsChanged();
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    // The system is asked first, so a refused target leaves destination_ and hasDestination_ as
    // they were.
    if (!nav_ || !nav_->RequestMove(this, target)) return false;
    destination_ = target;
    hasDestination_ = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    // The flags are cleared even without a NavSystem, so hasPath() is false afterwards in either
    // case.
    hasDestination_ = false;
    arrived_ = false;
    retarget_ = false;
    if (nav_) nav_->ResetMove(this);
}

float NavMeshAgent::remainingDistance() const { return nav_ ? nav_->RemainingDistance(this) : 0; }
Vec3 NavMeshAgent::velocity() const { return nav_ ? nav_->AgentVelocity(this) : Vec3(0); }
// False while the path is still being planned and again once the agent has arrived, even though
// hasDestination_ stays set.
bool NavMeshAgent::hasPath() const { return hasDestination_ && !arrived_ && !pathPending(); }
bool NavMeshAgent::pathPending() const { return nav_ && nav_->AgentPathPending(this); }
bool NavMeshAgent::Warp(Vec3 position) { return nav_ && nav_->WarpAgent(this, position); }

}  // namespace zs
